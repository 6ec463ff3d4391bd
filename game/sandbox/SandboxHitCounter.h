#pragma once

#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"

namespace game {

class SandboxDirector;

// On the ball: a target it touches scores and goes back to its pool.
class SandboxHitCounter : public eng::Component {
 public:
  eng::Weak<SandboxDirector> director;

 protected:
  void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
