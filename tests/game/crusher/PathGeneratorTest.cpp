/*
 * Checks how a fixed set of nine tiles is laid out again around the player to make an endless
 * floor. Entering a tile's boundary makes that tile the centre, moves the others around it and
 * starts a wait of half a second in which other boundaries do not count. The tests move the
 * player, step past that wait and compare tile positions. The last test covers the separate object
 * that switches the boundary volumes on again.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/crusher/PathGenerator.h"
#include "game/crusher/PathTriggersState.h"
#include "game/levels/Boundary.h"
#include "tests/game/foundation/FoundationFixture.h"

namespace {

using testing_support::VecNear;

// Nine tiles 30 units apart in a 3 × 3 block centred on tile 5, each with its boundary volume, and the generator
// on the player's entity.
class PathGeneratorTest : public testing_support::FoundationTest {
 protected:
  void SetUp() override {
    FoundationTest::SetUp();
    engine->AddSystem(std::make_unique<eng::PhysicsWorld>());
    for (int n = 1; n <= 9; ++n) {
      eng::Entity& tile = Make("pathGroup" + std::to_string(n));
      const int row = (n - 1) / 3;
      const int column = (n - 1) % 3;
      // Tile 1 lands at (-30, 0, 30), tile 5 at the origin and tile 9 at (30, 0, -30): numbers run
      // left to right, then down the screen.
      tile.transform().SetPosition({30.0f * static_cast<float>(column - 1), 0.0f, 30.0f * static_cast<float>(1 - row)});
      eng::Entity& boundary = Make("boundary", &tile);
      boundary.SetTag("path" + std::to_string(n) + "_boundary");
      // One unit narrower than the spacing, so neighbouring volumes do not touch and the small
      // player volume can stand in one alone.
      boundary.AddComponent<eng::BoxCollider>(glm::vec3(29.0f, 10.0f, 29.0f));
      tiles[static_cast<std::size_t>(n - 1)] = &tile;
    }
    player = &Make("player");
    auto& volume = player->AddComponent<eng::BoxCollider>(glm::vec3(0.5f));
    path = &player->AddComponent<game::PathGenerator>();
    path->mCollider = &volume;
    for (int n = 0; n < 9; ++n) path->pathGroups[static_cast<std::size_t>(n)] = *tiles[static_cast<std::size_t>(n)];
    // Lets the generator start with its collider and tiles already assigned.
    Step();
  }

  glm::vec3 At(int tile) const { return tiles[static_cast<std::size_t>(tile - 1)]->transform().position(); }
  void MoveTo(glm::vec3 where) {
    player->transform().SetPosition(where);
    Step();
  }
  // Moves there and stays past a wait, so the generator has seen the tile it is in.
  void GoTo(glm::vec3 where) {
    MoveTo(where);
    // The wait lasts 30 frames, so 32 more leave the generator ready for the next boundary.
    Step(32);
  }

  // Every tile's place relative to the centre tile, with the centre tile's number.
  std::set<std::pair<int, int>> BlockAround(int centre) const {
    std::set<std::pair<int, int>> cells;
    for (int n = 1; n <= 9; ++n) {
      const glm::vec3 d = (At(n) - At(centre)) / 30.0f;
      // Offsets become whole tile steps, and rounding hides small float errors. Two tiles on one
      // spot give the same pair, which the set keeps once, so an overlap shows as a size below 9.
      cells.insert({static_cast<int>(std::lround(d.x)), static_cast<int>(std::lround(d.z))});
    }
    return cells;
  }

  std::array<eng::Entity*, 9> tiles{};
  eng::Entity* player = nullptr;
  game::PathGenerator* path = nullptr;
};

TEST_F(PathGeneratorTest, EnteringATileMakesItTheCentreAndLaysTheOthersAroundItInNumberOrder) {
  GoTo({0.0f, 0.0f, 0.0f});  // into tile 5
  ASSERT_EQ(path->currentPath, 5);
  EXPECT_EQ(BlockAround(5).size(), 9u) << "no gap, no overlap";
  // A copy taken before the move, so that a shift of tile 2 itself would be noticed.
  const glm::vec3 centre = At(2);
  GoTo(centre);  // ahead, into tile 2
  EXPECT_EQ(path->currentPath, 2);
  EXPECT_TRUE(VecNear(At(2), centre)) << "the new centre stays where it is";
  // In number order: 1, 3, 4 ahead; 5 left, 6 right; 7, 8, 9 behind.
  EXPECT_TRUE(VecNear(At(1), centre + glm::vec3(-30, 0, 30)));
  EXPECT_TRUE(VecNear(At(3), centre + glm::vec3(0, 0, 30)));
  EXPECT_TRUE(VecNear(At(4), centre + glm::vec3(30, 0, 30)));
  EXPECT_TRUE(VecNear(At(5), centre + glm::vec3(-30, 0, 0)));
  EXPECT_TRUE(VecNear(At(6), centre + glm::vec3(30, 0, 0)));
  EXPECT_TRUE(VecNear(At(7), centre + glm::vec3(-30, 0, -30)));
  EXPECT_TRUE(VecNear(At(8), centre + glm::vec3(0, 0, -30)));
  EXPECT_TRUE(VecNear(At(9), centre + glm::vec3(30, 0, -30)));
  EXPECT_EQ(BlockAround(2).size(), 9u) << "the block re-centred without a gap";
}

TEST_F(PathGeneratorTest, ASecondBoundaryWithinHalfASecondIsIgnored) {
  MoveTo({0.0f, 0.0f, 0.0f});
  ASSERT_EQ(path->currentPath, 5);
  EXPECT_TRUE(path->waiting());
  MoveTo(At(2));
  EXPECT_EQ(path->currentPath, 5);
  // The player does not move again here: the tile is picked up from where it stands when the wait
  // runs out.
  Step(31);
  EXPECT_EQ(path->currentPath, 2) << "once the wait is over the tile it is in counts";
}

TEST_F(PathGeneratorTest, ReEnteringTheLastCentreLeavesEveryTileWhereItIs) {
  GoTo({0.0f, 0.0f, 0.0f});
  std::array<glm::vec3, 9> before{};
  for (int n = 1; n <= 9; ++n) before[static_cast<std::size_t>(n - 1)] = At(n);
  // The outer volumes end at 30 + 14.5 = 44.5, so at 100 the player has left them and the next
  // move is a real entry.
  GoTo({100.0f, 0.0f, 100.0f});  // out of every tile
  GoTo({1.0f, 0.0f, 1.0f});
  EXPECT_EQ(path->currentPath, 5);
  for (int n = 1; n <= 9; ++n) EXPECT_TRUE(VecNear(At(n), before[static_cast<std::size_t>(n - 1)])) << n;
}

TEST_F(PathGeneratorTest, OnlyTheNineBoundaryTagsAreTiles) {
  EXPECT_EQ(game::PathGenerator::TileOfBoundaryTag("path1_boundary"), 1);
  EXPECT_EQ(game::PathGenerator::TileOfBoundaryTag("path9_boundary"), 9);
  // Near misses give 0, which is free to mean "no tile" because the numbers start at 1.
  for (const char* other : {"path0_boundary", "path10_boundary", "pathX_boundary", "path1_bound", "npc_chain", ""}) {
    EXPECT_EQ(game::PathGenerator::TileOfBoundaryTag(other), 0) << other;
  }
}

TEST_F(PathGeneratorTest, ASwitchedOffBoundaryReArmsEveryBoundaryHalfASecondLater) {
  eng::Entity& holder = Make("pathTriggers");
  auto& state = holder.AddComponent<game::PathTriggersState>();
  std::vector<eng::Entity*> boundaries;
  for (eng::Entity* tile : tiles) {
    // The boundary is the one child SetUp gave the tile, so front() finds it.
    eng::Entity* boundary = tile->children().front();
    boundary->AddComponent<game::Boundary>().mPathTriggerer = eng::Weak<eng::Component>(&state);
    state.allPathTriggers.emplace_back(*boundary);
    boundaries.push_back(boundary);
  }
  boundaries[0]->SetActive(false);
  boundaries[3]->SetActive(false);
  // 29 frames are just short of half a second and the two after them pass it. Both switched-off
  // boundaries are back by then, and the other seven are still on.
  Step(29);
  EXPECT_FALSE(boundaries[0]->activeSelf());
  Step(2);
  for (eng::Entity* boundary : boundaries) EXPECT_TRUE(boundary->activeSelf());
}

}  // namespace
