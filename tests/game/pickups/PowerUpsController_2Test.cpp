/*
 * Checks the ring of pickups kept around the player: first the static functions that map a point
 * number to an offset and to its successor, then the component in a running scene. The fixture
 * starts an endless game with a pool of four inactive collectables; a test calls AddRing, then
 * Step so that the start-up placement runs, and then reads positions. Placements share one cursor,
 * collectableGenerationPoint, so the point expected next depends on how many entries were placed
 * before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/Random.h"
#include "game/pickups/PowerUpsController_2.h"
#include "tests/game/pickups/SpawnerFixture.h"

namespace {

using game::PowerUpsController_2;
using spawner_test::Pool;

// A coordinate of a ring offset: fixed, or drawn from [-limit, limit].
struct Coordinate {
  // When this is set the coordinate must match it exactly and limit is ignored; when it is empty
  // the coordinate is random.
  std::optional<float> fixed;
  float limit = 0.0f;
};
Coordinate Fixed(float value) { return {value, 0.0f}; }
Coordinate Drawn(float limit) { return {std::nullopt, limit}; }

struct RingPoint {
  int point;
  Coordinate x;
  Coordinate z;
};

// Points 1 to 10 form the ring. The rows for 0, 11, -3 and 42 lie off it and expect the same
// offset as point 1, x 0 and z 10.
const std::vector<RingPoint>& RingTable() {
  static const std::vector<RingPoint> table = {
      {1, Fixed(0), Fixed(10)},  {2, Fixed(8), Drawn(5)},   {3, Fixed(10), Fixed(0)},  {4, Fixed(10), Drawn(5)},
      {5, Fixed(9), Fixed(-12)}, {6, Fixed(0), Fixed(-10)}, {7, Fixed(-10), Drawn(5)}, {8, Drawn(8), Fixed(-8)},
      {9, Drawn(8), Fixed(8)},   {10, Drawn(8), Fixed(12)}, {0, Fixed(0), Fixed(10)},  {11, Fixed(0), Fixed(10)},
      {-3, Fixed(0), Fixed(10)}, {42, Fixed(0), Fixed(10)},
  };
  return table;
}

void ExpectCoordinate(const char* axis, const std::vector<float>& values, const Coordinate& c) {
  SCOPED_TRACE(axis);
  // The extremes are enough: if both equal the fixed value, so does each sample between them. The
  // vector must not be empty, as both iterators are dereferenced.
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  if (c.fixed) {
    EXPECT_EQ(*low, *c.fixed);
    EXPECT_EQ(*high, *c.fixed);
    return;
  }
  // For a limit of 5, the samples must stay within -5 to 5 and also reach below -4 and above 4.
  EXPECT_GE(*low, -c.limit);
  EXPECT_LE(*high, c.limit);
  // Spread over the whole range, not stuck at one value.
  EXPECT_LT(*low, -0.8f * c.limit);
  EXPECT_GT(*high, 0.8f * c.limit);
}

TEST(PowerUpsController_2Ring, EachPointHasItsOffset) {
  // One generator with a constant seed serves the whole table, so a failure can be repeated.
  eng::Random random(7);
  for (const RingPoint& p : RingTable()) {
    SCOPED_TRACE(p.point);
    std::vector<float> xs;
    std::vector<float> zs;
    for (int i = 0; i < 300; ++i) {
      const glm::vec3 offset = PowerUpsController_2::OffsetOfPoint(p.point, random);
      EXPECT_EQ(offset.y, 0.0f);
      xs.push_back(offset.x);
      zs.push_back(offset.z);
    }
    ExpectCoordinate("x", xs, p.x);
    ExpectCoordinate("z", zs, p.z);
  }
}

TEST(PowerUpsController_2Ring, PointsAdvanceByOneAndWrapFromTenToOne) {
  for (int point = 1; point <= 9; ++point) EXPECT_EQ(PowerUpsController_2::NextPoint(point), point + 1);
  EXPECT_EQ(PowerUpsController_2::NextPoint(10), 1);
  // A point set out of range in the scene comes back onto the ring.
  EXPECT_EQ(PowerUpsController_2::NextPoint(0), 1);
  // Below 10 the step is a plain increment, so a negative point climbs back one at a time; from 10
  // upward it goes straight to 1.
  EXPECT_EQ(PowerUpsController_2::NextPoint(-4), -3);
  EXPECT_EQ(PowerUpsController_2::NextPoint(25), 1);
}

class PowerUpsController_2Test : public spawner_test::SpawnerTest {
 protected:
  // The base SetUp must come first: it creates the scene and resets the fake endless manager that
  // PlayEndless then registers.
  void SetUp() override {
    SpawnerTest::SetUp();
    PlayEndless();
    collectables = MakePool("collectable", 4);
  }

  // Sets the player and the pool before any frame runs, because the start-up placement in the
  // first Step needs both.
  PowerUpsController_2& AddRing() {
    ring = &scene().CreateEntity("ring").AddComponent<PowerUpsController_2>();
    ring->player = player;
    ring->allColletables = collectables;
    return *ring;
  }

  glm::vec3 At(std::size_t i) const { return collectables[i]->transform().position(); }

  Pool collectables;
  PowerUpsController_2* ring = nullptr;
};

TEST_F(PowerUpsController_2Test, AtTheStartEveryFreeCollectableTakesTheNextPointAroundThePlayer) {
  collectables[1]->SetActive(true);
  collectables[1]->transform().SetPosition({50.0f, 0.0f, 50.0f});
  AddRing();
  Step();

  EXPECT_EQ(ActiveCount(collectables), 4u);
  // The one already in play stays where it is and uses up no point.
  EXPECT_EQ(At(1), glm::vec3(50.0f, 0.0f, 50.0f));
  // Entries 0, 2 and 3 take points 1, 2 and 3. Only the z of point 2 is drawn, hence the range
  // check there, and the cursor ends at 4.
  EXPECT_EQ(At(0), kPlayerPosition + glm::vec3(0.0f, 0.0f, 10.0f));
  EXPECT_EQ(At(2).x, kPlayerPosition.x + 8.0f);
  EXPECT_EQ(At(2).y, kPlayerPosition.y);
  EXPECT_LE(std::abs(At(2).z - kPlayerPosition.z), 5.0f);
  EXPECT_EQ(At(3), kPlayerPosition + glm::vec3(10.0f, 0.0f, 0.0f));
  EXPECT_EQ(ring->LastSpawnPosition(), At(3));
  EXPECT_EQ(ring->collectableGenerationPoint, 4);
  EXPECT_TRUE(ring->IsInvoking("InstantiateCollectable"));
}

TEST_F(PowerUpsController_2Test, TheStartPlacesEvenWhenPlayIsNotRunning) {
  // Panel 0 stops the timed placement but not the one at the start, which fills the pool
  // regardless.
  endless.panel = 0;
  AddRing();
  Step();
  EXPECT_EQ(ActiveCount(collectables), 4u);
}

TEST_F(PowerUpsController_2Test, EveryFiveSecondsOneFreeCollectableReturnsToTheRing) {
  AddRing();
  Step();
  // Freed in the order 2, 0 so that the refill order 0, 2 shows a scan of the pool, not a queue of
  // released entries.
  collectables[2]->SetActive(false);
  collectables[0]->SetActive(false);
  player->transform().SetPosition({-4.0f, 0.0f, 60.0f});

  // The start used points 1 to 4. The extra 0.2 seconds keeps the spawn at 10 inside the window
  // even if it lands a frame late.
  const auto times = SpawnTimes({&collectables}, 10.2);
  ExpectTimes(times[0], {5.0, 10.0});
  // In pool order, at points 5 and 6.
  EXPECT_EQ(At(0), glm::vec3(-4.0f + 9.0f, 0.0f, 60.0f - 12.0f));
  EXPECT_EQ(At(2), glm::vec3(-4.0f, 0.0f, 60.0f - 10.0f));
  EXPECT_EQ(ring->collectableGenerationPoint, 7);
}

TEST_F(PowerUpsController_2Test, OffTheGamePlayPanelNothingIsPlacedButTheTimerGoesOn) {
  struct Case {
    bool registered;
    int panel;
  };
  for (const Case& c : {Case{true, 5}, Case{true, 6}, Case{false, 2}}) {
    SCOPED_TRACE(testing::Message() << "registered " << c.registered << " panel " << c.panel);
    // Rebuilds the scene for each case; the first TearDown closes the framework's own SetUp, and
    // the last SetUp is closed by the framework.
    TearDown();
    SetUp();
    AddRing();
    Step();
    collectables[3]->SetActive(false);
    endless.panel = c.panel;
    if (!c.registered) game::GameManagerSeam::SetEndless(nullptr);

    // Called directly instead of waiting five seconds. The cursor stays at 5, where the four
    // start-up placements left it, and the invoke must still be pending.
    ring->InstantiateCollectable();
    EXPECT_FALSE(collectables[3]->activeSelf());
    EXPECT_EQ(ring->collectableGenerationPoint, 5);
    EXPECT_TRUE(ring->IsInvoking("InstantiateCollectable"));
  }
}

TEST_F(PowerUpsController_2Test, AFullPoolKeepsThePointWhereItIs) {
  AddRing();
  Step();
  // All four entries are active after the start, so this call finds none free; it must not consume
  // a point, yet the timer continues.
  ring->InstantiateCollectable();
  EXPECT_EQ(ring->collectableGenerationPoint, 5);
  EXPECT_TRUE(ring->IsInvoking("InstantiateCollectable"));
}

TEST_F(PowerUpsController_2Test, TheLastPointLeadsBackToTheFirst) {
  ring = &AddRing();
  // Set before the first Step, so the start-up placement begins at point 10 and has to wrap on its
  // second entry.
  ring->collectableGenerationPoint = 10;
  Step();
  EXPECT_EQ(At(0).z, kPlayerPosition.z + 12.0f);
  EXPECT_LE(std::abs(At(0).x - kPlayerPosition.x), 8.0f);
  EXPECT_EQ(At(1), kPlayerPosition + glm::vec3(0.0f, 0.0f, 10.0f));
  // Points 10, 1, 2 and 3 were taken.
  EXPECT_EQ(ring->collectableGenerationPoint, 4);
}

}  // namespace
