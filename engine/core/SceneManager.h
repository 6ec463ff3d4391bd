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

// A pending asynchronous load. Progress runs 0..0.9 while the scene loads and
// holds at 0.9 while activation is held back; it reaches 1 once the scene is live.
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
  float progress_ = 0.0f;
  int framesLoaded_ = 0;
  bool done_ = false;
};

class SceneManager {
 public:
  SceneManager();
  ~SceneManager();

  void Register(std::string name, SceneBuilder builder);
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

  // Frames an asynchronous load takes to reach 0.9.
  void SetAsyncLoadFrames(int frames) { asyncLoadFrames_ = frames < 1 ? 1 : frames; }

  // Engine internals.
  void SetInFrame(bool inFrame) { inFrame_ = inFrame; }
  void AdvanceLoads();
  void UnloadAll();

 private:
  void Activate(const std::string& name);

  std::map<std::string, SceneBuilder, std::less<>> builders_;
  SceneBuilder firstSceneHook_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  std::string pendingImmediate_;
  std::shared_ptr<AsyncOperation> pendingAsync_;
  int asyncLoadFrames_ = 12;
  bool inFrame_ = false;
  // A scene is being torn down or built; loads asked for meanwhile wait for the frame's end.
  bool switching_ = false;
};

}  // namespace eng
