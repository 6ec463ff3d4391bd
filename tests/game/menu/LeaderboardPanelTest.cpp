// The leaderboard screen as the menu opens it through the game-services client.
#include <gtest/gtest.h>

#include <limits>

#include "engine/platform/LeaderboardStore.h"
#include "engine/platform/Reachability.h"
#include "engine/ui/Text.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "game/menu/LeaderboardPanel.h"
#include "game/services/I_InternetConnect.h"
#include "tests/game/scenes/MenuSceneFixture.h"

namespace {

using game::LeaderboardPanel;

class LeaderboardPanelTest : public testing_support::MenuSceneTest {
 protected:
  // The base set-up runs first because the services are registered on the inherited engine. The
  // store lives in memory, so scores posted by one test do not reach the next.
  void SetUp() override {
    MenuSceneTest::SetUp();
    boards = eng::LeaderboardStore::OpenInMemory();
    engine->SetService<eng::LeaderboardStore>(boards);
    engine->SetService<eng::Reachability>(std::make_shared<eng::Reachability>(eng::NetworkMode::On));
  }
  // A missing or inactive entity, or one without a text, gives "<not shown>", which keeps it apart
  // from a visible row whose text is empty.
  std::string TextOf(const std::string& name) {
    eng::Entity* entity = engine->FindActiveEntity(name);
    eng::Text* text = entity ? entity->GetComponent<eng::Text>() : nullptr;
    return text ? text->text : "<not shown>";
  }
  // The connection is asserted before the click because the menu answers an offline request with
  // its no-internet notice instead. A failed assertion here leaves only this helper, not the
  // calling test.
  void OpenBoards() {
    OpenMainPanel();
    ASSERT_TRUE(game::I_InternetConnect::isInternetAvailable);
    ASSERT_TRUE(Click("leaderboardButton"));
    Step();
  }

  std::shared_ptr<eng::LeaderboardStore> boards;
};

TEST_F(LeaderboardPanelTest, TheRanksButtonShowsBothBoardsTopTenAndThePlayersBestWithItsRank) {
  // Rivals 5 to 12 score 5,000 to 12,000, so eight entries beat the player's 4,500 and the player
  // is ninth of 13. Rival 4 with 4,000 then takes row 10, and Rivals 1 to 3 fall off the list.
  for (int i = 1; i <= 12; ++i) boards->Post("flailrise_level_board", "Rival " + std::to_string(i), i * 1000);
  boards->Post("flailrise_level_board", "Player", 4500);
  boards->Post("flailrise_endless_board", "Player", 77);
  OpenBoards();
  EXPECT_TRUE(engine->FindActiveEntity("leaderboardPanel"));
  EXPECT_EQ(TextOf("levelTitle"), "LEVELS");
  EXPECT_EQ(TextOf("levelRow1Rank"), "1.");
  EXPECT_EQ(TextOf("levelRow1Name"), "Rival 12");
  EXPECT_EQ(TextOf("levelRow1Score"), "12,000");
  EXPECT_EQ(TextOf("levelRow9Name"), "Player");
  EXPECT_EQ(TextOf("levelRow10Name"), "Rival 4");
  EXPECT_EQ(TextOf("levelBest"), "Your best: 4,500   Rank 9 of 13");
  EXPECT_EQ(TextOf("endlessTitle"), "ENDLESS");
  EXPECT_EQ(TextOf("endlessRow1Name"), "Player");
  // A row past the last entry stays on screen with empty text rather than being hidden.
  EXPECT_EQ(TextOf("endlessRow2Name"), "");
  EXPECT_EQ(TextOf("endlessBest"), "Your best: 77   Rank 1 of 1");
  ASSERT_TRUE(Click("leaderboardCloseButton"));
  Step();
  EXPECT_FALSE(engine->FindActiveEntity("leaderboardPanel"));
}

TEST_F(LeaderboardPanelTest, EmptyBoardsSaySoAndTheOffersNoticeStaysAway) {
  OpenBoards();
  EXPECT_EQ(TextOf("levelRow1Name"), "No scores yet");
  EXPECT_EQ(TextOf("levelBest"), "Your best: no score yet");
  EXPECT_FALSE(engine->FindActiveEntity("gpg_notification"));
}

TEST_F(LeaderboardPanelTest, BackClosesTheScreenAndLeavesTheMenuWhereItWas) {
  OpenBoards();
  // The first press is used up by the leaderboard, so the menu panel does not change; only the
  // second reaches the menu and moves it from main to quit.
  PressBack();
  EXPECT_FALSE(engine->FindActiveEntity("leaderboardPanel"));
  EXPECT_EQ(Menu().currentActivePanel, game::Manager_Menu::kMainPanel);
  PressBack();
  EXPECT_EQ(Menu().currentActivePanel, game::Manager_Menu::kQuitPanel);
}

TEST(LeaderboardPanelTextTest, ScoresAreGroupedAndLongNamesShortened) {
  EXPECT_EQ(LeaderboardPanel::GroupedScore(0), "0");
  EXPECT_EQ(LeaderboardPanel::GroupedScore(999), "999");
  EXPECT_EQ(LeaderboardPanel::GroupedScore(1000), "1,000");
  EXPECT_EQ(LeaderboardPanel::GroupedScore(-1234567), "-1,234,567");
  // The smallest 64-bit value has no positive counterpart, so negating it before grouping the
  // digits would overflow.
  EXPECT_EQ(LeaderboardPanel::GroupedScore(std::numeric_limits<std::int64_t>::min()), "-9,223,372,036,854,775,808");
  EXPECT_EQ(LeaderboardPanel::ShownName("Ann"), "Ann");
  EXPECT_EQ(LeaderboardPanel::ShownName("Sixteen letters!"), "Sixteen letters!");
  // Sixteen characters fit unchanged; at seventeen the first 15 are kept and the ellipsis becomes
  // the sixteenth.
  EXPECT_EQ(LeaderboardPanel::ShownName("Seventeen letters"), "Seventeen lette\u2026");
  // Also 17 characters, each three bytes long in UTF-8: the limit counts characters, and a cut
  // must not split one.
  EXPECT_EQ(LeaderboardPanel::ShownName("炎の鎖炎の鎖炎の鎖炎の鎖炎の鎖炎の"), "炎の鎖炎の鎖炎の鎖炎の鎖炎の鎖\u2026");
  EXPECT_EQ(LeaderboardPanel::ShownName("two\nlines"), "twolines");
}

}  // namespace
