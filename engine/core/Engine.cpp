/*
 * Drives the frame and tracks which components run. Tick sets the clock, then runs queued starts,
 * updates, due delayed calls and late updates, with the systems' steps in between, and finally
 * sweeps destroyed entities and advances scene loads. AddRunning enters a component in the update
 * lists, the drawables and its class roster; RemoveRunning takes it out. Hooks may do either
 * during a pass, so leaving an update list makes a null hole and joining waits for Merge.
 * Activation is held back until EndConstruction, and marked entities until SweepDestroyed.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <compare>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/render/Drawable.h"

namespace eng {
namespace {

// How many entries on a walk over the running components asks for their objects.
constexpr std::size_t kLookAhead = 4;

Engine* currentEngine = nullptr;
std::uint64_t entityCounter = 0;

}  // namespace

// Engines nest: the newest becomes current and remembers the one before, so they must be destroyed
// in reverse order. The effects stream has its own generator and a different seed, so drawing from
// one leaves the other's sequence alone.
Engine::Engine(std::uint64_t seed) : random_(seed), effectsRandom_(seed ^ 0x5EEDEFFEC75ull), previous_(currentEngine) {
  currentEngine = this;
  entityCounter = 0;
}

Engine::~Engine() {
  // Component::RunDestroy calls Engine::Current() and OnSceneUnloaded walks the systems, so scenes
  // go first and currentEngine is restored last.
  scenes_.UnloadAll();
  systems_.clear();
  currentEngine = previous_;
}

Engine& Engine::Current() {
  if (!currentEngine) throw std::logic_error("no engine is running");
  return *currentEngine;
}

bool Engine::HasCurrent() { return currentEngine != nullptr; }

std::uint64_t Engine::NextEntityId() { return ++entityCounter; }

void Engine::Tick(double unscaledSeconds) {
  time_.BeginFrame(unscaledSeconds);
  scheduler_.SetClock(time_.time());
  scenes_.SetInFrame(true);
  for (auto& system : systems_) system->BeforeUpdate(*this);
  RunPendingStarts();
  RunUpdates(false);
  scheduler_.RunDue(time_.time());
  for (auto& system : systems_) system->AfterUpdate(*this);
  RunUpdates(true);
  for (auto& system : systems_) system->AfterLateUpdate(*this);
  SweepDestroyed();
  scenes_.SetInFrame(false);
  if (scenes_.AdvanceLoads()) StartActivatedScene();
}

// A scene activated at the end of a frame is drawn before the next one begins: its components start
// now, so that first picture is the one their Start sets up rather than the scene as built.
void Engine::StartActivatedScene() {
  scenes_.SetInFrame(true);
  RunPendingStarts();
  // Removes entities that a Start marked for destruction before that first picture.
  SweepDestroyed();
  scenes_.SetInFrame(false);
}

void Engine::RunPendingStarts() {
  // A Start may enable more components; those start in this pass too.
  for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
    // The handle is weak, so a component destroyed while it waited gives null here.
    Component* c = pendingStarts_[i].Get();
    // RunStart ignores a component that has started or is no longer running. One disabled while it
    // waited is queued again by RefreshRunning when it is next enabled.
    if (c && !c->entity().destroyPending()) c->RunStart();
  }
  pendingStarts_.clear();
}

void Engine::RunUpdates(bool late) {
  HookList& list = late ? lateUpdates_ : updates_;
  // Merging happens before the walk, so a component that joins during this pass gets its first
  // call in the next one.
  list.Merge();
  // Index loop: the hooks may start and stop components, which changes entries only as the list allows.
  std::vector<RunningEntry>& entries = list.entries;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Each component is its own object: ask for the ones a few entries on now, so that a frame after the
    // caches went cold waits for their loads side by side rather than one after another.
    if (i + kLookAhead < entries.size()) __builtin_prefetch(entries[i + kLookAhead].component);
    Component* c = entries[i].component;
    if (!c || !c->started() || c->entityDestroyPending_) continue;
    if (late) {
      c->RunLateUpdate();
      // The base hook sets this flag, so a component without an override costs one call.
      // AddRunning reads the flag too and keeps it out of the list if it is enabled again.
      if (c->lateUpdateIsEmpty_) DropAt(list, i);
    } else {
      c->RunUpdate();
      if (c->updateIsEmpty_) DropAt(list, i);
    }
  }
}

void Engine::DropAt(HookList& list, std::size_t index) {
  list.entries[index].component = nullptr;
  list.hasHoles = true;
}

namespace {

bool Draws(Component& component) {
  return dynamic_cast<WorldDrawable*>(&component) || dynamic_cast<OverlayDrawable*>(&component);
}

}  // namespace

void Engine::AddRunning(Component& component) {
  const RunningEntry entry{component.entity().id(), component.componentIndex(), &component};
  if (!component.updateIsEmpty_) updates_.Join(entry);
  if (!component.lateUpdateIsEmpty_) lateUpdates_.Join(entry);
  if (Draws(component)) {
    component.drawableSlot_ = drawables_.size();
    drawables_.push_back(&component);
  }
  JoinClassRoster(component);
}

void Engine::RemoveRunning(Component& component) {
  LeaveClassRoster(component);
  LeaveDrawables(component);
  // Rebuilds the entry AddRunning made. The entity id and component index must not change while
  // the component runs, or the search in entries misses it.
  const RunningEntry key{component.entity().id(), component.componentIndex(), &component};
  updates_.Leave(key);
  lateUpdates_.Leave(key);
}

void Engine::HookList::Leave(const RunningEntry& key) {
  auto found = std::lower_bound(entries.begin(), entries.end(), key);
  if (found != entries.end() && found->component == key.component) {
    // The hole keeps its id and index, so the list stays in order for lower_bound and a walk in
    // progress keeps its position.
    found->component = nullptr;
    hasHoles = true;
    return;
  }
  // Reached when the component joined after the last Merge. If it left and rejoined since then,
  // lower_bound lands on its old hole, whose null pointer fails the test above. This list is
  // unsorted, hence the search by pointer.
  for (RunningEntry& entry : joining) {
    if (entry.component == key.component) entry.component = nullptr;
  }
}

void Engine::HookList::Merge() {
  if (hasHoles) {
    std::erase_if(entries, [](const RunningEntry& e) { return !e.component; });
    hasHoles = false;
  }
  if (joining.empty()) return;
  std::erase_if(joining, [](const RunningEntry& e) { return !e.component; });
  std::sort(joining.begin(), joining.end());
  // Marks where the sorted newcomers begin. Ids 1, 4, 7 with 5 and 2 joining become 1, 4, 7, 2, 5,
  // and the merge from position 3 gives 1, 2, 4, 5, 7.
  const std::size_t middle = entries.size();
  entries.insert(entries.end(), joining.begin(), joining.end());
  joining.clear();
  std::inplace_merge(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(middle), entries.end());
}

void Engine::JoinClassRoster(Component& component) {
  const ClassInfo* info = &component.GetClassInfo();
  auto [roster, isNewClass] = rosters_.try_emplace(info);
  // A new class may derive from a name already looked up, so cached answers are dropped. Further
  // members of a known class change no answer, since rosters stay even when empty.
  if (isNewClass) classesNamed_.clear();
  component.rosterClass_ = info;
  component.rosterSlot_ = roster->second.size();
  roster->second.push_back(&component);
}

// Each drawable knows its place, so a scene's teardown does not search the list once per component.
void Engine::LeaveDrawables(Component& component) {
  const std::size_t slot = component.drawableSlot_;
  component.drawableSlot_ = Component::kNotDrawn;
  // kNotDrawn is the largest size_t, so a component that draws nothing fails the range check and
  // returns.
  if (slot >= drawables_.size() || drawables_[slot] != &component) return;
  // The last drawable fills the gap, which avoids shifting but changes the order: removing B from
  // A, B, C, D leaves A, D, C.
  drawables_[slot] = drawables_.back();
  drawables_[slot]->drawableSlot_ = slot;
  drawables_.pop_back();
}

void Engine::LeaveClassRoster(Component& component) {
  auto roster = rosters_.find(component.rosterClass_);
  if (roster == rosters_.end()) return;
  std::vector<Component*>& members = roster->second;
  const std::size_t slot = component.rosterSlot_;
  if (slot >= members.size() || members[slot] != &component) return;
  // This swap shuffles the roster, so FindActiveComponent compares places instead of taking the
  // first member.
  members[slot] = members.back();
  members[slot]->rosterSlot_ = slot;
  members.pop_back();
  component.rosterClass_ = nullptr;
}

// A name that matches nothing is cached as an empty list. The returned reference must not be held
// across a JoinClassRoster call that adds a class, because that clears the cache.
const std::vector<const ClassInfo*>& Engine::ClassesNamed(std::string_view className) {
  if (auto known = classesNamed_.find(className); known != classesNamed_.end()) return known->second;
  std::vector<const ClassInfo*> classes;
  for (const auto& [info, members] : rosters_) {
    if (info->IsOrDerivesFrom(className)) classes.push_back(info);
  }
  return classesNamed_.emplace(std::string(className), std::move(classes)).first->second;
}

void Engine::QueueStart(Component& component) { pendingStarts_.emplace_back(component); }

void Engine::MarkForDestroy(Entity& entity) { pendingDestroy_.emplace_back(entity); }

void Engine::SweepDestroyed() {
  // Destroy hooks may mark more entities. Those land in the emptied list and form the next batch,
  // so the sweep ends when a batch marks none.
  while (!pendingDestroy_.empty()) {
    std::vector<Weak<Entity>> batch = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (const Weak<Entity>& handle : batch) {
      if (Entity* e = handle.Get()) e->DestroyNow();
    }
  }
  scenes_.persistentScene().Compact();
  if (Scene* active = scenes_.activeScene()) active->Compact();
}

Entity* Engine::Instantiate(const Template& recipe, const glm::vec3& position, const glm::quat& rotation,
                            Entity* parent) {
  Scene* scene = parent ? &parent->scene() : scenes_.activeScene();
  if (!scene) scene = &scenes_.persistentScene();
  // Position, rotation and whatever build adds are in place before EndConstruction lets the
  // components wake.
  BeginConstruction();
  Entity& root = scene->CreateEntity(recipe.name, parent);
  root.transform().SetPosition(position);
  root.transform().SetRotation(rotation);
  if (recipe.build) recipe.build(root);
  EndConstruction(root);
  return &root;
}

void Engine::EndConstruction(Entity& root) {
  --constructionDepth_;
  // The list grows while it is walked, so it holds the whole subtree with parents ahead of their
  // children.
  std::vector<Entity*> subtree{&root};
  for (std::size_t i = 0; i < subtree.size(); ++i) {
    for (Entity* child : subtree[i]->children()) subtree.push_back(child);
  }
  // Flags are cleared for the whole subtree before any activity is refreshed, so the first hooks
  // to run do not meet entities still marked as constructing.
  for (Entity* e : subtree) e->SetConstructing(false);
  // Refreshing runs hooks that may destroy entities later in the list, so weak handles replace the
  // raw pointers.
  for (const Weak<Entity>& e : std::vector<Weak<Entity>>(subtree.begin(), subtree.end())) {
    if (Entity* live = e.Get()) live->RefreshActivity();
  }
}

void Engine::EndConstruction(Scene& scene) {
  --constructionDepth_;
  std::vector<Weak<Entity>> built;
  // The builder may already have moved some of its entities to the persistent scene.
  for (Scene* from : {&scene, &scenes_.persistentScene()}) {
    for (std::size_t i = 0; i < from->entitySlotCount(); ++i) {
      if (Entity* e = from->entityAt(i); e && e->activationDeferred()) {
        e->SetConstructing(false);
        built.emplace_back(*e);
      }
    }
  }
  // A separate pass, since the hooks it runs could create entities and disturb the slot walk
  // above.
  for (const Weak<Entity>& e : built) {
    if (Entity* live = e.Get()) live->RefreshActivity();
  }
}

void Engine::OnSceneUnloaded() {
  for (auto& system : systems_) system->OnSceneUnloaded(*this);
}

Entity* Engine::FindActiveEntity(std::string_view name) {
  Entity* found = nullptr;
  ForEachEntity([&](Entity& e) {
    // The callback cannot end the walk, so the test on found keeps the first match.
    if (!found && e.activeInHierarchy() && e.name() == name) found = &e;
  });
  return found;
}

Component* Engine::FindActiveComponent(std::string_view className) {
  struct Place {
    int scene;
    std::size_t slot;
    std::size_t index;
    // Compares scene, then slot, then index, so any match in the persistent scene wins: {0, 9, 2}
    // comes before {1, 0, 0}.
    auto operator<=>(const Place&) const = default;
  };
  const Scene* persistent = &scenes_.persistentScene();
  const Scene* active = scenes_.activeScene();
  Component* first = nullptr;
  Place firstPlace{};
  for (const ClassInfo* info : ClassesNamed(className)) {
    for (Component* c : rosters_.at(info)) {
      const Entity& e = c->entity();
      if (!c->isActiveAndEnabled() || !e.activeInHierarchy() || e.destroyPending()) continue;
      const Scene* scene = &e.scene();
      if (scene != persistent && scene != active) continue;
      const Place place{scene == persistent ? 0 : 1, e.sceneSlot(), c->componentIndex()};
      if (!first || place < firstPlace) {
        first = c;
        firstPlace = place;
      }
    }
  }
  return first;
}

std::map<std::string, int> Engine::CountActiveByTag() {
  std::map<std::string, int> counts;
  ForEachEntity([&](Entity& e) {
    if (e.activeInHierarchy() && e.tag() != "Untagged") ++counts[e.tag()];
  });
  return counts;
}

void Engine::DispatchFocus(bool focused) {
  ForEachEntity([focused](Entity& e) {
    // The count and the activity are read again at each step because a focus hook may add
    // components or deactivate the entity.
    for (std::size_t j = 0; j < e.componentCount() && e.activeInHierarchy(); ++j) {
      Component& c = e.componentAt(j);
      if (c.isActiveAndEnabled()) c.RunApplicationFocus(focused);
    }
  });
}

}  // namespace eng
