#pragma once

#include "engine/app/StateReporter.h"
#include "engine/core/Component.h"
#include "engine/core/Pool.h"

namespace game {

// The engine sandbox: spawns drifting targets on a timer and counts the ball's
// hits. A developer scene for trying the engine, not part of the game.
class SandboxDirector : public eng::Component, public eng::StateReporter {
 public:
  eng::Pool targets;
  float spawnInterval = 0.5f;
  int currentScore = 0;
  bool isPaused = false;

  const eng::ClassInfo& GetClassInfo() const override;
  void SpawnTarget();
  void AddPoint() { ++currentScore; }
  void SetScore(int score) { currentScore = score; }
  void TogglePause() { isPaused = !isPaused; }
  void ReportState(nlohmann::json& dump) const override;

 protected:
  void Start() override;
};

}  // namespace game
