#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"

namespace eng {

using SceneBuilder = std::function<void(Scene&)>;

// Work a scene needs done before it can be built, such as generating the art its builder uses. A step
// whose isReady answers true is skipped; run must leave it ready.
struct PreparationStep {
  std::string name;
  std::function<bool()> isReady;
  std::function<void()> run;
};

// A pending asynchronous load. It runs one of the scene's preparation steps a frame, and progress
// rises to 0.9 with the share of steps done (a scene with nothing to prepare reaches 0.9 on its first
// frame). Progress holds at 0.9 while activation is held back; it reaches 1 once the scene is live.
class AsyncOperation {
 public:
  explicit AsyncOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  const std::string& sceneName() const { return sceneName_; }

 private:
  friend class SceneManager;
  std::string sceneName_;
  std::vector<PreparationStep> steps_;
  std::size_t stepsDone_ = 0;
  bool prepared_ = false;
  float progress_ = 0.0f;
  bool done_ = false;
};

class SceneManager {
 public:
  SceneManager();
  ~SceneManager();

  // `preparation` runs before the scene is first built: all at once for an immediate load, one step a
  // frame for an asynchronous one.
  void Register(std::string name, SceneBuilder builder, std::vector<PreparationStep> preparation = {});
  bool IsRegistered(std::string_view name) const;
  std::vector<std::string> RegisteredNames() const;

  // Replaces the active scene. Inside a frame the switch happens at the end of
  // that frame; outside a frame, at once. While a scene is being unloaded or built
  // (say, from an Awake) the switch waits for the end of the next frame. An unknown
  // name logs an error and leaves the current scene running.
  bool LoadScene(std::string_view name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

  Scene* activeScene() const { return active_.get(); }
  Scene& persistentScene() { return *persistent_; }
  // Moves an entity's root into the scene that survives loads.
  void DontDestroyOnLoad(Entity& entity);

  // Runs before the builder of the first scene loaded, whichever it is: what must
  // belong to the scene the game opens first goes here.
  void SetFirstSceneHook(SceneBuilder hook) { firstSceneHook_ = std::move(hook); }

  // Engine internals.
  void SetInFrame(bool inFrame) { inFrame_ = inFrame; }
  // Moves pending loads on at the end of a frame; true when it activated a scene.
  bool AdvanceLoads();
  void UnloadAll();

 private:
  struct Registration {
    SceneBuilder builder;
    std::vector<PreparationStep> preparation;
  };

  void Activate(const std::string& name);
  std::vector<PreparationStep> PendingPreparation(const std::string& name) const;
  void AdvanceAsync(AsyncOperation& op);

  std::map<std::string, Registration, std::less<>> scenes_;
  SceneBuilder firstSceneHook_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  std::string pendingImmediate_;
  std::shared_ptr<AsyncOperation> pendingAsync_;
  bool inFrame_ = false;
  // A scene is being torn down or built; loads asked for meanwhile wait for the frame's end.
  bool switching_ = false;
};

}  // namespace eng
