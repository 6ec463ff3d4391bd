// The level scene with the game's services: the unlock offer after level 30, the scores its manager posts and the
// rating panel's choices.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/LeaderboardStore.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Reachability.h"
#include "engine/ui/Text.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "game/menu/RateUS_Manager.h"
#include "game/menu/UnlockLevel_Manager.h"
#include "game/services/I_InternetConnect.h"
#include "game/services/PlayServices.h"
#include "game/services/RewardedVideoRouting.h"
#include "tests/game/scenes/LevelSceneFixture.h"

namespace {

using game::GamePlayManager_Levels;
using game::PrefKeys;
using game::Prefs;
using testing_support::LevelSceneTest;

// Adds score boards held in memory, a network reported as on and a platform whose launcher only
// records, so posts and opened pages can be read back without anything leaving the test.
class LevelSceneServicesTest : public LevelSceneTest {
 protected:
  void SetUp() override {
    LevelSceneTest::SetUp();
    boards = eng::LeaderboardStore::OpenInMemory();
    // The fixture keeps its own share of the store, so the tests can read the entries the game
    // posts through the engine's service.
    engine->SetService<eng::LeaderboardStore>(boards);
    engine->SetService<eng::Reachability>(std::make_shared<eng::Reachability>(eng::NetworkMode::On));
    auto platform = std::make_shared<eng::Platform>();
    platform->SetLauncher([this](const std::vector<std::string>& argv) {
      // Only the last argument of a launch is kept; returning true tells the caller that the
      // launch worked.
      opened.push_back(argv.back());
      return true;
    });
    engine->SetService<eng::Platform>(platform);
  }

  // The level in play for a moment, as from the menu, with the first-run values already written.
  void PlayLevel(int level) {
    // These are statics and outlast a scene, so without the reset a second level in one test would
    // start with the first one's totals.
    GamePlayManager_Levels::accumulativeTimeBasedScore = 0;
    GamePlayManager_Levels::totalKills = 0;
    OpenLevel(level);
    Step(40);
    ASSERT_TRUE(Click("startButton"));
    Step(30);
  }
  void CompleteLevel(int level) {
    PlayLevel(level);
    // Calls the manager directly, so no finish line has to be crossed to get here.
    Manager().ShowLevelCompletePanel();
    Step();
  }
  bool Shows(const char* name) { return engine->FindActiveEntity(name) != nullptr; }
  std::string TextOf(const char* name) {
    eng::Entity* entity = engine->FindActiveEntity(name);
    eng::Text* text = entity ? entity->GetComponent<eng::Text>() : nullptr;
    return text ? text->text : "<not shown>";
  }
  bool StepUntilLevel(int level) {
    for (int i = 0; i < 120; ++i) {
      Step();
      // The manager is fetched afresh each frame and tested before use, because the load replaces
      // the scene it belongs to. After 120 frames without the wanted level the answer is false.
      if (GamePlayManager_Levels* m = GamePlayManager_Levels::_Instance.get(); m && m->currentLevel == level) {
        return true;
      }
    }
    return false;
  }
  std::size_t LevelBoardEntries() const { return boards->EntryCount("flailrise_level_board"); }

