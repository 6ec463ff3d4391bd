// The level-complete panel as the level scene builds it: the reward track with its box and bar, the won ball on
// its platform, the skin pop-up, the endless-mode note and the rating request.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/platform/Platform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/art/UiArt.h"
#include "game/foundation/BarFillManager.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "game/levels/ControlTutorialObjManagaer.h"
#include "game/levels/UserBallCollisionManager_Levels.h"
#include "game/services/I_InternetConnect.h"
#include "tests/game/scenes/LevelSceneFixture.h"

namespace {

using game::GamePlayManager_Levels;
using game::PrefKeys;
using game::Prefs;
using testing_support::LevelSceneTest;

// Reaches the level-complete panel without playing the level out, by asking the manager for it
// after half a second of play. The small readers below look entities up by name among the active
// ones, so a hidden piece and a missing one give the same answer.
class LevelSceneLevelEndTest : public LevelSceneTest {
 protected:
  void SetUp() override {
    LevelSceneTest::SetUp();
    // Offline by default; the rating tests further down switch this static flag back on.
    game::I_InternetConnect::isInternetAvailable = false;
  }

  // The level in play for a moment, then complete; each one starts a run afresh, as from the menu.
  void CompleteLevel(int level) {
    // These totals are static and outlive a scene load, so a test that completes several levels
    // would otherwise carry scores and kills from one to the next.
    GamePlayManager_Levels::accumulativeTimeBasedScore = 0;
    GamePlayManager_Levels::totalKills = 0;
    OpenLevel(level);
    Step(40);
    ASSERT_TRUE(Click("startButton"));
    Step(30);
    Manager().ShowLevelCompletePanel();
    Step();
    ASSERT_EQ(Manager().currentPanel, GamePlayManager_Levels::kLevelCompletePanel);
  }

  bool Shows(const char* name) { return engine->FindActiveEntity(name) != nullptr; }

  std::string TextOf(const char* name) {
    eng::Entity* entity = engine->FindActiveEntity(name);
    // The placeholder differs from an empty string, so a blank text field can be told from one
    // that is hidden or has no text component.
    eng::Text* text = entity ? entity->GetComponent<eng::Text>() : nullptr;
    return text ? text->text : "<not shown>";
  }

  eng::SpriteRef SpriteOf(const char* name) {
    eng::Entity* entity = engine->FindActiveEntity(name);
    eng::Image* image = entity ? entity->GetComponent<eng::Image>() : nullptr;
    return image ? image->sprite : nullptr;
  }

