/*
 * Gives spawner tests a scene with a player, pools of inactive entities and a game manager for
 * either mode, and measures when pool entries come into play. After SetUp a test picks the mode
 * with PlayLevel or PlayEndless, which write static state that the spawners' side of the game
 * reads. SpawnTimes steps the engine and derives times from rises in the active count, and
 * ExpectTimes compares them within a frame and a half.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "game/foundation/GameManagerSeam.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/menu/Manager_Menu.h"
#include "tests/support/EngineFixture.h"

namespace spawner_test {

using Pool = std::vector<eng::Weak<eng::Entity>>;

// The endless manager as the spawners see it: a panel and the spawn rates.
class FakeEndless : public game::EndlessGame {
 public:
  // Starts on the play panel, so placement is allowed until a test changes it.
  int panel = game::GameManagerSeam::kEndlessGamePlayPanel;
  bool paused = false;
  SpawnRates rates;

  int CurrentPanel() const override { return panel; }
  bool IsPaused() const override { return paused; }
  float RiseSpeed() const override { return 0.0f; }
  SpawnRates Rates() const override { return rates; }
  bool CanDeviceVibrate() const override { return false; }
  const std::vector<eng::SpriteRef>& DiscSprites() const override { return discs; }
  void DisplayHint(const std::string& /*text*/) override {}
  void ShowRevivePanel() override {}
  void OnPlayerBombPick() override {}
  void DisplayGameOverPanel() override {}
  void OnSuccesfullRevival() override {}

 private:
  std::vector<eng::SpriteRef> discs;
};

// A player at kPlayerPosition and pools of inactive pickups; a level manager that never wakes (its entity stays
// inactive) or the fake endless manager stands for the scene's game manager.
class SpawnerTest : public testing_support::EngineTest {
 protected:
  static inline const glm::vec3 kPlayerPosition{1.0f, 0.5f, 20.0f};
  // One frame of slack either way around an expected spawn time.
  static constexpr double kTimeSlack = 1.5 / 60.0;

  void SetUp() override {
    EngineTest::SetUp();
    // Assigning a new value clears the panel, pause and rates left by an earlier case when a test
    // calls SetUp again, while the address given to SetEndless stays the same.
    endless = FakeEndless{};
    manager = nullptr;
    player = &scene().CreateEntity("player");
    player->transform().SetPosition(kPlayerPosition);
  }

  void PlayLevel(int level) {
    game::Manager_Menu::_IsLevelModeSelected = true;
    eng::Entity& holder = scene().CreateEntity("levelManager");
    // Must precede AddComponent: added to an active entity, the manager could wake.
    holder.SetActive(false);
    manager = &holder.AddComponent<game::GamePlayManager_Levels>();
    // The manager never wakes, so the instance is registered by hand.
    game::GamePlayManager_Levels::_Instance.set(manager);
    manager->currentLevel = level;
    manager->currentPanel = game::GamePlayManager_Levels::kGamePlayPanel;
    manager->isControlEnabled = true;
  }

  void PlayEndless() {
    game::Manager_Menu::_IsLevelModeSelected = false;
    game::GameManagerSeam::SetEndless(&endless);
  }

  Pool MakePool(const std::string& name, int size) {
    Pool pool;
    for (int i = 0; i < size; ++i) {
      eng::Entity& entry = scene().CreateEntity(name + std::to_string(i));
      entry.SetActive(false);
      pool.emplace_back(&entry);
    }
    return pool;
  }

  static std::vector<eng::Entity*> Active(const Pool& pool) {
    std::vector<eng::Entity*> active;
    for (const eng::Weak<eng::Entity>& entry : pool) {
      // A handle whose entity is gone tests false and is skipped rather than dereferenced.
      if (entry && entry->activeSelf()) active.push_back(entry.Get());
    }
    return active;
  }
  static std::size_t ActiveCount(const Pool& pool) { return Active(pool).size(); }

  static void Deactivate(const Pool& pool) {
    // Requires each entry to be alive, as the handles are used without a check.
    for (const eng::Weak<eng::Entity>& entry : pool) entry->SetActive(false);
  }

  // Plays `seconds` frame by frame and notes, for each pool, the times (from now) at which an entry came into
  // play.
  std::vector<std::vector<double>> SpawnTimes(const std::vector<const Pool*>& pools, double seconds) {
    const double start = engine->time().time();
    std::vector<std::size_t> counts;
    for (const Pool* pool : pools) counts.push_back(ActiveCount(*pool));
    std::vector<std::vector<double>> times(pools.size());
    // The engine runs 60 frames a second here, so 10.2 seconds become 612 frames; rounding avoids
    // losing a frame to floating-point error.
    const int frames = static_cast<int>(std::lround(seconds * 60.0));
    for (int f = 0; f < frames; ++f) {
      Step();
      for (std::size_t i = 0; i < pools.size(); ++i) {
        const std::size_t now = ActiveCount(*pools[i]);
        // A rise from 1 to 3 notes the same time twice. A fall notes nothing but lowers the base,
        // so a later return counts as a spawn. One entry leaving and another arriving within the
        // same frame cancel out and go unnoticed.
        for (std::size_t n = counts[i]; n < now; ++n) times[i].push_back(engine->time().time() - start);
        counts[i] = now;
      }
    }
    return times;
  }

  static void ExpectTimes(const std::vector<double>& actual, const std::vector<double>& expected) {
    // The assertion leaves this function on a size mismatch, which keeps the loop from reading
    // past the end of actual; the calling test continues.
    ASSERT_EQ(actual.size(), expected.size()) << testing::PrintToString(actual);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_NEAR(actual[i], expected[i], kTimeSlack) << "spawn " << i;
    }
  }

  void StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds * 60.0))); }

  eng::Entity* player = nullptr;
  game::GamePlayManager_Levels* manager = nullptr;
  FakeEndless endless;
};

}  // namespace spawner_test
