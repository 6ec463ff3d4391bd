#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Sprite.h"
#include "game/foundation/GameManagerSeam.h"
#include "game/menu/Manager_Menu.h"
#include "tests/game/levels/FlailContactFixture.h"

namespace testing_support {

// Stands in for the endless game manager: a pause switch, a vibration switch, ball
// skins, and a record of the hints, bomb picks and revive offers it was asked for.
class FakeEndlessGame final : public game::EndlessGame {
 public:
  int CurrentPanel() const override { return game::GameManagerSeam::kEndlessGamePlayPanel; }
  bool IsPaused() const override { return paused; }
  float RiseSpeed() const override { return 0.0f; }
  SpawnRates Rates() const override { return {}; }
  bool CanDeviceVibrate() const override { return vibrate; }
  const std::vector<eng::SpriteRef>& DiscSprites() const override { return discs; }
  void DisplayHint(const std::string& text) override { hints.push_back(text); }
  void ShowRevivePanel() override { ++revivePanels; }
  void OnPlayerBombPick() override { ++bombPicks; }
  void DisplayGameOverPanel() override {}
  void OnSuccesfullRevival() override {}

  bool paused = false;
  bool vibrate = false;
  std::vector<eng::SpriteRef> discs;
  std::vector<std::string> hints;
  int revivePanels = 0;
  int bombPicks = 0;
};

inline eng::SpriteRef NamedSprite(const std::string& name) {
  auto sprite = std::make_shared<eng::Sprite>();
  sprite->name = name;
  return sprite;
}

inline std::vector<eng::SpriteRef> NamedSprites(const std::string& prefix, int count) {
  std::vector<eng::SpriteRef> sprites;
  for (int i = 0; i < count; ++i) sprites.push_back(NamedSprite(prefix + std::to_string(i)));
  return sprites;
}

// The level scene around a hazard: the flail's contact scene (level manager, the player
// holding 4 points under the manager's player root, camera shaker, vibrator, sounds) with
// trigger physics, three ball skins, the level-mode flag set, and an endless manager
// standing by for the endless cases.
class HazardTest : public FlailContactTest {
 protected:
  static constexpr int kSkinCount = 3;

  void SetUp() override {
    FlailContactTest::SetUp();
    engine->AddSystem(std::make_unique<eng::PhysicsWorld>());
    manager->playerRootObj = &player->entity();
    manager->allDiscSprites = NamedSprites("disc_", kSkinCount);
    endless.discs = NamedSprites("endlessDisc_", kSkinCount);
    game::GameManagerSeam::SetEndless(&endless);
    game::Manager_Menu::_IsLevelModeSelected = true;
  }

  void TearDown() override {
    game::GameManagerSeam::SetEndless(nullptr);
    FlailContactTest::TearDown();
  }

  // An entity built while inactive, so its components wake up once it is wired.
  eng::Entity& Inactive(const std::string& name, eng::Entity* parent = nullptr) {
    eng::Entity& e = scene().CreateEntity(name, parent);
    e.SetActive(false);
    return e;
  }

  // A tagged volume that moves about the playfield.
  eng::Entity& Mover(const std::string& tag, const glm::vec3& position, float radius) {
    eng::Entity& e = scene().CreateEntity(tag);
    e.SetTag(tag);
    e.transform().SetPosition(position);
    e.AddComponent<eng::SphereCollider>(radius);
    return e;
  }

  FakeEndlessGame endless;
};

}  // namespace testing_support
