/*
 * Checks that the three revive managers behave alike yet stay separate. A table of twins supplies
 * a panel builder, an instance getter and an endings counter for each class, so one loop can drive
 * them. Showing a panel claims the class's Instance and calling point; video results then come in
 * through RewardedVideoRouting, and the ending goes out to that mode's game manager.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/levels/GamePlayManager_Levels.h"
#include "game/services/ReviveManager.h"
#include "game/services/ReviveManagerBoss.h"
#include "game/services/ReviveManagerEndless.h"
#include "tests/game/services/ReviveFixture.h"

namespace {

using game::RewardedVideoRouting;
using revive_test::PanelParts;

// What tells the three revive offers apart: the calling point their videos come back by, and the game
// manager they end with.
class ReviveManagerTest : public revive_test::ReviveTest {
 protected:
  struct Twin {
    const char* name;
    int callingPoint;
    std::function<PanelParts()> build;
    std::function<game::ReviveOffer*()> instance;
    revive_test::Endings* endings;  // null: the level manager, read by its panel
  };

  // The lambdas and the endings pointers refer to this fixture, so the table must not outlive the
  // running test.
  std::vector<Twin> Twins() {
    return {
        {"ReviveManager", 0, [this] { return Build<game::ReviveManager>(); },
         [] { return game::ReviveManager::Instance.get(); }, nullptr},
        {"ReviveManagerEndless", 1, [this] { return Build<game::ReviveManagerEndless>(); },
         [] { return game::ReviveManagerEndless::Instance.get(); }, &endless.endings},
        {"ReviveManagerBoss", 5, [this] { return Build<game::ReviveManagerBoss>(); },
         [] { return game::ReviveManagerBoss::Instance.get(); }, &boss.endings},
    };
  }
};

TEST_F(ReviveManagerTest, EachTwinTakesItsInstanceAndItsCallingPointWhenFirstShown) {
  for (const Twin& twin : Twins()) {
    SCOPED_TRACE(twin.name);
    PanelParts p = twin.build();
    // Building the panel registers nothing; the claim is made by Show.
    EXPECT_FALSE(RewardedVideoRouting::HasLiveHandler(twin.callingPoint));
    Show(p);
    EXPECT_EQ(twin.instance(), p.offer);
    EXPECT_EQ(p.offer->ClassName(), twin.name);
    ASSERT_TRUE(RewardedVideoRouting::Route(twin.callingPoint, "Finished playing"));
    EXPECT_TRUE(p.resume->activeSelf());
    EXPECT_EQ(p.status->text, "You have been rewarded with one life.");
  }
  // The table uses points 0, 1 and 5, so 2 and 3 must still be free after all three twins have
  // been shown.
  EXPECT_FALSE(RewardedVideoRouting::HasLiveHandler(2));
  EXPECT_FALSE(RewardedVideoRouting::HasLiveHandler(3));
}

TEST_F(ReviveManagerTest, ALaterOfferLeavesTheInstanceAndTheResultsToTheLiveOne) {
  PanelParts first = Build<game::ReviveManagerBoss>("first");
  PanelParts second = Build<game::ReviveManagerBoss>("second");
  Show(first);
  Show(second);
  EXPECT_EQ(game::ReviveManagerBoss::Instance.get(), first.offer);
  RewardedVideoRouting::Route(RewardedVideoRouting::kReviveBoss, "Finished playing");
  EXPECT_TRUE(first.resume->activeSelf());
  EXPECT_FALSE(second.resume->activeSelf());

  // Destruction is checked after a frame. The second panel does not inherit the freed place
  // although it is still shown; the third gets it on being shown.
  first.panel->Destroy();
  Step();
  EXPECT_FALSE(game::ReviveManagerBoss::Instance);
  EXPECT_FALSE(RewardedVideoRouting::HasLiveHandler(RewardedVideoRouting::kReviveBoss));
  PanelParts third = Build<game::ReviveManagerBoss>("third");
  Show(third);
  EXPECT_EQ(game::ReviveManagerBoss::Instance.get(), third.offer);
  EXPECT_TRUE(RewardedVideoRouting::HasLiveHandler(RewardedVideoRouting::kReviveBoss));
}

TEST_F(ReviveManagerTest, EndlessAndBossTwinsEndThroughTheirOwnGameManager) {
  for (const Twin& twin : Twins()) {
    if (!twin.endings) continue;
    SCOPED_TRACE(twin.name);
    // Both counters start at zero for each twin, so the sum of 1 below, with this twin's own count
    // at 1, proves the other stayed at 0.
    boss.endings = endless.endings = {};
    PanelParts giveUp = twin.build();
    Show(giveUp);
    giveUp.offer->OnGiveUp();
    PanelParts revive = twin.build();
    Show(revive);
    revive.offer->OnSuccesfullRevival();
    EXPECT_EQ(twin.endings->gameOvers, 1);
    EXPECT_EQ(twin.endings->revivals, 1);
    EXPECT_EQ(boss.endings.gameOvers + endless.endings.gameOvers, 1) << "the other mode's manager is left alone";
  }
}

TEST_F(ReviveManagerTest, LevelTwinEndsThroughTheLevelGameManager) {
  game::GamePlayManager_Levels& manager = PublishIdleLevelManager();
  PanelParts p = Build<game::ReviveManager>();
  Show(p);
  // One frame past five seconds lets the count run out without any call to OnGiveUp.
  Step(5 * kSecond + 1);
  EXPECT_EQ(manager.currentPanel, game::GamePlayManager_Levels::kGameOverPanel);
  EXPECT_EQ(boss.endings.gameOvers + endless.endings.gameOvers, 0);
  p.offer->OnSuccesfullRevival();
  EXPECT_EQ(manager.currentPanel, game::GamePlayManager_Levels::kGamePlayPanel);
}

}  // namespace
