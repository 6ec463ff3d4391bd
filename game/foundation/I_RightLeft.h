#pragma once

#include "engine/core/Component.h"

namespace game {

// Ping-pong along the local x between -moveValue and moveValue (held while the boss game is paused).
class I_RightLeft : public eng::Component {
 public:
  float moveValue = 0.5f;
  float speed = 0.25f;

  bool movingRight() const { return moveRight; }

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void Update() override;

 private:
  bool moveRight = false;
};

}  // namespace game
