/*
 * Tests how the endless mode's spawner times, places and pools its pickups. Each spawn method
 * takes an inactive entry from its pool, puts it ahead of the player at an offset shared by all
 * kinds, and keeps its own repeat timer going. Some tests step frames to watch the timers, while
 * others call the methods directly, without a frame, to look at one spawn at a time. Rates and
 * panel belong to the endless fake, and rates must be set before the spawner's first tick, when
 * the timers start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/pickups/BoosterSpawner.h"
#include "game/pickups/TimeBomb.h"
#include "game/pickups/TimeBomb2Manager.h"
#include "game/pickups/TimeBombManager.h"
#include "tests/game/pickups/SpawnerFixture.h"

namespace {

using game::BoosterSpawner;
using spawner_test::Pool;
using Rates = game::EndlessGame::SpawnRates;

class BoosterSpawnerTest : public spawner_test::SpawnerTest {
 protected:
  // One kind of pickup: its method, rate, pool and x range.
  struct Kind {
    const char* method;
    // Pointers to members, so one loop can set the rate and read the pool of each kind in turn.
    int Rates::*rate;
    Pool BoosterSpawner::*pool;
    float minX;
    float maxX;
  };

  static const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds = {
        {"InstantiatePowerBooster", &Rates::powerBooster, &BoosterSpawner::allPowerBoosters, -3.0f, 3.0f},
        {"InstantiateWaveBooster", &Rates::waveBooster, &BoosterSpawner::allWaveBoosters, -3.0f, 3.0f},
        {"InstantiateBombPickUp", &Rates::bombPickUp, &BoosterSpawner::allBombPickups, -3.0f, 3.0f},
        {"InstantiateBlackHolePickUp", &Rates::blackHolePickUp, &BoosterSpawner::allBlackHolePickUps, -3.0f, 1.0f},
        {"InstantiateDiamondPickUp", &Rates::diamondPickUp, &BoosterSpawner::allDiamondPickUps, -3.0f, 1.0f},
    };
    return kinds;
  }
  // Time bombs stay out of Kinds() because they draw from two pools, so the tests handle them
  // separately.
  static constexpr const char* kTimeBombMethod = "InstantiateTimeBombPickUp";

  void SetUp() override {
    SpawnerTest::SetUp();
    PlayEndless();
  }

  // Adds the spawner with `size` pickups in every pool; it starts at the next frame tick.
  BoosterSpawner& AddSpawner(int size) {
    spawner = &scene().CreateEntity("boosterSpawner").AddComponent<BoosterSpawner>();
    spawner->player = player;
    for (const Kind& kind : Kinds()) spawner->*kind.pool = MakePool(kind.method, size);
    spawner->allTimeBombPickUps = MakeTimeBombs<game::TimeBomb2Manager>("needleBomb", size);
    spawner->allTimeBombPickUpsT2 = MakeTimeBombs<game::TimeBombManager>("digitBomb", size);
    return *spawner;
  }

  template <class Bomb>
  Pool MakeTimeBombs(const std::string& name, int size) {
    Pool pool;
    for (int i = 0; i < size; ++i) {
      eng::Entity& entry = scene().CreateEntity(name + std::to_string(i));
      entry.SetActive(false);
      Bomb& bomb = entry.AddComponent<Bomb>();
      // A count other than 10, so that a 10 read after a spawn must have been set by the spawn.
      bomb.counter = 3;
      bomb.currentMode = game::TimeBomb::kEndlessMode;
      pool.emplace_back(&entry);
    }
    return pool;
  }

  // Both time-bomb pools as one.
  Pool TimeBombs() const {
    // A copy of the lists, but its weak handles point at the same entities, so counting active
    // ones through it gives their current state.
    Pool all = spawner->allTimeBombPickUps;
    all.insert(all.end(), spawner->allTimeBombPickUpsT2.begin(), spawner->allTimeBombPickUpsT2.end());
    return all;
  }

  std::size_t ActiveEverywhere() const {
    std::size_t count = ActiveCount(TimeBombs());
    for (const Kind& kind : Kinds()) count += ActiveCount(spawner->*kind.pool);
    return count;
  }

  BoosterSpawner* spawner = nullptr;
};

TEST_F(BoosterSpawnerTest, EachKindStartsAfterItsDelayAndRepeatsEveryTwentyOverItsRate) {
  // The interval is 20 divided by the rate in whole seconds: rate 2 gives 10 s, rate 4 gives 5 s
  // and rate 3 gives 6 s. Six entries a pool are enough, as the busiest kind spawns four times in
  // the 24.5 s watched.
  endless.rates = {.powerIncrease = 1,
                   .powerDecrease = 1,
                   .powerBooster = 2,
                   .waveBooster = 2,
                   .bombPickUp = 2,
                   .timeBombPickUp = 2,
                   .blackHolePickUp = 4,
                   .diamondPickUp = 3};
  AddSpawner(6);
  Step();
  // Kept in a named variable because SpawnTimes takes addresses of pools, and the result of
  // TimeBombs() is a temporary.
  const Pool timeBombs = TimeBombs();
  const auto times = SpawnTimes({&spawner->allPowerBoosters, &spawner->allWaveBoosters, &spawner->allBombPickups,
                                 &timeBombs, &spawner->allBlackHolePickUps, &spawner->allDiamondPickUps},
                                24.5);
  // The first power booster came at the first tick, with the start.
  ExpectTimes(times[0], {10.0, 20.0});
  // Three active boosters are the one from the start tick and those at 10 and 20 s.
  EXPECT_EQ(ActiveCount(spawner->allPowerBoosters), 3u);
  ExpectTimes(times[1], {0.5, 10.5, 20.5});
  ExpectTimes(times[2], {5.0, 15.0});
  ExpectTimes(times[3], {10.0, 20.0});
  // First at 15 s, then every 5 s; the next one, at 25 s, falls outside the window.
  ExpectTimes(times[4], {15.0, 20.0});
  // 20 / 3 is 6 whole seconds.
  ExpectTimes(times[5], {6.0, 12.0, 18.0, 24.0});
}

TEST_F(BoosterSpawnerTest, ARateOfZeroSwitchesThatKindOff) {
  for (const Kind& off : Kinds()) {
    SCOPED_TRACE(off.method);
    // Timers and active pickups from the previous kind must not leak into this one, so the scene
    // is rebuilt before the rate is changed.
    TearDown();
    SetUp();
    endless.rates.*off.rate = 0;
    AddSpawner(3);
    // Long enough for each of the other kinds to spawn at least once, which makes the empty pool
    // the effect of the zero rate and not of a short wait.
    StepSeconds(30.0);
    EXPECT_FALSE(spawner->IsInvoking(off.method));
    EXPECT_EQ(ActiveCount(spawner->*off.pool), 0u);
    for (const Kind& on : Kinds()) {
      if (&on != &off) {
        EXPECT_GT(ActiveCount(spawner->*on.pool), 0u) << on.method;
      }
    }
  }
  // The same check for time bombs, where both pools have to stay empty.
  TearDown();
  SetUp();
  endless.rates.timeBombPickUp = 0;
  AddSpawner(3);
  StepSeconds(30.0);
  EXPECT_FALSE(spawner->IsInvoking(kTimeBombMethod));
  EXPECT_EQ(ActiveCount(TimeBombs()), 0u);
}

TEST_F(BoosterSpawnerTest, ARateAboveTwentySpawnsAgainAtEveryFrameTick) {
  // 20 / 21 is 0 in whole seconds, so the repeat falls due at every tick. The other kinds are off,
  // and the pool of 6 outlasts the four frames.
  endless.rates = {.powerIncrease = 1,
                   .powerDecrease = 1,
                   .powerBooster = 21,
                   .waveBooster = 0,
                   .bombPickUp = 0,
                   .timeBombPickUp = 0,
                   .blackHolePickUp = 0,
                   .diamondPickUp = 0};
  AddSpawner(6);
  for (std::size_t frame = 1; frame <= 4; ++frame) {
    Step();
    EXPECT_EQ(ActiveCount(spawner->allPowerBoosters), frame);
  }
}

TEST_F(BoosterSpawnerTest, WithoutAnEndlessManagerNothingSpawnsButEveryKindKeepsItsTimer) {
  // Removed before the spawner starts, so it never sees any rates from the fake.
  game::GameManagerSeam::SetEndless(nullptr);
  AddSpawner(3);
  StepSeconds(30.0);
  EXPECT_EQ(ActiveEverywhere(), 0u);
  // The rates default to 1: every kind is on, every 20 s.
  for (const Kind& kind : Kinds()) EXPECT_TRUE(spawner->IsInvoking(kind.method)) << kind.method;
  EXPECT_TRUE(spawner->IsInvoking(kTimeBombMethod));
}

TEST_F(BoosterSpawnerTest, OffTheGamePlayPanelNothingSpawnsAndTheOffsetStays) {
  AddSpawner(3);
  for (const int panel : {0, 1, 5, 6}) {
    SCOPED_TRACE(panel);
    endless.panel = panel;
    // The assertion guards against a method that was not reached by name, which would also leave
    // the pools empty.
    for (const Kind& kind : Kinds()) ASSERT_TRUE(spawner->CallMethod(kind.method));
    ASSERT_TRUE(spawner->CallMethod(kTimeBombMethod));
    EXPECT_EQ(ActiveEverywhere(), 0u);
    // 2 is the starting offset; a refused spawn must not use up a step of it.
    EXPECT_EQ(spawner->collectableGenerationPoint, 2);
  }
}

TEST_F(BoosterSpawnerTest, EachKindLandsOnTheGroundWithinItsXRangeAhead) {
  // No frame is stepped in this test, so the timers add nothing and each active pickup comes from
  // a direct call.
  AddSpawner(0);
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.method);
    spawner->*kind.pool = MakePool(kind.method, 200);
    // Both start outside the x ranges, so the first spawn replaces them.
    float lowest = 10.0f;
    float highest = -10.0f;
    for (int i = 0; i < 200; ++i) {
      // Read before the call, because a successful spawn moves the point on for the next one.
      const int point = spawner->collectableGenerationPoint;
      ASSERT_TRUE(spawner->CallMethod(kind.method));
      // The pool fills in order, so the last active entry is the newest; the comparison with
      // LastSpawnPosition confirms it.
      const glm::vec3 at = Active(spawner->*kind.pool).back()->transform().position();
      EXPECT_EQ(at.y, 0.0f);
      EXPECT_FLOAT_EQ(at.z, kPlayerPosition.z + 10.0f + static_cast<float>(point));
      EXPECT_EQ(at, spawner->LastSpawnPosition());
      lowest = std::min(lowest, at.x);
      highest = std::max(highest, at.x);
    }
    EXPECT_GE(lowest, kind.minX);
    EXPECT_LE(highest, kind.maxX);
    // The extremes must fall in the outer tenths, so a range that is too narrow fails too. For -3
    // to 3 that means below -2.4 and above 2.4; an even draw misses such a tenth 200 times with
    // odds of 0.9^200.
    EXPECT_LT(lowest, kind.minX + 0.1f * (kind.maxX - kind.minX));
    EXPECT_GT(highest, kind.maxX - 0.1f * (kind.maxX - kind.minX));
  }
}

TEST_F(BoosterSpawnerTest, AllKindsShareOneGenerationPointThatWrapsToFive) {
  AddSpawner(3);
  std::vector<float> offsets;
  for (const Kind& kind : Kinds()) {
    spawner->CallMethod(kind.method);
    offsets.push_back(spawner->LastSpawnPosition().z - kPlayerPosition.z);
  }
  spawner->InstantiateTimeBombPickUp();
  offsets.push_back(spawner->LastSpawnPosition().z - kPlayerPosition.z);
  // The first spawn is at 10 + 2 = 12, and each kind then moves the shared point on by 5, so the
  // sixth lands at 37.
  EXPECT_EQ(offsets, (std::vector<float>{12.0f, 17.0f, 22.0f, 27.0f, 32.0f, 37.0f}));

  // The spawn at 146 still lands at 156. The step after it would give 151, which wraps to 5, so
  // the next pickup comes at 15 and leaves 10.
  spawner->collectableGenerationPoint = 146;
  spawner->InstantiateBombPickUp();
  EXPECT_FLOAT_EQ(spawner->LastSpawnPosition().z, kPlayerPosition.z + 156.0f);
  EXPECT_EQ(spawner->collectableGenerationPoint, 5);
  spawner->InstantiateDiamondPickUp();
  EXPECT_FLOAT_EQ(spawner->LastSpawnPosition().z, kPlayerPosition.z + 15.0f);
  EXPECT_EQ(spawner->collectableGenerationPoint, 10);
}

TEST_F(BoosterSpawnerTest, AFullPoolYieldsNothingButTheTimerGoesOnAndTheOffsetStays) {
  AddSpawner(2);
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.method);
    for (const eng::Weak<eng::Entity>& pickup : spawner->*kind.pool) pickup->SetActive(true);
    // With any pending timer cleared, the later IsInvoking can only be true if the call itself set
    // the timer again, even though it found no free pickup.
    spawner->CancelInvoke(kind.method);
    spawner->CallMethod(kind.method);
    EXPECT_EQ(spawner->collectableGenerationPoint, 2);
    EXPECT_TRUE(spawner->IsInvoking(kind.method));
  }
  for (const eng::Weak<eng::Entity>& bomb : TimeBombs()) bomb->SetActive(true);
  spawner->InstantiateTimeBombPickUp();
  EXPECT_EQ(spawner->collectableGenerationPoint, 2);
  EXPECT_TRUE(spawner->IsInvoking(kTimeBombMethod));
}

TEST_F(BoosterSpawnerTest, ATimeBombComesFromThePoolItsDrawPicksWithItsXInMinusTwoToZero) {
  // 40 entries in each pool cover the case of all 40 draws picking the same one.
  AddSpawner(40);
  std::size_t needles = 0;
  std::size_t digits = 0;
  // Each round predicts the spawn from a copy of the engine's generator, so the real stream does
  // not advance. The order of draws is part of the check: pool first, then x. Swapping them in the
  // spawner would break the exact comparison of x.
  for (int i = 0; i < 40; ++i) {
    // The draw above 0.5 picks the needle bombs; the x follows from the same stream.
    eng::Random predicted = engine->random();
    const bool needle = predicted.Range(0.0f, 1.0f) > 0.5f;
    const float x = predicted.Range(-2.0f, 0.0f);

    spawner->InstantiateTimeBombPickUp();
    EXPECT_EQ(ActiveCount(spawner->allTimeBombPickUps), needles + (needle ? 1u : 0u));
    EXPECT_EQ(ActiveCount(spawner->allTimeBombPickUpsT2), digits + (needle ? 0u : 1u));
    (needle ? needles : digits) += 1;
    EXPECT_EQ(spawner->LastSpawnPosition().x, x);
  }
  EXPECT_GT(needles, 0u);
  EXPECT_GT(digits, 0u);
}

TEST_F(BoosterSpawnerTest, ATimeBombWithNoFreeEntryInItsDrawnPoolDoesNotBorrowFromTheOther) {
  AddSpawner(2);
  for (const eng::Weak<eng::Entity>& bomb : spawner->allTimeBombPickUps) bomb->SetActive(true);
  for (int i = 0; i < 20; ++i) {
    eng::Random predicted = engine->random();
    const bool needle = predicted.Range(0.0f, 1.0f) > 0.5f;
    const std::size_t digitsBefore = ActiveCount(spawner->allTimeBombPickUpsT2);
    const int pointBefore = spawner->collectableGenerationPoint;
    spawner->InstantiateTimeBombPickUp();
    // Only the draws for the full needle pool are checked: they must place nothing and leave the
    // offset where it was. The other draws may fill the digit pool in the meantime.
    if (needle) {
      EXPECT_EQ(ActiveCount(spawner->allTimeBombPickUpsT2), digitsBefore);
      EXPECT_EQ(spawner->collectableGenerationPoint, pointBefore);
    }
  }
}

TEST_F(BoosterSpawnerTest, ASpawnedTimeBombWaitsUnarmedWithACountOfTen) {
  // Eight entries in each pool, so all eight spawns succeed whichever way the draws fall.
  AddSpawner(8);
  for (int i = 0; i < 8; ++i) spawner->InstantiateTimeBombPickUp();
  // Collected before time is stepped, so a bomb that the spawner's own timers might add later is
  // not mixed in.
  const Pool placed = [&] {
    Pool active;
    for (eng::Entity* bomb : Active(TimeBombs())) active.emplace_back(bomb);
    return active;
  }();
  ASSERT_EQ(placed.size(), 8u);
  for (const eng::Weak<eng::Entity>& bomb : placed) {
    // Looked up by the shared TimeBomb type, so the same checks fit the bombs of both pools.
    const game::TimeBomb* timer = bomb->GetComponent<game::TimeBomb>();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->counter, 10);
    EXPECT_FALSE(timer->isCounting);
    EXPECT_FALSE(timer->IsInvoking("CountDown"));
  }
  // A countdown that was running would have lowered the count within these three seconds.
  StepSeconds(3.0);
  for (const eng::Weak<eng::Entity>& bomb : placed) {
    EXPECT_TRUE(bomb->activeSelf());
    EXPECT_EQ(bomb->GetComponent<game::TimeBomb>()->counter, 10);
  }
}

}  // namespace
