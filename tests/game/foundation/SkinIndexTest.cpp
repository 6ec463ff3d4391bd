/*
 * Checks how a stored skin number becomes a usable index: values inside 0..count-1 pass through,
 * others go to the nearest end with one diagnostic line. The clamp functions get their number
 * directly, while StoredBallSkinIndex reads it from the store first. Diagnostics() links the calls
 * to the captured log, which the tests compare by line count or exact text.
 */
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/foundation/SkinIndex.h"
#include "tests/game/foundation/PrefsFixture.h"

namespace {

using SkinIndexTest = testing_support::PrefsTest;

// Copies the texts on the Diagnostic channel in the order they were logged, so lines on other
// channels cannot upset the comparisons.
std::vector<std::string> Diagnostics() {
  std::vector<std::string> lines;
  for (const auto& entry : eng::Log::Captured()) {
    if (entry.channel == eng::Log::Channel::Diagnostic) lines.push_back(entry.text);
  }
  return lines;
}

TEST_F(SkinIndexTest, SkinIndicesInRangePassAndOthersClampToTheNearestEnd) {
  struct Case {
    int stored;
    int count;
    int expected;
  };
  const Case cases[] = {{0, 16, 0},   {7, 16, 7},       {15, 16, 15},      {-1, 16, 0}, {16, 16, 15},
                        {23, 16, 15}, {INT_MIN, 16, 0}, {INT_MAX, 16, 15}, {0, 1, 0},   {5, 1, 0}};
  // The out-of-range values in the table are all distinct: a repeated one would log nothing the
  // second time and fail the count of 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + " of " + std::to_string(c.count));
    eng::Log::ClearCaptured();
    EXPECT_EQ(game::ClampedBallSkinIndex(c.stored, c.count), c.expected);
    EXPECT_EQ(Diagnostics().size(), c.stored == c.expected ? 0u : 1u);
  }
}

TEST_F(SkinIndexTest, EachOutOfRangeSkinValueIsReportedOncePerKeyAndRun) {
  // Six calls give three lines, in order of first appearance: 23, -4, 24.
  for (int stored : {23, 23, -4, 23, -4, 24}) game::ClampedBallSkinIndex(stored, 16);
  game::ClampedChainSkinIndex(23, 8);
  game::ClampedChainSkinIndex(23, 8);
  EXPECT_EQ(Diagnostics(), (std::vector<std::string>{
                               "stored CURRENT_PLAYER_BALL_TEX 23 is out of range 0..15; using 15",
                               "stored CURRENT_PLAYER_BALL_TEX -4 is out of range 0..15; using 0",
                               "stored CURRENT_PLAYER_BALL_TEX 24 is out of range 0..15; using 15",
                               "stored CURRENT_PLAYER_CHAIN_TEX 23 is out of range 0..7; using 7",
                           }));
}

TEST_F(SkinIndexTest, StoredBallSkinIsReadFromTheStoreAndClamped) {
  EXPECT_EQ(game::StoredBallSkinIndex(16), 0);
  store->SetInt("CURRENT_PLAYER_BALL_TEX", 9);
  EXPECT_EQ(game::StoredBallSkinIndex(16), 9);
  store->SetInt("CURRENT_PLAYER_BALL_TEX", 23);
  EXPECT_EQ(game::StoredBallSkinIndex(16), 15);
}

TEST_F(SkinIndexTest, AnEmptySkinListIsASetUpFault) {
  // With a count of 0 there is no end to clamp to.
  EXPECT_THROW(game::ClampedBallSkinIndex(0, 0), std::invalid_argument);
}

}  // namespace