  // `at` throws for an index outside the manager's list, so a wrong ball number fails loudly.
  eng::SpriteRef Ball(std::size_t index) { return Manager().allDiscSprites.at(index); }
};

TEST_F(LevelSceneLevelEndTest, EveryPieceTheManagerDrivesIsThereAndHiddenUntilItsMoment) {
  OpenLevel(2);
  Step();
  GamePlayManager_Levels& m = Manager();
  // The table holds pointers to the manager's weak handles, so a failing entry can be named in the
  // trace. activeSelf is checked, not visibility: a piece switched on under a hidden panel would
  // still be wrong.
  const struct {
    const char* what;
    const eng::Weak<eng::Entity>* entity;
  } hidden[] = {{"endlessModeMessageObj", &m.endlessModeMessageObj},
                {"rewardAnimObjects", &m.rewardAnimObjects},
                {"noRewardObjs", &m.noRewardObjs},
                {"platformObj", &m.platformObj},
                {"getButton", &m.getButton},
                {"noThanksButton", &m.noThanksButton},
                {"skinPopUpObj", &m.skinPopUpObj},
                {"assignEffect", &m.assignEffect},
                {"ratePannel", &m.ratePannel},
                {"tutor_Lev_1", &m.tutor_Lev_1},
                {"cutChainHelpObjs", &m.cutChainHelpObjs},
                {"controlTutorialObj", &m.controlTutorialObj}};
  for (const auto& piece : hidden) {
    SCOPED_TRACE(piece.what);
    ASSERT_NE(piece.entity->Get(), nullptr);
    EXPECT_FALSE(piece.entity->Get()->activeSelf());
  }
  ASSERT_NE(m.nextButton.Get(), nullptr);
  EXPECT_TRUE(m.nextButton.Get()->activeSelf()) << "it shows whenever its panel does";
  EXPECT_NE(m.curentRewardDiscImage.Get(), nullptr);
  EXPECT_NE(m.popUpDiscImage.Get(), nullptr);
  EXPECT_NE(m.videoStatusTextField.Get(), nullptr);
  ASSERT_NE(m.mBarMang.Get(), nullptr);
  EXPECT_NE(m.mBarMang.Get()->barImage.Get(), nullptr);
  EXPECT_NE(m.mBarMang.Get()->fillPercentageText.Get(), nullptr);
  EXPECT_TRUE(m.mBarMang.Get()->barFillAudio);
  ASSERT_NE(m.boxAnim.Get(), nullptr);
  EXPECT_TRUE(m.boxAnim.Get()->controller.Problems().empty());

  auto* help = m.controlTutorialObj.Get()->GetComponent<game::ControlTutorialObjManagaer>();
  ASSERT_NE(help, nullptr);
  ASSERT_NE(help->touchObj.Get(), nullptr);
  ASSERT_NE(help->joystickObj.Get(), nullptr);
  // The help object's two hints must each be off themselves, so that showing their parent does not
  // reveal both at once.
  EXPECT_FALSE(help->touchObj.Get()->activeSelf());
  EXPECT_FALSE(help->joystickObj.Get()->activeSelf());

  eng::Entity* ball = engine->FindActiveEntity("playerBall");
  ASSERT_NE(ball, nullptr);
  auto* contact = ball->GetComponent<game::UserBallCollisionManager_Levels>();
  ASSERT_NE(contact->enemyFirstHitUIAnimObj.Get(), nullptr);
  EXPECT_FALSE(contact->enemyFirstHitUIAnimObj.Get()->activeSelf());
}

TEST_F(LevelSceneLevelEndTest, TheTrackCountsTheLevelsOfItsGroupTowardItsBall) {
  // Levels go in groups of five. Level 9 lies in the group 6 to 10 as its fourth, so 4 of 5 steps
  // give 80%; level 13 is third in 11 to 15, giving 60%. The ball index is not the group number:
  // the third group leads to ball 5.
  const struct {
    int level;
    std::size_t ball;
    int firstLevel;
    int played;
    const char* percent;
  } cases[] = {{2, 1, 1, 2, "40%"}, {9, 2, 6, 4, "80%"}, {13, 5, 11, 3, "60%"}};
  const game::UiArt& art = game::GetUiArt();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    CompleteLevel(c.level);
    // Leaves time for the bar and its percentage to reach their final value.
    Step(40);
    EXPECT_TRUE(Shows("rewardAnimObjects"));
    EXPECT_FALSE(Shows("noRewardObjs"));
    EXPECT_EQ(SpriteOf("trackBall"), Ball(c.ball));
    EXPECT_EQ(TextOf("fillPercentageText"), c.percent);
    for (int step = 1; step <= 5; ++step) {
      const std::string name = std::to_string(step);
      // For level 9 the labels run from 6 to 10, with steps 1 to 4 drawn as done and step 5 as
      // still to come.
      EXPECT_EQ(TextOf(("stepLevel" + name).c_str()), std::to_string(c.firstLevel + step - 1));
      EXPECT_EQ(SpriteOf(("step" + name).c_str()), step <= c.played ? art.trackStepDone : art.trackStep) << step;
    }
  }
}

TEST_F(LevelSceneLevelEndTest, TheGetButtonComesASecondAfterTheClosedBox) {
  CompleteLevel(2);
  EXPECT_EQ(Manager().boxAnim.Get()->CurrentStateName(), "closed");
  // CompleteLevel has already stepped one frame with the panel up, so this checks frame 56 and the
  // next check frame 66, on either side of one second at 60 frames.
  Step(55);
  EXPECT_FALSE(Shows("getButton"));
  Step(10);
  EXPECT_TRUE(Shows("getButton"));
  Step(120);
  EXPECT_TRUE(Shows("getButton")) << "it stays while the box rattles";
  EXPECT_TRUE(Shows("nextButton"));
}