  std::shared_ptr<eng::LeaderboardStore> boards;
  std::vector<std::string> opened;
};

// ---------------------------------------------------------------- the unlock offer

class UnlockOfferTest : public LevelSceneServicesTest {
 protected:
  // Level 30 complete with the later levels locked: the offer shows.
  void ReachTheOffer(int diamonds) {
    PlayLevel(30);
    // The stored values are written after PlayLevel, when the first-run values are already in
    // place and cannot replace them. For kUnlockLevel, 1 means the later levels are still locked
    // and 0 that they are open.
    Prefs::Set(PrefKeys::kCurrentLevel, 30);
    Prefs::Set(PrefKeys::kUnlockLevel, 1);
    Prefs::Set(PrefKeys::kTotalDiamonds, diamonds);
    Manager().ShowLevelCompletePanel();
    Step();
    ASSERT_EQ(Manager().currentPanel, GamePlayManager_Levels::kUnlockMoreLevelsPanel);
    ASSERT_TRUE(Shows("unlockMoreLevelPanel"));
  }
};

TEST_F(UnlockOfferTest, NineHundredNinetyNineDiamondsDoNotUnlock) {
  ReachTheOffer(999);
  ASSERT_TRUE(Click("unlockDiamondButton"));
  // As many frames as StepUntilLevel allows for a load, so a level change set off by the press
  // would show in the checks below.
  Step(120);
  EXPECT_EQ(TextOf("videostatusTextfield"), "Insufficient Diamonds!") << "it stays";
  EXPECT_EQ(Prefs::Get(PrefKeys::kTotalDiamonds), 999);
  EXPECT_EQ(Prefs::Get(PrefKeys::kUnlockLevel), 1);
  EXPECT_EQ(Prefs::Get(PrefKeys::kCurrentLevel), 30);
  EXPECT_EQ(Manager().currentLevel, 30);
}

TEST_F(UnlockOfferTest, AThousandDiamondsUnlockOnceLeaveNoneAndGoStraightOnToLevel31) {
  ReachTheOffer(1000);
  ASSERT_TRUE(Click("unlockDiamondButton"));
  EXPECT_EQ(TextOf("videostatusTextfield"), "Congratulations! Next Levels Unlocked.");
  // The second press and the video result both come after the unlock. Diamonds still at 0 and a
  // stored level of 31 rather than 32 show that neither applied it again.
  ASSERT_TRUE(Click("unlockDiamondButton")) << "a second press while the level loads";
  game::RewardedVideoRouting::Route(game::RewardedVideoRouting::kUnlockLevel, "Finished playing");
  EXPECT_EQ(Prefs::Get(PrefKeys::kTotalDiamonds), 0);
  EXPECT_EQ(Prefs::Get(PrefKeys::kUnlockLevel), 0);
  EXPECT_EQ(Prefs::Get(PrefKeys::kCurrentLevel), 31);
  EXPECT_EQ(game::Manager_Menu::_levelSelectedToPlay, 31);
  EXPECT_TRUE(StepUntilLevel(31));
}

TEST_F(UnlockOfferTest, TheVideosOutcomesReachTheOffer) {
  struct Case {
    const char* result;
    std::string shown;
    bool unlocks;
  };
  // The order matters: the first two results leave the offer up for the next one, while the last
  // unlocks and starts the move to level 31, so it has to come at the end.
  const Case cases[] = {
      {"Skipped", "Please watch full AD.", false},
      {"Failed", "AD failed to load.\nTry Again.", false},
      {"Finished playing", "Congratulations! Next Levels Unlocked.", true},
  };
  ReachTheOffer(40);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    ASSERT_TRUE(game::RewardedVideoRouting::Route(game::RewardedVideoRouting::kUnlockLevel, c.result));
    // No frame is stepped after Route, so the text and the stored flag must change within the call
    // itself.
    EXPECT_EQ(TextOf("videostatusTextfield"), c.shown);
    EXPECT_EQ(Prefs::Get(PrefKeys::kUnlockLevel), c.unlocks ? 0 : 1);
  }
  EXPECT_EQ(Prefs::Get(PrefKeys::kTotalDiamonds), 40) << "a video costs no diamonds";
  EXPECT_TRUE(StepUntilLevel(31));
}

// ---------------------------------------------------------------- score posts

TEST_F(LevelSceneServicesTest, ALevelGameOverPostsTheRunsTotalToTheLevelBoard) {
  PlayLevel(4);
  // Set after PlayLevel, which clears the kills.
  GamePlayManager_Levels::totalKills = 6;
  Manager().DisplayGameOverPanel();
  ASSERT_EQ(LevelBoardEntries(), 1u);
  // Keeps the comparison below from passing on two zeros.
  EXPECT_GT(Manager().totalScoreForCurrentLevel, 0);
  EXPECT_EQ(boards->Top("flailrise_level_board", 1)[0].score, Manager().totalScoreForCurrentLevel);
  EXPECT_EQ(boards->EntryCount("flailrise_endless_board"), 0u);
}

TEST_F(LevelSceneServicesTest, CompletingLevelTenPostsOnlyTheFirstTime) {
  // The boards last through both passes, so each compares with its own count from before. With the
  // stored endless mode at 0, completing level 10 adds one entry; at 1 it adds none.
  for (const int endlessMode : {0, 1}) {
    SCOPED_TRACE(endlessMode);
    const std::size_t before = LevelBoardEntries();
    PlayLevel(10);
    Prefs::Set(PrefKeys::kEndlessMode, endlessMode);
    Manager().ShowLevelCompletePanel();
    EXPECT_EQ(LevelBoardEntries(), before + (endlessMode == 0 ? 1u : 0u));
  }
}

// ---------------------------------------------------------------- rating without the internet

TEST_F(LevelSceneServicesTest, RatingWithoutTheInternetOpensNothingAndStillCloses) {
  CompleteLevel(3);
  ASSERT_TRUE(Shows("ratePannel"));
  // Set by hand because SetUp reports the network as on, and only once the panel is already
  // showing.
  game::I_InternetConnect::isInternetAvailable = false;
  ASSERT_TRUE(Click("starButton4"));
  ASSERT_TRUE(Click("rateButton"));
  // Just over half a second, by which time the panel must have closed even though no page was
  // opened.
  Step(31);
  EXPECT_FALSE(Shows("ratePannel"));
  EXPECT_TRUE(opened.empty());
}

}  // namespace
