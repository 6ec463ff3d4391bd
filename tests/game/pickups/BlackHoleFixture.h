/*
 * Builds the scene that the black hole tests share, for either manager type. Build creates the
 * inactive root, hangs the rotators, core and copy under it and fills the manager's fields;
 * Activate then switches the root on. SetUp must run before Build, which links the hole to the
 * player, and the pointers at the end stay null until Build has run. Preferences and manager
 * settings changed between Build and Activate are in place for the first activation.
 */
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Entity.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/foundation/I_MoveAndRotate.h"
#include "game/pickups/BlackHole.h"
#include "game/pickups/BlackHoleManager.h"
#include "game/pickups/BlackHoleManager2.h"
#include "tests/game/pickups/HazardFixture.h"

namespace testing_support {

// A black hole as its pool holds it: the root with the manager and its own spin, the
// swirl and the warning with their rotators, the tagged core the ball touches, and the
// copy of the player's disc (left showing, as activation must hide it). The player
// stands away from the hole, turned.
class BlackHoleFixture : public HazardTest {
 protected:
  const glm::vec3 kHoleAt{2.0f, 0.0f, 8.0f};
  // Local to the hole, so the copy starts at (2.5, 0, 7), away from both the hole's centre and the
  // player; a check that finds it at kPlayerAt proves that it was moved.
  const glm::vec3 kCopyOffset{0.5f, 0.0f, -1.0f};
  const glm::vec3 kPlayerAt{1.0f, 0.0f, 3.0f};
  const glm::vec3 kPlayerTurn{0.0f, 40.0f, 0.0f};

  void SetUp() override {
    HazardTest::SetUp();
    player->entity().transform().SetPosition(kPlayerAt);
    player->entity().transform().SetEulerAngles(kPlayerTurn);
  }

  // The concrete type goes back to the caller, while hole keeps the same object as a
  // game::BlackHole, so tests can drive either manager through one pointer.
  template <class Kind>
  Kind& Build() {
    holeEntity = &Inactive("blackHole");
    holeEntity->transform().SetPosition(kHoleAt);
    Kind& kind = holeEntity->AddComponent<Kind>();
    hole = &kind;
    ownSpin = &holeEntity->AddComponent<game::I_MoveAndRotate>();
    ownSpin->rotationSpeed = {0.0f, 90.0f, 0.0f};
    parentRot = &scene().CreateEntity("swirl", holeEntity).AddComponent<game::I_MoveAndRotate>();
    alert = &scene().CreateEntity("alert", holeEntity);
    alertRot = &alert->AddComponent<game::I_MoveAndRotate>();
    // Hidden from the start, so an alert that shows later was switched on by the manager.
    alert->SetActive(false);
    core = &scene().CreateEntity("core", holeEntity);
    core->SetTag("blackHole");
    core->AddComponent<eng::BoxCollider>(glm::vec3(0.5f));
    copy = &scene().CreateEntity("discCopy", holeEntity);
    copy->transform().SetLocalPosition(kCopyOffset);
    copySpin = &scene().CreateEntity("discCopySpin", copy);
    copyDisc = &copySpin->AddComponent<eng::SpriteRenderer>();

    kind.mCameraShakerScript = shaker;
    kind.mRotatorScript = ownSpin;
    kind.playerGO_Obj = copy;
    kind.playGO_rot = copySpin;
    kind.playerDiscRenderer = copyDisc;
    kind.mPlayer = &player->entity();
    kind.mParentRot = parentRot;
    kind.mAlertRot = alertRot;
    WireAlert(kind);
    return kind;
  }

  void Activate() { holeEntity->SetActive(true); }
  std::string CopySkin() const { return copyDisc->sprite ? copyDisc->sprite->name : "(none)"; }
  bool HoleActive() const { return holeEntity->activeSelf(); }

  eng::Entity* holeEntity = nullptr;
  game::BlackHole* hole = nullptr;
  game::I_MoveAndRotate* ownSpin = nullptr;
  game::I_MoveAndRotate* parentRot = nullptr;
  game::I_MoveAndRotate* alertRot = nullptr;
  eng::Entity* alert = nullptr;
  eng::Entity* core = nullptr;
  eng::Entity* copy = nullptr;
  eng::Entity* copySpin = nullptr;
  eng::SpriteRenderer* copyDisc = nullptr;

 private:
  // The overload is chosen by Kind at compile time: alertObj is set for BlackHoleManager and
  // nothing is done for BlackHoleManager2, which lets one Build serve both.
  void WireAlert(game::BlackHoleManager& kind) { kind.alertObj = alert; }
  void WireAlert(game::BlackHoleManager2&) {}
};

}  // namespace testing_support
