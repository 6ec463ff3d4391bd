#pragma once

#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"

namespace game {

// Keeps the background animation's speed in step with the rise speed of the game.
class BgAnimSpeedController : public eng::Component {
 public:
  eng::Weak<eng::Animation> mAnim;
  std::string animName = "BG_Grad Animation";
  float speedControlFactor = 2.5f;
  bool useConstantValue = false;
  float constantAnimSpeed = 2.5f;

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void Update() override;

 private:
  bool missingClipReported = false;
};

}  // namespace game
