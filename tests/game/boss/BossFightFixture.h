/*
 * Builds a small boss fight and lets a test strike it by calling the ball's trigger handler
 * directly, with no colliders having to meet. SetUp provides the services, the level table and
 * scenes that merely record being loaded. Build then makes the manager, the player and the boss in
 * that order, since later pieces are given pointers to earlier ones, and steps once. Results are
 * read from the components' public fields and from the fixture's own records of vibrations, loaded
 * scenes and bursts.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/boss/BossHealthBarManager.h"
#include "game/boss/Boss_AI_Levels.h"
#include "game/boss/Boss_Manager_Levels.h"
#include "game/boss/Game_Manager_BossLevel.h"
#include "game/boss/HealthBarManager_bosslevel.h"
#include "game/boss/UserBallCollisionManager_BossLevel.h"
#include "game/boss/UserControl_BossLevel.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "game/levels/LevelData.h"
#include "game/menu/Manager_Menu.h"
#include "tests/game/foundation/PrefsFixture.h"
#include "tests/support/VibrationLog.h"

namespace boss_test {

using Manager = game::Game_Manager_BossLevel;
using Ball = game::UserBallCollisionManager_BossLevel;

// The boss scene cut down to what a fight touches: the manager with its panels and texts, the player's pivot
// with its control and bar, the ball's rules, and one boss whose body and four arms carry the scene's tags
// (arm n: whole arm > segment > weak spot "boss_Arm<n>"), with its bar. Level 11 of the table is a boss level.
class BossFightTest : public testing_support::PrefsTest {
 protected:
  // Levels count from 1, so this one's table entry is levels.levelNumber[kLevel - 1], index 10.
  static constexpr int kLevel = 11;

  // Runs before the test body, so a test can still change the table or the preferences before it
  // calls Build.
  void SetUp() override {
    PrefsTest::SetUp();
    engine->AddSystem(std::make_unique<eng::Input>());
    platform = std::make_shared<eng::Platform>();
    platform->SetVibrator(std::make_shared<testing_support::VibrationLog>(vibrations));
    engine->SetService<eng::Platform>(platform);
    for (int n = 1; n <= game::LevelData::kLevelCount; ++n) {
      game::LevelProperties level;
      level.isBossLevel = n == kLevel;
      // BuildBoss puts a single shape into boss_allTypes to go with type 1.
      level.bossProperties.bossType = 1;
      levels.levelNumber.push_back(level);
    }
    for (const char* name : {"4_GamePlay_L", "5_GamePlay_Boss", "3_GamePlay_E", "2_MainMenu"}) {
      // Capturing `name` by value copies a pointer to a string literal, which stays valid when the
      // callback runs long after this loop.
      engine->scenes().Register(name, [this, name](eng::Scene&) { loaded = name; });
    }
  }

  // Builds the fight for `level` with `carried` stored as the run's score; play has not begun.
  void Build(int level = kLevel, int carried = 0) {
    // The chosen level and the carried score are stored before the manager exists, so it finds
    // them whenever it first looks.
    game::Manager_Menu::_levelSelectedToPlay = level;
    game::Prefs::Set(game::PrefKeys::kTotalScoreBefBossLevel, carried);
    eng::Entity& holder = scene().CreateEntity("manager");
    manager = &holder.AddComponent<Manager>();
    manager->mLevelData = &levels;
    for (eng::Weak<eng::Entity>* panel :
         {&manager->prevLoadingSplashPanel, &manager->introPanel, &manager->gamePlayPanel, &manager->gameOverPanel,
          &manager->loadingPanel, &manager->levelCompletePanel, &manager->pausePanel, &manager->revivePanel}) {
      *panel = &scene().CreateEntity("panel");
    }
    // The start button's label is not among these; the test that reads it builds a manager of its
    // own.
    for (eng::Weak<eng::Text>* text :
         {&manager->tbsText, &manager->lcScoreText, &manager->lcTBS_Text, &manager->currentScoreTextPauseMenu,
          &manager->playerCurrentBestTextField, &manager->hintText, &manager->lcTitleText}) {
      *text = &scene().CreateEntity("text").AddComponent<eng::Text>();
    }
    // BuildBoss hands `ball` and the manager's playerRootObj to the AI, and both are set here, so
    // the player has to come first.
    BuildPlayer();
    BuildBoss();
    Step();
  }

  // Past the intro: the start button pressed and the boss placed.
  void BuildAndFight(int level = kLevel, int carried = 0) {
    Build(level, carried);
    manager->ShowGamePlayPanel();
    manager->DisplayInitialObjects();
    Step();
  }

  // The touched entity must carry a collider, as those made by Tagged do. No overlap or step is
  // needed, so contacts can follow each other within one frame.
  void Touch(eng::Entity& touched) { ball->RunTriggerEnter(*touched.GetComponent<eng::Collider>()); }
  void TouchBody(int times) {
    for (int i = 0; i < times; ++i) Touch(*body);
  }
  static std::string TextOf(const eng::Weak<eng::Text>& text) { return text.Get()->text; }

  // The manager and the boss holder get this table's address, so it is edited in place.
  game::LevelData levels;
  std::shared_ptr<eng::Platform> platform;
  std::vector<long long> vibrations;
  // Holds the last scene loaded; an earlier name is overwritten.
  std::string loaded;
  // These pointers are null until Build and refer to objects the scene owns. A second Build points
  // them at the new fight.
  Manager* manager = nullptr;
  game::UserControl_BossLevel* control = nullptr;
  game::HealthBarManager_bosslevel* playerBar = nullptr;
  Ball* ball = nullptr;
  eng::Entity* boss = nullptr;
  game::Boss_AI_Levels* ai = nullptr;
  game::BossHealthBarManager* bossBar = nullptr;
  eng::Entity* body = nullptr;
  // Build appends four entries here and to armSpots without clearing, so after a second Build
  // indexes 0 to 3 still mean the first boss.
  std::vector<eng::Entity*> arms;      // whole arms
  std::vector<eng::Entity*> armSpots;  // their weak spots
  // Tagged "bossArm", with no underscore or number: touching it costs the player, while a
  // "boss_Arm<n>" spot costs the boss.
  eng::Entity* harmfulArm = nullptr;

 private:
  eng::Entity& Tagged(eng::Entity& parent, const std::string& tag) {
    eng::Entity& e = scene().CreateEntity(tag, &parent);
    e.SetTag(tag);
    e.AddComponent<eng::SphereCollider>().radius = 0.4f;
    return e;
  }

  void BuildPlayer() {
    eng::Entity& player = scene().CreateEntity("Player");
    player.transform().SetPosition({0.0f, 0.0f, -3.0f});
    control = &player.AddComponent<game::UserControl_BossLevel>();
    // Below the 14 points a revival gives, so a test can tell a revival from a return to the
    // starting value.
    control->lives = 9;
    control->mGameManager = manager;
    eng::Entity& bar = scene().CreateEntity("playerBar");
    playerBar = &bar.AddComponent<game::HealthBarManager_bosslevel>();
    playerBar->healthBar = &bar.AddComponent<eng::Image>();
    control->mHealthBar = playerBar;
    manager->playerRootObj = &player;
    eng::Entity& ballEntity = scene().CreateEntity("playerBall", &player);
    ball = &ballEntity.AddComponent<Ball>();
    ball->mPlayerControl = control;
    ball->mGameManager = manager;
    // The template's callback only counts, so one spawned burst adds one to powerDownBursts.
    ball->powerDownParticle = eng::Template{"powerDownParticle", [this](eng::Entity&) { ++powerDownBursts; }};
  }

  void BuildBoss() {
    eng::Entity& holder = scene().CreateEntity("Boss_Manager_Levels");
    auto& bosses = holder.AddComponent<game::Boss_Manager_Levels>();
    bosses.mLevelData = &levels;
    boss = &scene().CreateEntity("boss");
    // Made inactive before its components are added; the boss enters play when the manager places
    // it.
    boss->SetActive(false);
    ai = &boss->AddComponent<game::Boss_AI_Levels>();
    ai->mGameManager = manager;
    ai->mcollisionManager = ball;
    ai->player = manager->playerRootObj;
    eng::Entity& barEntity = scene().CreateEntity("bossBar");
    bossBar = &barEntity.AddComponent<game::BossHealthBarManager>();
    bossBar->healthBar = &barEntity.AddComponent<eng::Image>();
    ai->mHealthBar = bossBar;
    eng::Entity& shape = scene().CreateEntity("body", boss);
    ai->boss_allTypes.emplace_back(shape);
    body = &Tagged(shape, "bossBody");
    for (int n = 1; n <= 4; ++n) {
      eng::Entity& arm = scene().CreateEntity("arm", &shape);
      eng::Entity& segment = scene().CreateEntity("segment", &arm);
      // An arm and its weak spot share index n - 1: striking armSpots[0], tagged "boss_Arm1", is
      // what eventually hides arms[0].
      arms.push_back(&arm);
      armSpots.push_back(&Tagged(segment, "boss_Arm" + std::to_string(n)));
    }
    harmfulArm = &Tagged(shape, "bossArm");
    bosses.allBosses.emplace_back(*boss);
    manager->mBossManagerScript = &bosses;
  }

 public:
  // Also rises for a blow that the hit protection keeps from costing a point.
  int powerDownBursts = 0;
};

}  // namespace boss_test
