#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/bonus/BonusLevelCompleteControl.h"
#include "game/bonus/BonusPatternSelector.h"
#include "game/bonus/CameraControllerBonusLevel.h"
#include "game/bonus/GameManager_BonusLevel.h"
#include "game/bonus/UserBallCollisionManager_BonusLevel.h"
#include "game/bonus/UserControl_BonusLevel.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "game/levels/LevelData.h"
#include "game/menu/Manager_Menu.h"
#include "tests/game/foundation/PrefsFixture.h"

namespace {

using game::PrefKeys;
using game::Prefs;
using Manager = game::GameManager_BonusLevel;

// Turns seconds into frames for Step, as in 7 * kStepsPerSecond for seven seconds.
constexpr int kStepsPerSecond = 60;

// The bonus flight cut down to what it touches: the manager with its panels, the camera, the player's ball and
// finish trigger, and a pattern of diamonds (each a diamond entity over its tagged pickup). Level 8 of the table
// is a boss level.
class BonusFlightTest : public testing_support::PrefsTest {
 protected:
  // The level table and the scene names have to be in place before BuildFlight, which hands the
  // table to the manager and runs a frame.
  void SetUp() override {
    PrefsTest::SetUp();
    engine->AddSystem(std::make_unique<eng::Input>());
    for (int n = 1; n <= game::LevelData::kLevelCount; ++n) {
      game::LevelProperties level;
      level.isBossLevel = n == 8;
      levels.levelNumber.push_back(level);
    }
    for (const char* name : {"4_GamePlay_L", "5_GamePlay_Boss", "2_MainMenu"}) {
      // Loading one of these scenes just notes which was asked for, so a test can tell where the
      // manager went.
      engine->scenes().Register(name, [this, name](eng::Scene&) { loaded = name; });
    }
    BuildFlight();
  }

  // In the active scene; a scene change ends it.
  void BuildFlight() {
    // Forgets pointers to the pickups of an earlier scene, whose entities would be gone.
    pickups.clear();
    manager = &scene().CreateEntity("manager").AddComponent<Manager>();
    manager->mLevelData = &levels;
    // Gives each listed panel an entity of its own, so the manager has something to refer to when
    // it changes panels.
    for (eng::Weak<eng::Entity>* panel :
         {&manager->prevLoadingSplashPanel, &manager->introPanel, &manager->gamePlayPanel, &manager->gameOverPanel,
          &manager->loadingPanel, &manager->levelCompletePanel, &manager->pausePanel, &manager->revivePanel}) {
      *panel = &scene().CreateEntity("panel");
    }
    camera = &scene().CreateEntity("camera");
    camera->AddComponent<game::CameraControllerBonusLevel>();
    eng::Entity& player = scene().CreateEntity("Player");
    player.AddComponent<game::UserControl_BonusLevel>().mGameManager = manager;
    ball = &scene().CreateEntity("playerBall", &player).AddComponent<game::UserBallCollisionManager_BonusLevel>();
    ball->mGameManager = manager;
    finish = &scene().CreateEntity("finishTrigger", &player).AddComponent<game::BonusLevelCompleteControl>();
    finish->mGameManager = manager;
    pattern = &scene().CreateEntity("pattern");
    for (int i = 0; i < 3; ++i) {
      eng::Entity& diamond = scene().CreateEntity("diamond", pattern);
      eng::Entity& pickup = scene().CreateEntity("pickup", &diamond);
      // The tag and collider sit on the child, while the diamond is its parent. The collision test
      // relies on that nesting.
      pickup.SetTag("pick_diamond");
      pickup.AddComponent<eng::SphereCollider>().radius = 0.4f;
      pickups.push_back(&pickup);
    }
    line = &scene().CreateEntity("finishLine");
    line->SetTag("stageClear_4");
    line->AddComponent<eng::BoxCollider>(glm::vec3(1.0f));
    // A known starting balance: the tests expect 41 after one diamond and 42 after two.
    Prefs::Set(PrefKeys::kTotalDiamonds, 40);
    Step();
  }

  // Calls the trigger handler directly, so nothing has to move or overlap. The touched entity must
  // carry a collider, as the pointer is dereferenced unchecked.
  void Touch(eng::Component& rules, eng::Entity& touched) {
    rules.RunTriggerEnter(*touched.GetComponent<eng::Collider>());
  }

