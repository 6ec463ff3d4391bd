/*
 * Checks which variant child of a shield pickup is visible after SelectType. The fixture gives the
 * pickup one child per type, and Shown reads the active children back as type numbers, so each
 * test compares the visible set with the type it asked for.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/pickups/Shield_Booster.h"
#include "tests/support/EngineFixture.h"

namespace {

class Shield_BoosterTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::Entity& pickup = scene().CreateEntity("shield");
    shield = &pickup.AddComponent<game::Shield_Booster>();
    // Type numbers start at 1 while the vectors start at 0, so type 1 is allTypes[0]; Shown adds
    // the 1 back.
    for (int t = 1; t <= game::Shield_Booster::kTypes; ++t) {
      types.push_back(&scene().CreateEntity("type" + std::to_string(t), &pickup));
      shield->allTypes.push_back(types.back());
    }
  }

  std::vector<int> Shown() const {
    std::vector<int> shown;
    for (std::size_t i = 0; i < types.size(); ++i) {
      if (types[i]->activeSelf()) shown.push_back(static_cast<int>(i) + 1);
    }
    return shown;
  }

  game::Shield_Booster* shield = nullptr;
  std::vector<eng::Entity*> types;
};

TEST_F(Shield_BoosterTest, EachTypeShowsItsVariantAlone) {
  for (int type = 1; type <= 3; ++type) {
    shield->SelectType(type, false);
    EXPECT_EQ(Shown(), std::vector<int>{type}) << type;
  }
}

TEST_F(Shield_BoosterTest, ARandomTypeIsOneOfTheThree) {
  std::set<int> drawn;
  for (int i = 0; i < 200; ++i) {
    shield->SelectType(1, true);
    // Exactly one variant must be visible before the first element is read, since indexing an
    // empty vector is undefined.
    ASSERT_EQ(Shown().size(), 1u);
    drawn.insert(Shown()[0]);
  }
  EXPECT_EQ(drawn, (std::set<int>{1, 2, 3}));
}

TEST_F(Shield_BoosterTest, ATypeOutsideTheVariantsShowsNothingAndSaysSo) {
  for (int type : {0, 4}) {
    eng::Log::ClearCaptured();
    // A valid type is shown first, so an empty result proves that the bad type hid it. The single
    // captured entry also shows that the valid call logged nothing.
    shield->SelectType(2, false);
    shield->SelectType(type, false);
    EXPECT_TRUE(Shown().empty()) << type;
    ASSERT_EQ(eng::Log::Captured().size(), 1u);
    EXPECT_EQ(eng::Log::Captured()[0].channel, eng::Log::Channel::Diagnostic);
  }
}

}  // namespace
