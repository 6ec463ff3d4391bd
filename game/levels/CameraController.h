#pragma once

#include "engine/app/StateReporter.h"
#include "engine/core/Component.h"

namespace game {

// On the camera: carries it forward (world +z) with the world's rise speed. In
// level mode it moves only during play, at the level manager's current speed.
class CameraController : public eng::Component, public eng::StateReporter {
 public:
  float camMovSpeed = 1.0f;

  const eng::ClassInfo& GetClassInfo() const override;
  // dump["camera"]: how far the camera has travelled up the playfield.
  void ReportState(nlohmann::json& dump) const override;

 protected:
  void Awake() override;
  void Update() override;
  void MoveForward(float deltaTime);

 private:
  void FollowLevelManager();
  // Endless mode moves the camera on every panel and starts the next interval when the camera
  // passes the limit of the one in force.
  void FollowEndlessManager();
};

}  // namespace game
