/*
 * Drives the revive panel from its opening to each way out: the count running down, a revive paid
 * with diamonds, a payment refused and the offer declined. OpenRevivePanel brings level 2 into
 * play and asks the manager for the panel directly, so no health has to be lost first. The tests
 * then compare the current panel with the shown texts, the stored diamonds and the captured log.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "game/services/ReviveManager.h"
#include "tests/game/scenes/LevelSceneFixture.h"

namespace {

using game::GamePlayManager_Levels;
using testing_support::LevelSceneTest;

class LevelSceneReviveTest : public LevelSceneTest {
 protected:
  // Level 2 in play, then out of health.
  void OpenRevivePanel() {
    OpenLevel(2);
    Step(40);
    ASSERT_TRUE(Click("startButton"));
    Step(30);
    Manager().ShowRevivePanel();
    Step();
    ASSERT_EQ(Manager().currentPanel, GamePlayManager_Levels::kRevivePanel);
  }

  // The marker keeps a missing text apart from one that is on screen but empty.
  std::string Shown(const char* name) {
    eng::Entity* entity = engine->FindActiveEntity(name);
    eng::Text* text = entity ? entity->GetComponent<eng::Text>() : nullptr;
    return text ? text->text : "<not shown>";
  }

  static int GiveUps() {
    int n = 0;
    // Counts entries whose whole text is "dgop", so giving up twice would show as 2.
    for (const auto& entry : eng::Log::Captured()) n += entry.text == "dgop" ? 1 : 0;
    return n;
  }
};

TEST_F(LevelSceneReviveTest, NoOfferRunsBeforeThePanelShows) {
  OpenLevel(2);
  // Seven seconds outlast the five of the offer, so a count that had begun with the scene would
  // have ended by now.
  Step(7 * 60);
  EXPECT_EQ(GiveUps(), 0);
  EXPECT_EQ(Manager().currentPanel, GamePlayManager_Levels::kIntroPanel);
}

TEST_F(LevelSceneReviveTest, UnansweredOfferCountsDownToTheGameOver) {
  OpenRevivePanel();
  EXPECT_EQ(Shown("counterTextField"), "5");
  EXPECT_EQ(game::ReviveManager::Instance->entity().name(), "revivePanel");
  // Three seconds take the counter from 5 to 2, and the next two use up the rest.
  Step(3 * 60);
  EXPECT_EQ(Shown("counterTextField"), "2");
  Step(2 * 60);
  EXPECT_EQ(Manager().currentPanel, GamePlayManager_Levels::kGameOverPanel);
  EXPECT_EQ(GiveUps(), 1);
}

struct ButtonCase {
  const char* name;
  const char* button;
  int diamonds;
  int panel;
  int diamondsLeft;
  const char* message;
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of its
// raw bytes.
void PrintTo(const ButtonCase& c, std::ostream* out) { *out << c.name; }

class LevelSceneReviveButtonTest : public LevelSceneReviveTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(LevelSceneReviveButtonTest, LeadsBackToPlayOrToTheGameOver) {
  const ButtonCase& c = GetParam();
  OpenRevivePanel();
  // Written after the panel has opened, so the result depends on what the press itself finds in
  // store.
  game::Prefs::Set(game::PrefKeys::kTotalDiamonds, c.diamonds);
  ASSERT_TRUE(Click(c.button));
  Step(2);
  EXPECT_EQ(Manager().currentPanel, c.panel);
  EXPECT_EQ(game::Prefs::Get(game::PrefKeys::kTotalDiamonds), c.diamondsLeft);
  EXPECT_EQ(Shown("videoStatusTextField"), c.message);
}

// The cases fix the price at 20: 25 diamonds leave 5 and play goes on, while 19 are one short,
// stay untouched and keep the panel up. The names become part of the test names, so they may hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    RevivePanel, LevelSceneReviveButtonTest,
    ::testing::Values(
        ButtonCase{"DiamondsRevive", "diamondButton", 25, GamePlayManager_Levels::kGamePlayPanel, 5, "<not shown>"},
        ButtonCase{"TooFewDiamonds", "diamondButton", 19, GamePlayManager_Levels::kRevivePanel, 19,
                   "Insufficient Diamonds!"},
        ButtonCase{"NoThanks", "giveUpButton", 25, GamePlayManager_Levels::kGameOverPanel, 25, "<not shown>"}),
    [](const ::testing::TestParamInfo<ButtonCase>& testCase) { return std::string(testCase.param.name); });

}  // namespace