  // The manager keeps a pointer to this table, so it lives in the fixture and not in a local.
  game::LevelData levels;
  std::string loaded;
  Manager* manager = nullptr;
  eng::Entity* camera = nullptr;
  game::UserBallCollisionManager_BonusLevel* ball = nullptr;
  game::BonusLevelCompleteControl* finish = nullptr;
  eng::Entity* pattern = nullptr;
  std::vector<eng::Entity*> pickups;
  eng::Entity* line = nullptr;
};

TEST_F(BonusFlightTest, TheRampsScaleWithTheTargetSpeed) {
  struct Case {
    float target;
    float step;
    float delay;
  };
  // In each case the step is 0.08 of the target and the delay is 0.25 divided by the target: 2.5
  // gives 0.2 and 0.1 seconds.
  for (const Case c : {Case{2.5f, 0.2f, 0.1f}, Case{5.0f, 0.4f, 0.05f}, Case{1.25f, 0.1f, 0.2f}}) {
    SCOPED_TRACE(c.target);
    manager->riseUpSpeed = c.target;
    manager->currentRiseUpSpeed = 0.0f;
    manager->SetMaxRiseSpeed();
    // The first step is taken within the call itself, before any time passes.
    EXPECT_NEAR(manager->currentRiseUpSpeed, c.step, 1e-5f);
    // A millisecond past the delay, so the second step is surely due while the third is not.
    engine->Tick(static_cast<double>(c.delay) + 0.001);
    EXPECT_NEAR(manager->currentRiseUpSpeed, 2.0f * c.step, 1e-5f);
    // The target is 12.5 steps away, so the thirteenth has to stop at it instead of overshooting.
    // The wait is twice the time of thirteen delays, or 156 frames for a delay of 0.1.
    Step(static_cast<int>(2.0f * kStepsPerSecond * c.delay * 13.0f));
    EXPECT_FLOAT_EQ(manager->currentRiseUpSpeed, c.target) << "the ramp ends on the target exactly";
    // Drops calls still pending so that one case cannot raise the speed of the next.
    manager->CancelInvoke();
  }
}

TEST_F(BonusFlightTest, ATouchedDiamondIsBankedOnceAndGoes) {
  manager->ShowGamePlayPanel();
  Touch(*ball, *pickups[0]);
  // The second touch of the same pickup must add nothing: the total goes from 40 to 41 and stays
  // there.
  Touch(*ball, *pickups[0]);
  EXPECT_EQ(Prefs::Get(PrefKeys::kTotalDiamonds), 41);
  EXPECT_EQ(ball->DiamondsCollected(), 1);
  EXPECT_FALSE(pickups[0]->parent()->activeSelf()) << "the diamond goes";
  EXPECT_TRUE(pattern->activeSelf()) << "its pattern stays";
  Touch(*ball, *pickups[1]);
  EXPECT_EQ(Prefs::Get(PrefKeys::kTotalDiamonds), 42);
}

TEST_F(BonusFlightTest, TheFinishLineEndsTheFlightOnceAndStopsTheCollecting) {
  Prefs::Set(PrefKeys::kCurrentLevel, 4);
  manager->ShowGamePlayPanel();
  Touch(*finish, *line);
  // Repeats the touch to show that crossing again does no harm.
  Touch(*finish, *line);
  EXPECT_FALSE(line->activeSelf());
  EXPECT_TRUE(manager->waitForPlayerRaysEntry);
  EXPECT_FALSE(manager->isControlEnabled);
  Touch(*ball, *pickups[2]);
  EXPECT_EQ(Prefs::Get(PrefKeys::kTotalDiamonds), 40) << "no diamond during the exit carry";
  // Seven seconds of frames and two to spare, by which time the level-complete panel must be up.
  Step(7 * kStepsPerSecond + 2);
  EXPECT_EQ(manager->currentPanel, Manager::kLevelCompletePanel);
  EXPECT_EQ(Prefs::Get(PrefKeys::kCurrentLevel), 4) << "the flight opens no level";
}

// The selected level and the scene that should load for it.
struct NextCase {
  int level;
  const char* scene;
};

class BonusNextTest : public BonusFlightTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(BonusNextTest, NextPlaysTheLevelTheFlightCameBeforeOrTheMenuPastThirtyFive) {
  game::Manager_Menu::_levelSelectedToPlay = GetParam().level;
  manager->LoadNextLevel();
  // Gives the change up to 30 frames and stops as soon as a scene reports itself. If none does,
  // loaded stays empty and the comparison fails.
  for (int frame = 0; frame < 30 && loaded.empty(); ++frame) Step();
  EXPECT_EQ(loaded, GetParam().scene);
  EXPECT_EQ(game::Manager_Menu::_levelSelectedToPlay, GetParam().level);
}

// An ordinary level, the boss level of the table, and the two sides of the limit: 35 still plays
// and 36 goes to the menu.
INSTANTIATE_TEST_SUITE_P(Levels, BonusNextTest,
                         ::testing::Values(NextCase{4, "4_GamePlay_L"}, NextCase{8, "5_GamePlay_Boss"},
                                           NextCase{35, "4_GamePlay_L"}, NextCase{36, "2_MainMenu"}));

TEST_F(BonusFlightTest, TheCameraRisesOnlyOnTheGameplayPanel) {
  manager->riseUpSpeed = 2.5f;
  manager->currentRiseUpSpeed = 2.5f;
  Step(kStepsPerSecond);
  // A whole second at full speed moves nothing while another panel is up.
  EXPECT_FLOAT_EQ(camera->transform().position().z, 0.0f);
  manager->ShowPanel(Manager::kGamePlayPanel);
  // Set again after the panel change, with pending calls dropped, so the speed holds steady: 2.5
  // units a second for one second lifts the camera by 2.5.
  manager->currentRiseUpSpeed = 2.5f;
  manager->CancelInvoke();
  Step(kStepsPerSecond);
  EXPECT_NEAR(camera->transform().position().z, 2.5f, 0.05f);
}

TEST_F(BonusFlightTest, OnePatternOfTheFlightIsShown) {
  auto& selector = scene().CreateEntity("selector").AddComponent<game::BonusPatternSelector>();
  std::vector<eng::Entity*> all;
  for (int i = 0; i < 5; ++i) {
    eng::Entity& p = scene().CreateEntity("p" + std::to_string(i));
    // All patterns start hidden, so one that is active after the step was switched on by the
    // selector.
    p.SetActive(false);
    all.push_back(&p);
    selector.allPatterns.emplace_back(p);
  }
  Step();
  int shown = 0;
  for (eng::Entity* p : all) shown += p->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 1);
  // Fatal, since a negative index would turn into a huge one in the cast below.
  ASSERT_GE(selector.Shown(), 0);
  EXPECT_TRUE(all[static_cast<std::size_t>(selector.Shown())]->activeSelf());
}

}  // namespace
