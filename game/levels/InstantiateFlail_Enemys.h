#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/LifeToken.h"
#include "engine/core/Template.h"

namespace game {

// A boss level's flail thrower: every few seconds it throws a flail that homes in on where the player was
// when the throw began, then rests.
class InstantiateFlail_Enemys : public eng::Component {  // NOLINT(readability-identifier-naming): the game's name
 public:
  // Each second of its flight the thrown flail closes about this share of its way to the aim point.
  static constexpr float kHomingRate = 2.0f;

  eng::Template Instantiated_flail;  // the thrown flail; its lifetime and damage are its own
  eng::Weak<eng::Entity> player;     // the player's pivot, whose x and z the throw aims at

  const eng::ClassInfo& GetClassInfo() const override;

  void ThroughFlails();
  void moveTowords_Player();
  void For_destroy();

  // Read-outs for the state dump and tests.
  bool isThrowing() const { return moveToplayer; }
  glm::vec2 aimPoint() const { return {X_Pos, z_Pos}; }  // world x and z
  eng::Entity* thrownFlail() const { return mThrownFlail.Get(); }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  bool moveToplayer = false;
  float X_Pos = 0.0f;
  float z_Pos = 0.0f;
  eng::Weak<eng::Entity> mThrownFlail;
};

}  // namespace game
