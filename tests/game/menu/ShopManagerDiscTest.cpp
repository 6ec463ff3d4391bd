/*
 * Drives the disc shop through its stored preferences and checks the chosen ball, the selection
 * frame, the lock covers, the diamond count and the video reward. A reward has two halves:
 * ShowRewardedAD keeps the number of the pressed button, and a later result word decides whether
 * that button's ball is unlocked. The word comes through the ad manager, through
 * RewardedVideoRouting or by a direct call, depending on how much of the road a test covers. Time
 * moves only when a test steps it, which makes the notices and the spin exact.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/app/StateDump.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/menu/ShopManagerDisc.h"
#include "tests/game/menu/ShopFixture.h"
#include "tests/support/GlmExpect.h"

namespace {

using game::PrefKeys;
using game::Prefs;
using game::RewardedVideoRouting;
using game::ShopManagerDisc;
using shop_test::BallLocked;
using shop_test::DiscGrid;
using shop_test::StoredBall;

::testing::AssertionResult Near(glm::vec2 actual, glm::vec2 expected) {
  // The z of 0 on both sides lets the vec3 comparison serve for screen positions.
  return testing_support::VecNear(glm::vec3(actual, 0.0f), glm::vec3(expected, 0.0f));
}

class ShopManagerDiscTest : public shop_test::ShopTest {
 protected:
  // Whatever is stored before this call is what the shop finds on activation, so starting
  // preferences have to be set first.
  DiscGrid Shown() {
    DiscGrid g = shop_test::BuildDiscGrid(scene());
    g.holder->SetActive(true);
    return g;
  }
  static glm::vec2 FrameAt(const DiscGrid& g) { return g.frame->anchoredPosition; }
  static int StoredCallingPoint() { return Prefs::Get(PrefKeys::kRewardedAdCallingPoint); }
};

TEST_F(ShopManagerDiscTest, TheFrameGoesToTheChosenBallsPlaceAndAnyOtherValueToBallZeros) {
  // Balls fill four columns 250 apart from x -375 and four rows 300 apart down from y 450. Ball 5
  // is in row 1, column 1: -375 + 250 = -125 and 450 - 300 = 150. The values 16, -1 and 999 have
  // no place and fall back to ball 0's.
  const struct {
    int chosen;
    glm::vec2 frame;
  } cases[] = {
      {5, {-125.0f, 150.0f}},   {15, {375.0f, -450.0f}}, {0, {-375.0f, 450.0f}},  {3, {375.0f, 450.0f}},
      {12, {-375.0f, -450.0f}}, {16, {-375.0f, 450.0f}}, {-1, {-375.0f, 450.0f}}, {999, {-375.0f, 450.0f}},
  };
  DiscGrid g = Shown();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    // Out of the last place, so a frame left where it was would show.
    g.frame->anchoredPosition = {1.0f, 1.0f};
    Prefs::Set(PrefKeys::kCurrentPlayerBallTex, c.chosen);
    g.disc->SetSelecctorImagePosition();
    EXPECT_TRUE(Near(FrameAt(g), c.frame));
    EXPECT_TRUE(Near(g.disc->selectorPosition, c.frame));
  }
}

TEST_F(ShopManagerDiscTest, SelectingABallStoresItAndMovesTheFrameWithoutLookingAtItsLock) {
  DiscGrid g = Shown();
  ASSERT_TRUE(BallLocked(5));
  g.disc->SelectDisc(5);
  EXPECT_EQ(StoredBall(), 5) << "keeping a locked ball from being pressed is the cover's job";
  EXPECT_TRUE(Near(FrameAt(g), glm::vec2(-125.0f, 150.0f)));
  g.disc->SelectDisc(15);
  EXPECT_EQ(StoredBall(), 15);
  EXPECT_TRUE(Near(FrameAt(g), glm::vec2(375.0f, -450.0f)));
}

TEST_F(ShopManagerDiscTest, ANumberOutsideTheGridLeavesTheChoiceAndTheFrame) {
  DiscGrid g = Shown();
  // A choice other than 0 comes first, so a stray number that reset the choice or the frame to
  // ball 0 would show.
  g.disc->SelectDisc(6);
  for (int stray : {16, -1, 40}) {
    SCOPED_TRACE(stray);
    g.disc->SelectDisc(stray);
    EXPECT_EQ(StoredBall(), 6);
    EXPECT_TRUE(Near(FrameAt(g), glm::vec2(125.0f, 150.0f)));
  }
}

TEST_F(ShopManagerDiscTest, OnCreationTheCoversFollowTheLocksAndTheFrameTheChoice) {
  // Ball 0 is open already, so with these three 12 of the 16 covers stay. Ball 13 is in row 3,
  // column 1, which puts the frame at (-125, -450).
  for (int open : {2, 8, 13}) Prefs::Set(PrefKeys::BallLocked(open), 0);
  Prefs::Set(PrefKeys::kCurrentPlayerBallTex, 13);
  Prefs::Set(PrefKeys::kTotalDiamonds, 1375);
  DiscGrid g = Shown();
  EXPECT_EQ(ShopManagerDisc::Instance.get(), g.disc);
  EXPECT_EQ(g.ShownCovers(), (std::vector<int>{1, 3, 4, 5, 6, 7, 9, 10, 11, 12, 14, 15}));
  EXPECT_TRUE(Near(FrameAt(g), glm::vec2(-125.0f, -450.0f)));
  EXPECT_EQ(g.diamonds->text, "1375");
}

TEST_F(ShopManagerDiscTest, EachShowingOfTheShopShowsTheDiamondsStoredThen) {
  DiscGrid g = Shown();
  EXPECT_EQ(g.diamonds->text, "0");
  Prefs::Set(PrefKeys::kTotalDiamonds, 42);
  EXPECT_EQ(g.diamonds->text, "0") << "shown on activation, not every frame";
  // The text is refreshed on activation, so the holder has to go off and on again before 42
  // appears.
  g.holder->SetActive(false);
  g.holder->SetActive(true);
  EXPECT_EQ(g.diamonds->text, "42");
}

TEST_F(ShopManagerDiscTest, MoreCoversThanBallsLeaveTheExtraOnesAlone) {
  DiscGrid g = shop_test::BuildDiscGrid(scene());
  // This seventeenth cover has no ball, hence no lock to read. It is not in g.covers, so the count
  // of 15 below is about the real balls.
  eng::Entity& extra = scene().CreateEntity("lock16", g.holder);
  g.disc->allLockObjs.emplace_back(&extra);
  g.holder->SetActive(true);
  EXPECT_TRUE(extra.activeSelf());
  EXPECT_EQ(g.ShownCovers().size(), 15U);
}

// The whole road of a video: the button, the ad manager, the network, the routing back to the shop.
TEST_F(ShopManagerDiscTest, AWatchedVideoUnlocksTheBallItsButtonNamesAndLeavesTheChoice) {
  const struct {
    int button;
    int ball;
  } cases[] = {{4, 3}, {5, 4}, {9, 8}, {10, 9}};
  // The ball is one below the button's number, so button 4 pays out ball 3.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    // Rebuilds the fixture by hand so each case starts from first-run locks. The calls stay
    // paired, because the framework has already run one SetUp and will run the last TearDown.
    TearDown();
    SetUp();
    MakeLoadedAds();
    DiscGrid g = Shown();
    g.disc->SelectDisc(0);
    g.disc->ShowRewardedAD(c.button);
    ASSERT_EQ(StoredCallingPoint(), RewardedVideoRouting::kShopDisc);
    ASSERT_TRUE(BallLocked(c.ball)) << "nothing is unlocked before the video ends";
    // Long enough for the video to play out and its result to travel back to the shop.
    StepSeconds(6.0);
    EXPECT_FALSE(BallLocked(c.ball));
    EXPECT_FALSE(g.covers[static_cast<std::size_t>(c.ball)]->activeSelf()) << "its cover goes at once";
    // 15 balls were locked at the start, so one unlock leaves 14.
    EXPECT_EQ(g.ShownCovers().size(), 14U) << "only that ball was unlocked";
    EXPECT_EQ(StoredBall(), 0) << "the new ball is not chosen for the player";
    EXPECT_EQ(g.status->text, "New Skin Unlocked!");
  }
}

TEST_F(ShopManagerDiscTest, AWatchedVideoFromAnyOtherButtonUnlocksNothingButStillSaysSo) {
  DiscGrid g = Shown();
  // None of these is a video button (4, 5, 9 and 10 are). The kept number starts at 4, so button 0
  // has to replace it, or the first result would open ball 3 and leave 14 covers.
  for (int button : {0, 1, 3, 7, 16}) {
    SCOPED_TRACE(button);
    g.disc->ShowRewardedAD(button);
    g.disc->UnlockDiskOnSuccessfulVideo("Finished playing");
    EXPECT_EQ(g.ShownCovers().size(), 15U);
    EXPECT_EQ(g.status->text, "New Skin Unlocked!");
  }
}

TEST_F(ShopManagerDiscTest, SkippedFailedAndOtherWordsUnlockNothing) {
  // The result word is matched exactly, capitals included: "finished playing" changes nothing.
  const struct {
    const char* word;
    const char* status;  // null: the text stays as it was
  } cases[] = {
      {"Skipped", "Please watch full AD."}, {"Failed", "AD failed to load.\nTry Again."},
      {"Ready to play", nullptr},           {"", nullptr},
      {"finished playing", nullptr},
  };
  DiscGrid g = Shown();
  g.disc->ShowRewardedAD(9);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    // A known text before each word tells "left alone" apart from "cleared" or "still showing the
    // last message".
    g.status->text = "earlier";
    // Route returns true even for words the shop ignores, since the shop's handler was there to
    // receive them.
    ASSERT_TRUE(RewardedVideoRouting::Route(RewardedVideoRouting::kShopDisc, c.word));
    EXPECT_EQ(g.status->text, c.status ? c.status : "earlier");
    EXPECT_TRUE(BallLocked(8));
    EXPECT_EQ(g.ShownCovers().size(), 15U);
  }
}

TEST_F(ShopManagerDiscTest, AResultMessageOutlastsTheClearingOfAnEarlierNotice) {
  game::I_InternetConnect::isInternetAvailable = false;
  DiscGrid g = Shown();
  g.disc->ShowRewardedAD(9);
  EXPECT_EQ(g.status->text, "No Internet connection");
  StepSeconds(0.6);
  EXPECT_EQ(g.status->text, "") << "the notice clears after half a second";

  g.disc->ShowRewardedAD(9);
  // Ten steps are about a sixth of a second, so the half-second clearing is still pending when the
  // result arrives. If it were not cancelled, it would wipe the message during the five seconds
  // below.
  Step(10);
  g.disc->UnlockDiskOnSuccessfulVideo("Skipped");
  StepSeconds(5.0);
  EXPECT_EQ(g.status->text, "Please watch full AD.") << "the pending clearing was cancelled";
}

TEST_F(ShopManagerDiscTest, WithoutInternetThePressedButtonIsNotRemembered) {
  game::I_InternetConnect::isInternetAvailable = false;
  DiscGrid g = Shown();
  g.disc->ShowRewardedAD(9);
  // The result is handed in directly, since no video was started. It pays for the kept number 4,
  // which is ball 3, and not for the refused press of 9.
  g.disc->UnlockDiskOnSuccessfulVideo("Finished playing");
  EXPECT_TRUE(BallLocked(8));
  EXPECT_FALSE(BallLocked(3)) << "the number kept is still the first video button's, 4";
}

TEST_F(ShopManagerDiscTest, TheLastVideoButtonPressedIsTheOneAVideoPays) {
  DiscGrid g = Shown();
  g.disc->ShowRewardedAD(9);
  g.disc->ShowRewardedAD(10);
  // One result pays once, for the later press: button 10 opens ball 9, while ball 8 of button 9
  // stays locked.
  g.disc->UnlockDiskOnSuccessfulVideo("Finished playing");
  EXPECT_TRUE(BallLocked(8));
  EXPECT_FALSE(BallLocked(9));
}

TEST_F(ShopManagerDiscTest, NoVideoReadyShowsTryAgainForOneSecondAndStoresNoCallingPoint) {
  game::AdsConfig settings;
  // With neither network filling a request, loading ends without any video to show.
  settings.admob.fill = false;
  settings.vantor.fill = false;
  MakeLoadedAds(settings);
  // Another caller's value is planted first, so a write by the refused press would be noticed.
  StoreCallingPoint(RewardedVideoRouting::kReviveLevels);
  DiscGrid g = Shown();
  g.disc->ShowRewardedAD(9);
  EXPECT_EQ(g.status->text, "No Ad Available.\nTry Again.");
  EXPECT_EQ(StoredCallingPoint(), RewardedVideoRouting::kReviveLevels);
  // The checks at 0.9 and 1.1 seconds stand on either side of the one-second limit.
  StepSeconds(0.9);
  EXPECT_EQ(g.status->text, "No Ad Available.\nTry Again.");
  StepSeconds(0.2);
  EXPECT_EQ(g.status->text, "");
}

TEST_F(ShopManagerDiscTest, TheChosenBallsButtonSpinsAboutItsDepthAxisAndNoOtherDoes) {
  DiscGrid g = Shown();
  g.disc->SelectDisc(6);
  // Thirty steps of a sixtieth of a second make half a second, and 100 degrees a second gives the
  // 50 degrees expected below.
  Step(30);
  const auto turnedBy = [&](int ball, float degrees) {
    return testing_support::SameRotation(g.buttons[static_cast<std::size_t>(ball)]->transform().localRotation(),
                                         eng::Transform::FromEuler({0.0f, 0.0f, degrees}), 1e-5f);
  };
  EXPECT_TRUE(turnedBy(6, -50.0f)) << "100 degrees a second, clockwise, about the depth axis";
  for (int other : {0, 5, 7}) EXPECT_TRUE(turnedBy(other, 0.0f)) << other;

  // Ball 6 keeps the angle it had reached; losing the choice does not turn it back.
  Prefs::Set(PrefKeys::kCurrentPlayerBallTex, 20);
  Step(30);
  EXPECT_TRUE(turnedBy(6, -50.0f)) << "a value off the grid spins nothing";
}

TEST_F(ShopManagerDiscTest, ASecondShopLeavesTheInstanceAndTheVideoResultsToTheFirst) {
  DiscGrid first = Shown();
  DiscGrid second = Shown();
  EXPECT_EQ(ShopManagerDisc::Instance.get(), first.disc);
  // Both shops are alive here, so the untouched text of the second shows that a result has a
  // single receiver.
  RewardedVideoRouting::Route(RewardedVideoRouting::kShopDisc, "Skipped");
  EXPECT_EQ(first.status->text, "Please watch full AD.");
  EXPECT_EQ(second.status->text, "");

  // The second shop is still alive but takes over neither the instance nor the routing, so both
  // are empty afterwards.
  first.holder->Destroy();
  Step();
  EXPECT_FALSE(ShopManagerDisc::Instance);
  EXPECT_FALSE(RewardedVideoRouting::HasLiveHandler(RewardedVideoRouting::kShopDisc));
}

TEST_F(ShopManagerDiscTest, ScriptsReachTheNamedMethodsWithTheirArguments) {
  DiscGrid g = Shown();
  // CallMethod returns whether the call by name went through, so it is asserted before its effect
  // is read.
  ASSERT_TRUE(g.disc->CallMethod("SelectDisc", 5));
  EXPECT_EQ(StoredBall(), 5);
  ASSERT_TRUE(g.disc->CallMethod("UnlockDiskOnSuccessfulVideo", std::string("Failed")));
  EXPECT_EQ(g.status->text, "AD failed to load.\nTry Again.");
  ASSERT_TRUE(g.disc->CallMethod("ResetVideoStatus"));
  EXPECT_EQ(g.status->text, "");
}

TEST_F(ShopManagerDiscTest, TheStateDumpShowsTheChoiceAndTheFrame) {
  DiscGrid g = Shown();
  g.disc->SelectDisc(5);
  // The choice is read from the store and the frame from the live shop, so the dump needs both an
  // engine and a store.
  const nlohmann::json dump = eng::StateDump::Capture(*engine, store.get());
  EXPECT_EQ(dump["shop"]["ball"], 5);
  EXPECT_EQ(dump["shop"]["selector"], nlohmann::json::array({-125.0f, 150.0f}));
}

}  // namespace