TEST_F(LevelSceneLevelEndTest, TheFifthLevelOpensTheBoxAndNeverOffersTheVideo) {
  CompleteLevel(5);
  // Checked on each of 240 frames, because a button that appeared briefly and vanished would
  // escape a single check at the end.
  for (int frame = 0; frame < 4 * 60; ++frame) {
    ASSERT_FALSE(Shows("getButton")) << "frame " << frame;
    Step();
  }
  EXPECT_EQ(Manager().boxAnim.Get()->CurrentStateName(), "open");
  EXPECT_TRUE(Shows("platformObj"));
  EXPECT_EQ(SpriteOf("curentRewardDiscImage"), Ball(1));
  EXPECT_TRUE(Shows("useBallButton"));
  eng::Entity* lid = engine->FindActiveEntity("boxLid");
  ASSERT_NE(lid, nullptr);
  EXPECT_LE(lid->GetComponent<eng::Image>()->color.a, 0.01f) << "the lid has flown off";
  EXPECT_EQ(TextOf("fillPercentageText"), "100%");
}

TEST_F(LevelSceneLevelEndTest, UseThisBallPutsTheWonBallOnThePlayerAndThePopUpMakesWayForNext) {
  CompleteLevel(5);
  // Gives the box a second to open and the button to appear before it is tapped.
  Step(60);
  ASSERT_TRUE(Click("useBallButton"));
  Step();
  // The choice is stored as soon as the button is handled; the sprite on the player is checked
  // later, when the effect shows.
  EXPECT_EQ(Prefs::Get(PrefKeys::kCurrentPlayerBallTex), 1);
  EXPECT_TRUE(Shows("skinPopUpObj"));
  EXPECT_EQ(SpriteOf("popUpDiscImage"), Ball(1));
  Step(95);
  EXPECT_TRUE(Shows("assignEffect"));
  EXPECT_EQ(Manager().playerDiscRenderer.Get()->sprite, Ball(1));
  Step(100);
  EXPECT_FALSE(Shows("skinPopUpObj"));
  EXPECT_TRUE(Shows("nextButton"));
}

TEST_F(LevelSceneLevelEndTest, AnAlreadyWonBallShowsTheNoteInsteadOfTheTrack) {
  OpenLevel(2);
  Step();
  // Written after the first frame, when the first-run preferences are in place, and before
  // completion, when the manager decides what to show. The value 0 marks ball 1 as already won.
  // The 1 + 39 frames match the 40 that CompleteLevel waits.
  Prefs::Set(PrefKeys::BallLocked(1), 0);
  Step(39);
  ASSERT_TRUE(Click("startButton"));
  Step(30);
  Manager().ShowLevelCompletePanel();
  Step(70);
  EXPECT_TRUE(Shows("noRewardObjs"));
  EXPECT_FALSE(Shows("rewardAnimObjects"));
  EXPECT_FALSE(Shows("getButton"));
  EXPECT_EQ(TextOf("wonText"), "Ball already won \u2014 keep going!");
  EXPECT_EQ(SpriteOf("wonBall"), Ball(1));
}

TEST_F(LevelSceneLevelEndTest, GetNowOfflineSaysSoOnThePanel) {
  CompleteLevel(3);
  // The button takes about a second to come, as the test of its delay shows, so a tap before then
  // would find nothing.
  Step(70);
  ASSERT_TRUE(Click("getButton"));
  Step();
  EXPECT_EQ(TextOf("videoStatusTextField"), "No Internet connection");
  // The notice must be gone within 41 frames; an empty string here means the field still shows but
  // is blank.
  Step(40);
  EXPECT_EQ(TextOf("videoStatusTextField"), "");
}

// The builder leaves every panel showing until the manager starts; the next level must first be seen on
// its intro, never on the dark loading panel drawn over the others.
TEST_F(LevelSceneLevelEndTest, NextLevelIsFirstSeenOnItsIntroNotOnTheLoadingPanel) {
  CompleteLevel(2);
  ASSERT_TRUE(Click("nextButton"));
  // Manager() is fetched anew on each pass because the load replaces the scene's manager. The loop
  // stops on the very frame level 3 appears, and no further frame is stepped, as that could hide a
  // wrong first picture.
  for (int frame = 0; frame < 30 && Manager().currentLevel != 3; ++frame) Step();
  ASSERT_EQ(Manager().currentLevel, 3) << "the next level's scene never came";
  // This is the state the first picture of level 3 is drawn from.
  EXPECT_FALSE(Shows("loadingPanel"));
  EXPECT_FALSE(Shows("levelCompletePanel"));
  EXPECT_EQ(Manager().currentPanel, GamePlayManager_Levels::kIntroPanel);
  EXPECT_TRUE(Shows("introPanel"));
}

