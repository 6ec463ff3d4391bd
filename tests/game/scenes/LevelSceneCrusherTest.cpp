/*
 * Drives level 6 of the real level scene to check the crusher and what happens around it:
 * vibration, pausing, coin payout, flying chain pieces, muted effects and the tiles under the
 * camera. Most tests open the level, let 40 frames pass and hand over to PlayThrough, which
 * presses start and drags a finger until the manager reports the end. The checks then read game
 * singletons, stored preferences and recorders. Vibration is a static flag on the menu manager, so
 * tests that care about it set it before opening the level.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <utility>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Vibrator.h"
#include "game/crusher/ChainPieceAnimator.h"
#include "game/crusher/CoinGenerator.h"
#include "game/crusher/CrusherInputPoint.h"
#include "game/crusher/CrusherPositionManager.h"
#include "game/crusher/PathGenerator.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "game/levels/UserControl_Levels.h"
#include "game/menu/Manager_Menu.h"
#include "tests/game/scenes/LevelSceneFixture.h"

namespace {

class LevelSceneCrusherTest : public testing_support::LevelSceneTest {
 protected:
  // The base set-up comes first because the platform is installed on the engine it prepares. The
  // platform and the fixture share one recorder, so a test can read back what the game asked the
  // device to do.
  void SetUp() override {
    LevelSceneTest::SetUp();
    auto platform = std::make_shared<eng::Platform>();
    record = std::make_shared<eng::RecordingVibrator>();
    platform->SetVibrator(record);
    engine->SetService<eng::Platform>(platform);
  }

  // Pushes up the screen, swinging side to side, under a shield, until the level is complete or `frames` pass.
  // With `hitFirst` an enemy head strikes the chain once first, one of the moments that vibrate.
  void PlayThrough(int frames, bool hitFirst = false) {
    // A failed ASSERT leaves only this helper, not the calling test, so callers that depend on a
    // finished level check waitForPlayerRaysEntry themselves.
    ASSERT_TRUE(Click("startButton"));
    if (hitFirst) {
      Step(30);
      auto* player = static_cast<game::UserControl_Levels*>(engine->FindActiveComponent("UserControl_Levels"));
      ASSERT_NE(player, nullptr);
      // The freeze is lifted first so that the strike does not meet frozen health. The loop below
      // puts the shield on at its frame 0.
      player->UnfreezeHealth();
      player->OnHit();
    }
    eng::Input& input = *eng::Input::Get();
    glm::vec2 finger{270.0f, 300.0f};
    input.QueueTouchDown(0, finger);
    for (int frame = 0; frame < frames && !Manager().waitForPlayerRaysEntry; ++frame) {
      // Each shield lasts 6 s, about 360 frames, and is renewed every 300, so consecutive shields
      // overlap and leave no gap for a hit.
      if (frame % 300 == 0) {
        if (auto* player = engine->FindActiveComponent("UserControl_Levels")) {
          static_cast<game::UserControl_Levels*>(player)->FreezeHealthForSecs(6.0f);
        }
      }
      finger.y += 6.0f;
      // The swing runs between x = 140 and x = 400, and one full swing takes about 75 frames (2π ×
      // 12).
      finger.x = 270.0f + 130.0f * std::sin(static_cast<float>(frame) / 12.0f);
      // From 300 at 6 a frame, the finger reaches 900 after 100 moves and is lifted on the next,
      // at 906. The release gets a frame of its own before the new touch goes down at 300. That
      // extra frame is not counted in `frame`, so the run can last slightly longer than `frames`.
      if (finger.y > 900.0f) {
        input.QueueTouchUp(0);
        Step();
        finger.y = 300.0f;
        input.QueueTouchDown(0, finger);
      } else {
        input.QueueTouchMove(0, finger);
      }
      Step();
    }
  }

  std::shared_ptr<eng::RecordingVibrator> record;
};

TEST_F(LevelSceneCrusherTest, VibrationOffMeansNoVibrationInAWholeLevelAndOnMeansSome) {
  for (const bool on : {false, true}) {
    // Each pass starts with an empty recording, so vibrations from one setting cannot count for
    // the other.
    record->Clear();
    game::Manager_Menu::_CanVibrate = on;
    OpenLevel(6);
    Step(40);
    PlayThrough(60 * 60, true);
    ASSERT_TRUE(Manager().waitForPlayerRaysEntry) << "the level was not completed";
    Step(60 * 5);
    // One comparison covers both passes: the recording must be empty when vibration is off and
    // hold at least one entry when it is on.
    EXPECT_EQ(record->recorded().empty(), !on) << (on ? "on" : "off");
  }
}

TEST_F(LevelSceneCrusherTest, ThePauseStopsTheCrusherAndResumeRestartsIt) {
  OpenLevel(6);
  Step(40);
  ASSERT_TRUE(Click("startButton"));
  Step(30);
  game::CrusherPositionManager* crusher = game::CrusherPositionManager::_Instance.get();
  ASSERT_NE(crusher, nullptr) << "play began: the crusher is shown";
  // Without this check an empty list would let both speed loops below pass without testing
  // anything.
  ASSERT_FALSE(crusher->allAnimators.empty());
  eng::Input::Get()->QueueBackKey();
  Step(2);
  ASSERT_TRUE(Manager().isPaused);
  for (const auto& part : crusher->allAnimators) EXPECT_EQ(part.Get()->speed, 0.0f);
  ASSERT_TRUE(Click("resumeButton"));
  Step();
  for (const auto& part : crusher->allAnimators) EXPECT_EQ(part.Get()->speed, 1.0f);
}

TEST_F(LevelSceneCrusherTest, KilledEnemiesFillTheBoxAndTheCompletionPaysEachCoinOnce) {
  game::Manager_Menu::_CanVibrate = false;
  OpenLevel(6);
  Step(40);
  const int before = game::Prefs::Get(game::PrefKeys::kTotalDiamonds);
  PlayThrough(60 * 60);
  ASSERT_TRUE(Manager().waitForPlayerRaysEntry);
  game::CoinGenerator* coins = game::CoinGenerator::_Instance.get();
  ASSERT_NE(coins, nullptr);
  Step(60 * 2);
  const int waiting = coins->CoinsWaiting();
  EXPECT_GT(waiting, 0) << "broken chains were crushed into coins";
  Step(60 * 6);
  EXPECT_EQ(coins->CoinsWaiting(), 0);
  // At least, not exactly: more pieces may be crushed between the reading of `waiting` and the
  // payout. The exact check is the next one, where the stored total must grow by just what was
  // paid.
  EXPECT_GE(coins->paidInLastPayout(), waiting);
  EXPECT_EQ(game::Prefs::Get(game::PrefKeys::kTotalDiamonds) - before, coins->paidInLastPayout());
}

}  // namespace

namespace {

TEST_F(LevelSceneCrusherTest, AKilledEnemysPiecesLeaveItAndFlyIntoTheCrusher) {
  game::Manager_Menu::_CanVibrate = false;
  OpenLevel(6);
  Step(40);
  ASSERT_TRUE(Click("startButton"));
  Step(60);
  // The first enemy in play is cut down by the ball.
  eng::Entity* enemy = nullptr;
  engine->ForEachEntity([&](eng::Entity& e) {
    // The walk cannot stop early, so the null test keeps the first match. Inactive enemies, such
    // as those waiting in a pool, are passed over.
    if (!enemy && e.CompareTag("npc") && e.activeInHierarchy()) enemy = &e;
  });
  ASSERT_NE(enemy, nullptr);
  // The message stands in for the kill, and switching the enemy off stands in for its return to
  // the pool. A piece still parented to the inactive enemy would fail the activeInHierarchy test
  // below, so finding any shows they were detached.
  enemy->BroadcastMessage("OnDestroy");
  enemy->SetActive(false);
  std::vector<game::ChainPieceAnimator*> flying;
  engine->ForEachEntity([&](eng::Entity& e) {
    if (auto* piece = e.GetComponent<game::ChainPieceAnimator>(); piece && e.activeInHierarchy()) {
      flying.push_back(piece);
    }
  });
  ASSERT_FALSE(flying.empty()) << "the break object stayed in play when its enemy went back to the pool";
  const int counter = game::CoinGenerator::_Instance->coinCounter;
  // Across the screen's plane: the crusher sits nearer the camera than the playfield.
  const auto toMouth = [&] {
    // Both positions are read again on each call, so the same lambda gives the distance at the
    // start and a second later. The y difference is dropped.
    const glm::vec3 d =
        game::CrusherInputPoint::_Instance->transform().position() - flying.front()->transform().position();
    return glm::length(glm::vec2(d.x, d.z));
  };
  const float start = toMouth();
  Step(60);
  EXPECT_LT(toMouth(), 0.5f * start) << "on the way to the crusher's mouth";
  Step(60);
  EXPECT_NE(game::CoinGenerator::_Instance->coinCounter, counter) << "the pieces were crushed and counted";
}

}  // namespace

namespace {

// With the effect volume at 0 a whole level makes no sound but its music: kills, crushing, coins, the payout and
// the destructive wave's fixed-scale sounds included.
TEST_F(LevelSceneCrusherTest, AnEffectVolumeOfZeroSilencesEveryEffectOfAWholeLevel) {
  game::Manager_Menu::_CanVibrate = false;
  OpenLevel(6);
  Step(40);
  // After the first-run values are written.
  game::Prefs::Set(game::PrefKeys::kSoundVolume, 0.0f);
  PlayThrough(60 * 60);
  ASSERT_TRUE(Manager().waitForPlayerRaysEntry);
  // The wave is released by hand so that its sounds are covered even if the play-through never set
  // one off.
  if (auto* player = engine->FindActiveComponent("UserControl_Levels")) player->CallMethod("CreateDestructiveWave");
  Step(60 * 8);
  ASSERT_GT(game::Prefs::Get(game::PrefKeys::kTotalDiamonds), 40) << "coins were paid";
  int heard = 0;
  for (const auto& play : eng::AudioSystem::Find()->recording()->plays()) {
    // Plays are judged by volume, not by their presence in the recording, so an effect played at
    // volume 0 is accepted.
    if (play.role != eng::VoiceRole::Music && play.volume > 0.0f) {
      ++heard;
      ADD_FAILURE() << play.clip << " at " << play.volume;
    }
  }
  EXPECT_EQ(heard, 0);
}

}  // namespace

namespace {

// The flow carries the camera well past the first tile: the tile under it becomes the centre and the block is
// rebuilt around it with no gap.
TEST_F(LevelSceneCrusherTest, ThePathTilesStayInABlockAroundTheCameraAsItTravels) {
  game::Manager_Menu::_CanVibrate = false;
  OpenLevel(6);
  Step(40);
  PlayThrough(60 * 60);
  auto* path = static_cast<game::PathGenerator*>(engine->FindActiveComponent("PathGenerator"));
  ASSERT_NE(path, nullptr);
  Step(40);
  EXPECT_NE(path->currentPath, 5) << "the camera left the first centre tile behind";
  // currentPath counts from 1 while the vector counts from 0: tile 5 is element 4.
  const glm::vec3 centre =
      path->pathGroups[static_cast<std::size_t>(path->currentPath - 1)].Get()->transform().position();
  const glm::vec3 traveller = path->transform().position();
  EXPECT_LE(std::abs(traveller.z - centre.z), 15.5f) << "the centre tile is the one under the camera";
  std::set<std::pair<long, long>> cells;
  for (const auto& tile : path->pathGroups) {
    // Dividing by the spacing turns offsets into grid steps, and rounding absorbs float error. The
    // set drops duplicates, so two tiles on one spot would give 8 cells. Nine different cells
    // within one step of the centre make a full 3 by 3 block.
    const glm::vec3 d = (tile.Get()->transform().position() - centre) / game::PathGenerator::kTileSpacing;
    cells.insert({std::lround(d.x), std::lround(d.z)});
  }
  EXPECT_EQ(cells.size(), 9u);
  for (const auto& [x, z] : cells) EXPECT_TRUE(std::abs(x) <= 1 && std::abs(z) <= 1);
}

}  // namespace
