/*
 * Runs one set of visibility checks against three pickup looks through a typed test suite. The
 * fixture builds a pickup with its type and width entities, gives the look pointers to them and
 * keeps the same pointers in its own lists. A test then calls SelectTypeAndWidth or a width
 * operation by name and reads the result back from the entities' active flags. Types and widths
 * are numbered from 1, while the lists are indexed from 0. Captured diagnostics show whether a
 * request was accepted silently or reported.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/pickups/Pick_Bomb.h"
#include "game/pickups/Power_Booster.h"
#include "game/pickups/Wave_Booster.h"
#include "tests/support/EngineFixture.h"

namespace {

constexpr int kWidths = 3;

// Each comparison adds 0 or 1. The count covers everything captured since the last ClearCaptured,
// so loops that expect exactly one entry per round must clear first.
int DiagnosticCount() {
  int count = 0;
  for (const eng::Log::Entry& entry : eng::Log::Captured()) count += entry.channel == eng::Log::Channel::Diagnostic;
  return count;
}

// A pickup entity as the scene builds it: one child per type, and below each type one child per width.
// Every variant starts shown, so a test sees what the look hides as well as what it shows.
template <class Look>
class LookTest : public testing_support::EngineTest {
 protected:
  // The base SetUp has to come first, because Build creates its entities in the scene it provides.
  void SetUp() override {
    EngineTest::SetUp();
    Build(Look::kTypes);
  }

  // A fresh pickup with `typeVariants` type entries (widths only for the look's own types).
  void Build(int typeVariants) {
    // A second call leaves the earlier pickup in the scene, but look, types and sizes then refer
    // only to the new one.
    eng::Entity& pickup = scene().CreateEntity("pickup");
    look = &pickup.AddComponent<Look>();
    types.clear();
    // There are kTypes width lists however many type entries are built, so ShownWidths accepts
    // only 1 to kTypes.
    sizes.assign(static_cast<std::size_t>(Look::kTypes), {});
    for (int t = 1; t <= typeVariants; ++t) {
      eng::Entity& type = scene().CreateEntity("type" + std::to_string(t), &pickup);
      types.push_back(&type);
      // The look's list and the test's own list are filled in the same order, so entry t - 1 is
      // type t in both.
      look->allTypes.push_back(&type);
      // An entry past kTypes has no list in sizes. Without this skip, the width loop would index
      // past the end.
      if (t > Look::kTypes) continue;
      for (int w = 1; w <= kWidths; ++w) {
        eng::Entity& width = scene().CreateEntity("width" + std::to_string(w), &type);
        sizes[static_cast<std::size_t>(t - 1)].push_back(&width);
        look->allSizes[static_cast<std::size_t>(t - 1)].push_back(&width);
      }
    }
  }

  // 1-based numbers of the shown entries of a list; 0 for none.
  static std::vector<int> Shown(const std::vector<eng::Entity*>& list) {
    std::vector<int> shown;
    for (std::size_t i = 0; i < list.size(); ++i) {
      // The entity's own flag is read, not its parent's, so a width can count as shown while its
      // type is hidden.
      if (list[i]->activeSelf()) shown.push_back(static_cast<int>(i) + 1);
    }
    return shown;
  }
  std::vector<int> ShownTypes() const { return Shown(types); }
  std::vector<int> ShownWidths(int type) const { return Shown(sizes[static_cast<std::size_t>(type - 1)]); }

  Look* look = nullptr;
  std::vector<eng::Entity*> types;
  std::vector<std::vector<eng::Entity*>> sizes;
};

using Looks = ::testing::Types<game::Power_Booster, game::Wave_Booster, game::Pick_Bomb>;
TYPED_TEST_SUITE(LookTest, Looks);

TYPED_TEST(LookTest, EachTypeAndWidthShowsThatVariantAlone) {
  for (int type = 1; type <= TypeParam::kTypes; ++type) {
    for (int width = 1; width <= kWidths; ++width) {
      SCOPED_TRACE("type " + std::to_string(type) + " width " + std::to_string(width));
      // Nothing is reset between pairs. Type 2 width 1 follows type 1 width 3, so the check on
      // types also proves that type 1 was hidden again.
      this->look->SelectTypeAndWidth(type, false, width);
      EXPECT_EQ(this->ShownTypes(), std::vector<int>{type});
      EXPECT_EQ(this->ShownWidths(type), std::vector<int>{width});
    }
  }
  // The log is not cleared inside the loops, so this covers every valid pair at once.
  EXPECT_EQ(DiagnosticCount(), 0);
}

TYPED_TEST(LookTest, ALaterSelectionReplacesAnEarlierOne) {
  this->look->SelectTypeAndWidth(2, false, 3);
  this->look->SelectTypeAndWidth(2, false, 1);
  EXPECT_EQ(this->ShownWidths(2), std::vector<int>{1});
  // All widths of type 4 are still shown from the build, so this selection has to hide 1 and 3 as
  // well as keep 2.
  this->look->SelectTypeAndWidth(4, false, 2);
  EXPECT_EQ(this->ShownTypes(), std::vector<int>{4});
  EXPECT_EQ(this->ShownWidths(4), std::vector<int>{2});
}

TYPED_TEST(LookTest, RandomTypeIgnoresTheGivenTypeAndDrawsEveryAllowedType) {
  std::set<int> drawn;
  for (int i = 0; i < 300; ++i) {
    // With 300 draws, missing one of five equally likely types is practically impossible. The
    // exact set below also fails if a type outside 1 to 5 is ever drawn.
    this->look->SelectTypeAndWidth(TypeParam::kTypes, true, 2);
    const std::vector<int> shown = this->ShownTypes();
    // This must stop the test on failure, because shown[0] is read next.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(this->ShownWidths(shown[0]), std::vector<int>{2});
    drawn.insert(shown[0]);
  }
  EXPECT_EQ(drawn, (std::set<int>{1, 2, 3, 4, 5}));
}

TYPED_TEST(LookTest, ATypeOutsideTheVariantsShowsNothingAndSaysSo) {
  for (int type : {0, -1, TypeParam::kTypes + 1}) {
    SCOPED_TRACE("type " + std::to_string(type));
    eng::Log::ClearCaptured();
    // A valid selection first sets a known state. The bad call then asks for width 2, so finding
    // width 1 still shown proves that it never reached the widths.
    this->look->SelectTypeAndWidth(1, false, 1);
    this->look->SelectTypeAndWidth(type, false, 2);
    EXPECT_TRUE(this->ShownTypes().empty());
    // The widths are left as they were.
    EXPECT_EQ(this->ShownWidths(1), std::vector<int>{1});
    EXPECT_EQ(DiagnosticCount(), 1);
  }
}

TYPED_TEST(LookTest, AWidthOutsideTheVariantsShowsTheTypeWithoutAWidthAndSaysSo) {
  for (int width : {0, kWidths + 1}) {
    SCOPED_TRACE("width " + std::to_string(width));
    eng::Log::ClearCaptured();
    this->look->SelectTypeAndWidth(3, false, 1);
    // The type is valid here, so it stays shown, but width 1 from the call before must be hidden
    // rather than kept as a fallback.
    this->look->SelectTypeAndWidth(3, false, width);
    EXPECT_EQ(this->ShownTypes(), std::vector<int>{3});
    EXPECT_TRUE(this->ShownWidths(3).empty());
    EXPECT_EQ(DiagnosticCount(), 1);
  }
}

TYPED_TEST(LookTest, AnExtraTypeVariantWearsTheWidthsOfTypeOne) {
  // The number kTypes + 1 is refused in the test above but accepted here, because the upper limit
  // follows the entries in allTypes and not kTypes.
  this->Build(TypeParam::kTypes + 1);
  const int extra = TypeParam::kTypes + 1;
  this->look->SelectTypeAndWidth(extra, false, 2);
  EXPECT_EQ(this->ShownTypes(), std::vector<int>{extra});
  EXPECT_EQ(this->ShownWidths(1), std::vector<int>{2});
  EXPECT_EQ(DiagnosticCount(), 0);
}

TYPED_TEST(LookTest, EachTypeOffersItsWidthOperationByName) {
  for (int type = 1; type <= TypeParam::kTypes; ++type) {
    SCOPED_TRACE("type " + std::to_string(type));
    // CallMethod reports whether the name was found. No type is selected beforehand, so the
    // operation must work on its own type's widths whichever types are shown.
    ASSERT_TRUE(this->look->CallMethod("SetWidthForType_" + std::to_string(type), 3));
    EXPECT_EQ(this->ShownWidths(type), std::vector<int>{3});
  }
  EXPECT_FALSE(this->look->CallMethod("SetWidthForType_" + std::to_string(TypeParam::kTypes + 1), 1));
  EXPECT_FALSE(this->look->CallMethod("SetWidthForType_0", 1));
}

using BombLookTest = LookTest<game::Pick_Bomb>;

TEST_F(BombLookTest, TheSixthTypeComesOnlyWhenAskedFor) {
  look->SelectTypeAndWidth(6, false, 3);
  EXPECT_EQ(ShownTypes(), std::vector<int>{6});
  EXPECT_EQ(ShownWidths(6), std::vector<int>{3});
  for (int i = 0; i < 300; ++i) {
    // The given 6 must be ignored once the random flag is set. If 6 could be drawn as often as the
    // others, 300 draws would almost surely hit it.
    look->SelectTypeAndWidth(6, true, 1);
    ASSERT_NE(ShownTypes(), std::vector<int>{6});
  }
}

// The fixture only supplies the scene here. The boosters are added bare, since the lookup by name
// has to fail before any variant matters.
TEST_F(BombLookTest, ABoosterHasNoSixthWidthOperation) {
  eng::Entity& booster = scene().CreateEntity("booster");
  EXPECT_FALSE(booster.AddComponent<game::Power_Booster>().CallMethod("SetWidthForType_6", 1));
  EXPECT_FALSE(booster.AddComponent<game::Wave_Booster>().CallMethod("SetWidthForType_6", 1));
}

}  // namespace
