#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace eng {

SceneManager::SceneManager() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {}

SceneManager::~SceneManager() { UnloadAll(); }

void SceneManager::Register(std::string name, SceneBuilder builder) { builders_[std::move(name)] = std::move(builder); }

bool SceneManager::IsRegistered(std::string_view name) const { return builders_.find(name) != builders_.end(); }

std::vector<std::string> SceneManager::RegisteredNames() const {
  std::vector<std::string> names;
  for (const auto& [name, builder] : builders_) names.push_back(name);
  return names;
}

bool SceneManager::LoadScene(std::string_view name) {
  if (!IsRegistered(name)) {
    Log::Diagnostic("cannot load scene \"" + std::string(name) + "\": no scene of that name is registered");
    return false;
  }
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
  pendingAsync_ = std::make_shared<AsyncOperation>(std::string(name));
  return pendingAsync_;
}

void SceneManager::AdvanceLoads() {
  if (!pendingImmediate_.empty()) {
    const std::string name = std::move(pendingImmediate_);
    pendingImmediate_.clear();
    Activate(name);
    return;
  }
  if (!pendingAsync_) return;
  AsyncOperation& op = *pendingAsync_;
  if (op.framesLoaded_ < asyncLoadFrames_) {
    ++op.framesLoaded_;
    op.progress_ = 0.9f * static_cast<float>(op.framesLoaded_) / static_cast<float>(asyncLoadFrames_);
    if (op.framesLoaded_ == asyncLoadFrames_) op.progress_ = 0.9f;
    return;
  }
  if (!op.allowSceneActivation) return;
  std::shared_ptr<AsyncOperation> finished = std::move(pendingAsync_);
  Activate(finished->sceneName_);
  finished->progress_ = 1.0f;
  finished->done_ = true;
}

void SceneManager::Activate(const std::string& name) {
  Engine& engine = Engine::Current();
  switching_ = true;
  if (active_) {
    active_->DestroyAll();
    active_.reset();
  }
  engine.OnSceneUnloaded();
  active_ = std::make_unique<Scene>(name);
  engine.BeginConstruction();
  if (firstSceneHook_) {
    SceneBuilder hook = std::move(firstSceneHook_);
    firstSceneHook_ = nullptr;
    hook(*active_);
  }
  builders_.at(name)(*active_);
  engine.EndConstruction(*active_);
  switching_ = false;
}

void SceneManager::DontDestroyOnLoad(Entity& entity) {
  Entity* root = entity.root();
  if (&root->scene() == persistent_.get()) return;
  Scene& from = root->scene();
  std::vector<Entity*> subtree{root};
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
  pendingImmediate_.clear();
  switching_ = false;
}

}  // namespace eng