TEST_F(LevelSceneLevelEndTest, FirstCompletionOfLevelTenShowsTheEndlessNoteForASecond) {
  // The preference store starts empty for each test, so this counts as the first completion of
  // level 10.
  CompleteLevel(10);
  EXPECT_TRUE(Shows("endlessModeMessageObj"));
  Step(61);
  EXPECT_FALSE(Shows("endlessModeMessageObj"));
}

// Runs the same panel online, with a launcher that records what would be opened instead of opening
// it.
class LevelSceneRatingTest : public LevelSceneLevelEndTest {
 protected:
  void SetUp() override {
    LevelSceneLevelEndTest::SetUp();
    auto platform = std::make_shared<eng::Platform>();
    platform->SetLauncher([this](const std::vector<std::string>& argv) {
      // The last argument is taken as the address to open, and returning true reports a successful
      // launch.
      opened.push_back(argv.back());
      return true;
    });
    engine->SetService<eng::Platform>(platform);
    game::I_InternetConnect::isInternetAvailable = true;
  }
  std::vector<std::string> opened;
};

TEST_F(LevelSceneRatingTest, LaterClosesTheRequestAndLeavesTheStoreShut) {
  CompleteLevel(3);
  ASSERT_TRUE(Shows("ratePannel"));
  EXPECT_FALSE(Shows("laterButton")) << "the choices come with a star";
  // A star has to be tapped first, since the later button is not shown without one.
  ASSERT_TRUE(Click("starButton3"));
  ASSERT_TRUE(Click("laterButton"));
  Step();
  EXPECT_FALSE(Shows("ratePannel"));
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(Shows("nextButton"));
}

TEST_F(LevelSceneRatingTest, RateOpensTheStorePageAndClosesTheRequestHalfASecondLater) {
  CompleteLevel(3);
  ASSERT_TRUE(Click("starButton5"));
  ASSERT_TRUE(Click("rateButton"));
  ASSERT_EQ(opened.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(opened[0].rfind("https://", 0), 0u) << opened[0];
  // Half a second is 30 frames: the request must still be there at 20 and gone by 32.
  Step(20);
  EXPECT_TRUE(Shows("ratePannel"));
  Step(12);
  EXPECT_FALSE(Shows("ratePannel"));
  EXPECT_TRUE(eng::Log::CapturedContains("rate btn pressed"));
}

TEST_F(LevelSceneRatingTest, TheStarsTappedDecideBetweenTheMailAndTheStorePage) {
  CompleteLevel(3);
  EXPECT_FALSE(Shows("rateButton"));
  EXPECT_FALSE(Shows("feedbackButton"));
  // Three stars lead to the mail and five to the store. Going from five down to two brings the
  // mail back, so the latest tap decides, not the highest.
  ASSERT_TRUE(Click("starButton3"));
  EXPECT_TRUE(Shows("star3"));
  EXPECT_FALSE(Shows("star4"));
  EXPECT_TRUE(Shows("feedbackButton"));
  EXPECT_FALSE(Shows("rateButton"));
  ASSERT_TRUE(Click("starButton5"));
  EXPECT_TRUE(Shows("star5"));
  EXPECT_TRUE(Shows("rateButton"));
  EXPECT_FALSE(Shows("feedbackButton"));
  ASSERT_TRUE(Click("starButton2"));
  ASSERT_TRUE(Click("feedbackButton"));
  // Exactly one launch: changing the stars must open nothing by itself.
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0],
            "mailto:feedback@flailrise.example.org?subject=feedback&body=please%20type%20your%20message%20here");
  Step(32);
  EXPECT_FALSE(Shows("ratePannel"));
}

}  // namespace
