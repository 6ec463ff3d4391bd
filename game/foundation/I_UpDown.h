#pragma once

#include "engine/core/Component.h"

namespace game {

// Ping-pong along the local y between -moveValue and moveValue (held while the boss game is paused).
class I_UpDown : public eng::Component {
 public:
  float moveValue = 0.5f;
  float speed = 0.25f;

  bool movingUp() const { return moveUp; }

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void Update() override;

 private:
  bool moveUp = false;
};

}  // namespace game
