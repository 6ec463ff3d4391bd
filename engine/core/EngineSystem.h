#pragma once

namespace eng {

class Engine;

// A frame-wide service (physics, input, rendering) hooked into the engine's frame.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Before Start and Update: input is applied here.
  virtual void BeforeUpdate(Engine& /*engine*/) {}
  // After Update and the delayed calls: triggers are decided here.
  virtual void AfterUpdate(Engine& /*engine*/) {}
  // After LateUpdate.
  virtual void AfterLateUpdate(Engine& /*engine*/) {}
  // The active scene's entities are gone; a new scene is about to be built.
  virtual void OnSceneUnloaded(Engine& /*engine*/) {}
};

}  // namespace eng
