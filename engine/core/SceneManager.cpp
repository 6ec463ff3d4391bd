/*
 * Switches between registered scenes while a separate persistent scene stays alive. A request
 * either activates at once or is stored, and AdvanceLoads serves stored ones, an immediate load
 * before an asynchronous one. Both kinds end in Activate, which prepares, tears down the old scene
 * and builds the new one.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

// A step without isReady never counts as ready, so each activation runs it.
bool IsReady(const PreparationStep& step) { return step.isReady && step.isReady(); }

void Run(const PreparationStep& step) {
  if (step.run) step.run();
}

}  // namespace

SceneManager::SceneManager() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {}

SceneManager::~SceneManager() { UnloadAll(); }

void SceneManager::Register(std::string name, SceneBuilder builder, std::vector<PreparationStep> preparation) {
  // Registering a name again replaces its builder and its preparation.
  scenes_[std::move(name)] = Registration{std::move(builder), std::move(preparation)};
}

bool SceneManager::IsRegistered(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

std::vector<std::string> SceneManager::RegisteredNames() const {
  std::vector<std::string> names;
  for (const auto& [name, registration] : scenes_) names.push_back(name);
  return names;
}

std::vector<PreparationStep> SceneManager::PendingPreparation(const std::string& name) const {
  std::vector<PreparationStep> pending;
  // The lookup throws for an unknown name, so both load functions check registration first. Steps
  // are copied, which lets an asynchronous load keep its list if the name is registered again.
  for (const PreparationStep& step : scenes_.at(name).preparation) {
    if (!IsReady(step)) pending.push_back(step);
  }
  return pending;
}

bool SceneManager::LoadScene(std::string_view name) {
  if (!IsRegistered(name)) {
    Log::Diagnostic("cannot load scene \"" + std::string(name) + "\": no scene of that name is registered");
    return false;
  }
  // An immediate load replaces a waiting asynchronous one, whose handle then never reports done.
  pendingAsync_.reset();
  if (inFrame_ || switching_) {
    pendingImmediate_ = std::string(name);
  } else {
    Activate(std::string(name));
  }
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  if (!IsRegistered(name)) {
    Log::Diagnostic("cannot load scene \"" + std::string(name) + "\": no scene of that name is registered");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>(std::string(name));
  // Steps that are ready now are left out and do not count towards progress.
  op->steps_ = PendingPreparation(op->sceneName_);
  pendingAsync_ = op;
  return op;
}

bool SceneManager::AdvanceLoads() {
  if (!pendingImmediate_.empty()) {
    const std::string name = std::move(pendingImmediate_);
    // A moved-from string need not be empty. Clearing it before Activate also means a load
    // requested during the build is kept for the next call.
    pendingImmediate_.clear();
    Activate(name);
    return true;
  }
  if (!pendingAsync_) return false;
  // Held by its own handle: a step may ask for another load, which drops this one.
  std::shared_ptr<AsyncOperation> op = pendingAsync_;
  if (!op->prepared_) {
    AdvanceAsync(*op);
    // Preparing and activating take separate calls, so even a scene with nothing to prepare goes
    // live on the second call at the earliest.
    return false;
  }
  if (!op->allowSceneActivation) return false;
  pendingAsync_.reset();
  Activate(op->sceneName_);
  op->progress_ = 1.0f;
  op->done_ = true;
  return true;
}

void SceneManager::AdvanceAsync(AsyncOperation& op) {
  const std::size_t total = op.steps_.size();
  // With three steps, the first two calls leave progress at 0.3 and 0.6; the third runs the last
  // step and goes on to mark the load prepared.
  if (op.stepsDone_ < total) Run(op.steps_[op.stepsDone_++]);
  if (op.stepsDone_ < total) {
    // In double, so the share reads as the float nearest to it (two of three steps show as 0.6, not just under).
    op.progress_ = static_cast<float>(0.9 * static_cast<double>(op.stepsDone_) / static_cast<double>(total));
    return;
  }
  op.prepared_ = true;
  op.progress_ = 0.9f;
}

void SceneManager::Activate(const std::string& name) {
  Engine& engine = Engine::Current();
  switching_ = true;
  // What an asynchronous load prepared is ready now; an immediate load prepares everything here.
  for (const PreparationStep& step : PendingPreparation(name)) Run(step);
  if (active_) {
    // The scene is emptied while active_ still points to it, so code run by the teardown can still
    // reach it.
    active_->DestroyAll();
    active_.reset();
  }
  engine.OnSceneUnloaded();
  active_ = std::make_unique<Scene>(name);
  engine.BeginConstruction();
  if (firstSceneHook_) {
    // Taken out and cleared before it runs, so it runs once and may itself set a new hook.
    SceneBuilder hook = std::move(firstSceneHook_);
    firstSceneHook_ = nullptr;
    hook(*active_);
  }
  scenes_.at(name).builder(*active_);
  engine.EndConstruction(*active_);
  switching_ = false;
}

void SceneManager::DontDestroyOnLoad(Entity& entity) {
  Entity* root = entity.root();
  if (&root->scene() == persistent_.get()) return;
  Scene& from = root->scene();
  std::vector<Entity*> subtree{root};
  // The list grows while it is walked, so it ends up holding the whole tree, parents before
  // children. It is complete before any entity changes scene.
  for (std::size_t i = 0; i < subtree.size(); ++i) {
    for (Entity* child : subtree[i]->children()) subtree.push_back(child);
  }
  for (Entity* e : subtree) {
    if (auto owned = from.Release(*e)) persistent_->Adopt(std::move(owned));
  }
}

void SceneManager::UnloadAll() {
  switching_ = true;
  if (active_) active_->DestroyAll();
  active_.reset();
  if (persistent_) persistent_->DestroyAll();
  pendingAsync_.reset();
  // Requests are cleared after the teardown, so loads asked for by entities being destroyed are
  // dropped too.
  pendingImmediate_.clear();
  switching_ = false;
}

}  // namespace eng
