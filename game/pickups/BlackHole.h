#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"
#include "engine/render/Sprite.h"

namespace eng {
class Entity;
class SpriteRenderer;
}  // namespace eng

namespace game {

class I_CameraShake;
class I_MoveAndRotate;

// What the black holes of both modes share: the idle spin, and the swallow that
// pulls a copy of the player's disc into the hole before the revive offer. The
// modes differ only in the game manager they ask (BlackHoleManager: the level
// manager; BlackHoleManager2: the endless one).
class BlackHole : public eng::Component {
 public:
  static constexpr float kSwallowSeconds = 2.5f;

  eng::Weak<I_CameraShake> mCameraShakerScript;
  // The hole's own spin, stopped while it swallows.
  eng::Weak<I_MoveAndRotate> mRotatorScript;
  // The copy of the player's disc, a child of the hole, and its rotating part.
  eng::Weak<eng::Entity> playerGO_Obj;  // NOLINT(readability-identifier-naming): the game's name
  eng::Weak<eng::Entity> playGO_rot;    // NOLINT(readability-identifier-naming): the game's name
  eng::Weak<eng::SpriteRenderer> playerDiscRenderer;
  eng::Weak<eng::Entity> mPlayer;
  // The copy spins at ten times this, in degrees per second.
  float flailRotationSpeed = 75.0f;
  eng::Weak<I_MoveAndRotate> mParentRot;
  eng::Weak<I_MoveAndRotate> mAlertRot;

  // Starts the swallow; the hole's root receives it from the ball's contact.
  void StopRotation();
  // Ends the swallow and hands over to the revive offer.
  void BlHoG();

  static const eng::ClassInfo& BlackHoleClassInfo();

  bool Drowning() const { return drown; }
  float ScaleSpeed() const { return scaleSpeed; }

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;

  virtual bool GamePaused() const = 0;
  // The ball skins of the mode's manager; null without one.
  virtual const std::vector<eng::SpriteRef>* DiscSprites() const = 0;
  virtual bool CanDeviceVibrate() const = 0;
  virtual void ShowRevivePanel() = 0;
  // Called first on each activation.
  virtual void OnActivated() {}

 private:
  void WearPlayerSkin();
  void SpinIdle();
  void Swallow(float dt);
  void Vibrate() const;

  // NOLINTBEGIN(readability-identifier-naming): the game's names
  bool drown = false;
  float scaleSpeed = 0.25f;
  // NOLINTEND(readability-identifier-naming)
};

}  // namespace game
