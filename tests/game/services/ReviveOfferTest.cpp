/*
 * Drives one revive offer through its life: showing starts a five-second count and a draining bar,
 * and giving up, paying diamonds or watching a video ends or pauses them. Time moves only through
 * Step, which counts frames, with 60 to the second. Results are read from the panel's widgets, the
 * fake boss manager's counters and the "dgop" log lines that go with a game over. StartAds must
 * come before a test that needs a video to play.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/services/ReviveManagerBoss.h"
#include "tests/game/services/ReviveFixture.h"

namespace {

using game::ReviveManagerBoss;
using revive_test::FakeNetwork;
using revive_test::PanelParts;

// The offer's behaviour, shown on the boss twin whose game manager is a fake.
class ReviveOfferTest : public revive_test::ReviveTest {};

TEST_F(ReviveOfferTest, ShowingThePanelStartsAFreshOfferAtFive) {
  PanelParts p = Build<ReviveManagerBoss>();
  // Choices and message are spoiled first, so the checks prove that showing resets them and does
  // not merely find them untouched.
  for (eng::Entity* choice : p.choices) choice->SetActive(false);
  p.status->text = "old message";
  Show(p);
  EXPECT_EQ(p.count->text, "5");
  EXPECT_FLOAT_EQ(p.bar->fillAmount, 1.0f);
  EXPECT_EQ(p.status->text, "");
  EXPECT_TRUE(p.ChoicesShown());
  EXPECT_FALSE(p.resume->activeSelf());
  EXPECT_FALSE(p.offer->barFrozen());
}

TEST_F(ReviveOfferTest, CountsDownOnceASecondWithPulseAndTickThenGivesUpOnceAtZero) {
  PanelParts p = Build<ReviveManagerBoss>();
  Show(p);
  Step(kSecond - 1);
  EXPECT_EQ(p.count->text, "5") << "the first count comes a second after the panel shows";
  for (int expected = 4; expected >= 0; --expected) {
    // The steps above stopped one frame short of a second, so the first pass needs a single frame
    // to reach 4; later passes take a whole second each.
    Step(p.count->text == "5" ? 1 : kSecond);
    EXPECT_EQ(p.count->text, std::to_string(expected));
    // There is one tick per count, the last included: 1 at "4", 5 at "0".
    EXPECT_EQ(Ticks(), 5 - expected);
    EXPECT_TRUE(p.pulse->IsPlaying("pulse"));
    EXPECT_EQ(boss.endings.gameOvers, expected == 0 ? 1 : 0);
  }
  EXPECT_FLOAT_EQ(Recorder().plays().back().volume, kSoundVolume);
  EXPECT_EQ(Lines("dgop"), 1);
  // Five more seconds show that the count stops at zero and the game over is not repeated.
  Step(5 * kSecond);
  EXPECT_EQ(p.count->text, "0");
  EXPECT_EQ(boss.endings.gameOvers, 1);
  EXPECT_EQ(Lines("dgop"), 1);
  EXPECT_EQ(boss.endings.revivals, 0);
}

TEST_F(ReviveOfferTest, TickIsSilentWhenSoundIsOff) {
  game::Prefs::Set(game::PrefKeys::kSoundVolume, 0.0f);
  PanelParts p = Build<ReviveManagerBoss>();
  Show(p);
  Step(2 * kSecond);
  EXPECT_EQ(p.count->text, "3");
  EXPECT_EQ(Ticks(), 0);
}

TEST_F(ReviveOfferTest, BarEmptiesAtAFifthPerSecondAndRestsAtZero) {
  PanelParts p = Build<ReviveManagerBoss>();
  Show(p);
  // 150 frames are 2.5 seconds, and 2.5 fifths leave half the bar. The next 151 make 301, one past
  // empty, and the last 30 show that the fill does not go below zero.
  Step(150);
  EXPECT_NEAR(p.bar->fillAmount, 0.5f, 0.01f);
  Step(151);
  EXPECT_EQ(p.bar->fillAmount, 0.0f);
  Step(30);
  EXPECT_EQ(p.bar->fillAmount, 0.0f);
}

TEST_F(ReviveOfferTest, DiamondsPayForTheRevivalOnlyWhenTwentyAreThere) {
  struct Case {
    int diamonds;
    bool revives;
    int left;
  };
  // 20 is the price and the boundary: 20 leaves 0 and 21 leaves 1, while 19 and 0 are refused and
  // stay as they were.
  for (const Case c : {Case{20, true, 0}, Case{21, true, 1}, Case{19, false, 19}, Case{0, false, 0}}) {
    SCOPED_TRACE(c.diamonds);
    boss.endings = {};
    SetDiamonds(c.diamonds);
    PanelParts p = Build<ReviveManagerBoss>();
    Show(p);
    // After 90 frames the count is 4 and the bar is partly drained, so both a stop and a
    // continuation can be seen.
    Step(kSecond + 30);
    p.offer->ReviveThroughDiamonds();
    EXPECT_EQ(Diamonds(), c.left);
    EXPECT_EQ(boss.endings.revivals, c.revives ? 1 : 0);
    EXPECT_EQ(p.status->text, c.revives ? "" : "Insufficient Diamonds!");
    EXPECT_EQ(p.ChoicesHidden(), c.revives);
    EXPECT_EQ(p.offer->barFrozen(), c.revives);
    const float fill = p.bar->fillAmount;
    // This brings the total to 150 frames. A running count has dropped twice, to 3; a revived one
    // keeps the 4 it had when the diamonds were paid.
    Step(kSecond);
    EXPECT_EQ(p.count->text, c.revives ? "4" : "3") << "a revival stops the count; too few diamonds do not";
    if (c.revives) {
      EXPECT_EQ(p.bar->fillAmount, fill);
    }
    Step(5 * kSecond);
    EXPECT_EQ(boss.endings.gameOvers, c.revives ? 0 : 1);
    Hide(p);
  }
}

TEST_F(ReviveOfferTest, InsufficientDiamondsMessageStaysUntilThePanelShowsAgain) {
  SetDiamonds(19);
  PanelParts p = Build<ReviveManagerBoss>();
  Show(p);
  // Refused at once and again after three seconds. The last check comes at four seconds, before
  // the count ends the offer, so only the message's own lifetime is tested.
  p.offer->ReviveThroughDiamonds();
  Step(3 * kSecond);
  p.offer->ReviveThroughDiamonds();
  Step(kSecond);
  EXPECT_EQ(p.status->text, "Insufficient Diamonds!");
  EXPECT_EQ(Diamonds(), 19);
  Hide(p);
  Show(p);
  EXPECT_EQ(p.status->text, "");
}

TEST_F(ReviveOfferTest, ShowingThePanelAgainMidCountRunsOnlyTheNewCount) {
  PanelParts p = Build<ReviveManagerBoss>();
  Show(p);
  // Stops halfway between two counts. Had the old count survived the hide, its next drop would
  // come 30 frames after the new show, and "4" would be passed too early.
  Step(2 * kSecond + 30);
  Hide(p);
  Show(p);
  EXPECT_EQ(p.count->text, "5");
  Step(kSecond);
  EXPECT_EQ(p.count->text, "4");
  Step(kSecond);
  EXPECT_EQ(p.count->text, "3");
  // Five seconds after the second show, one game over proves that a single count ran to its end.
  Step(3 * kSecond);
  EXPECT_EQ(boss.endings.gameOvers, 1);
}

TEST_F(ReviveOfferTest, GiveUpAndRevivalEachStopTheCount) {
  struct Case {
    void (game::ReviveOffer::*choice)();
    int gameOvers;
    int revivals;
  };
  for (const Case c : {Case{&game::ReviveOffer::OnGiveUp, 1, 0}, Case{&game::ReviveOffer::OnSuccesfullRevival, 0, 1}}) {
    boss.endings = {};
    // Log lines add up across cases, so they are cleared for the "dgop" count to belong to this
    // case alone.
    eng::Log::ClearCaptured();
    PanelParts p = Build<ReviveManagerBoss>();
    Show(p);
    Step(kSecond + 10);
    (p.offer->*c.choice)();
    // 70 frames plus 360 is well past the 300 of a full count, so a count still at 4 was stopped,
    // not just slow.
    Step(6 * kSecond);
    EXPECT_EQ(p.count->text, "4");
    EXPECT_EQ(boss.endings.gameOvers, c.gameOvers);
    EXPECT_EQ(boss.endings.revivals, c.revivals);
    EXPECT_EQ(Lines("dgop"), c.gameOvers);
    Hide(p);
  }
}

TEST_F(ReviveOfferTest, EndingWithoutAGameManagerIsReportedNotFollowed) {
  // With no boss manager to call, the offer must still log its game over and then report the gap
  // under its own class name.
  game::GameManagerSeam::SetBoss(nullptr);
  PanelParts p = Build<ReviveManagerBoss>();
  Show(p);
  Step(5 * kSecond + 1);
  EXPECT_EQ(Lines("dgop"), 1);
  EXPECT_TRUE(eng::Log::CapturedContains("ReviveManagerBoss: no boss game manager"));
}

TEST_F(ReviveOfferTest, StartedVideoStopsTheCountFreezesTheBarAndHidesTheChoices) {
  StartAds();
  PanelParts p = Build<ReviveManagerBoss>();
  Show(p);
  Step(kSecond + 30);
  p.offer->ShowRewardedAD();
  EXPECT_EQ(StoredCallingPoint(), game::RewardedVideoRouting::kReviveBoss);
  EXPECT_TRUE(p.offer->barFrozen());
  EXPECT_TRUE(p.ChoicesHidden());
  EXPECT_FALSE(p.resume->activeSelf());
  const float fill = p.bar->fillAmount;
  // Ten seconds is twice the whole count, so neither a late drop nor a late game over could hide.
  Step(10 * kSecond);
  EXPECT_EQ(p.count->text, "4");
  EXPECT_EQ(p.bar->fillAmount, fill);
  EXPECT_EQ(boss.endings.gameOvers, 0);
}

TEST_F(ReviveOfferTest, VideoFinishingAfterTheCountWouldHaveRunOutStillGivesTheResumeButton) {
  FakeNetwork& video = StartAds();
  PanelParts p = Build<ReviveManagerBoss>();
  Show(p);
  // 210 frames leave the count at 2. The four seconds of video reach frame 450, long after frame
  // 300 where the count would have ended.
  Step(3 * kSecond + 30);
  p.offer->ShowRewardedAD();
  Step(4 * kSecond);
  video.End(FakeNetwork::Ending::WatchedToEnd);
  EXPECT_EQ(p.status->text, "You have been rewarded with one life.");
  EXPECT_TRUE(p.resume->activeSelf());
  EXPECT_TRUE(p.ChoicesHidden());
  // The reward does not restart the count: it rests at 2 with the bar frozen until the resume
  // choice calls OnSuccesfullRevival.
  Step(10 * kSecond);
  EXPECT_EQ(p.count->text, "2");
  EXPECT_TRUE(p.offer->barFrozen());
  EXPECT_EQ(boss.endings.gameOvers, 0);
  p.offer->OnSuccesfullRevival();
  EXPECT_EQ(boss.endings.revivals, 1);
  EXPECT_EQ(Lines("dgop"), 0);
}

TEST_F(ReviveOfferTest, SkippedOrFailedVideoCostsOneCountAndTheOfferGoesOn) {
  struct Case {
    const char* name;
    std::function<void(FakeNetwork&)> end;
    const char* message;
  };
  FakeNetwork& video = StartAds();
  PanelParts p = Build<ReviveManagerBoss>();
  // Both cases use the same panel; hiding and showing it again must bring the count back to 5 and
  // clear the previous message.
  for (const Case& c :
       {Case{"skipped", [](FakeNetwork& v) { v.End(FakeNetwork::Ending::ClosedEarly); }, "Please watch full AD."},
        Case{"failed", [](FakeNetwork& v) { v.FailToShow(); }, "AD failed to load.\nTry Again."}}) {
    SCOPED_TRACE(c.name);
    Show(p);
    Step(kSecond + 30);
    // Makes the fake ready again for each case, since a video has to start in both.
    video.loaded = true;
    p.offer->ShowRewardedAD();
    Step(3 * kSecond);
    c.end(video);
    EXPECT_EQ(p.status->text, c.message);
    // The count was 4 when the video started. Its early end takes one off at once, giving 3, and
    // the next full second gives 2. The three seconds of video cost nothing themselves.
    EXPECT_EQ(p.count->text, "3");
    EXPECT_TRUE(p.ChoicesShown());
    EXPECT_FALSE(p.resume->activeSelf());
    EXPECT_FALSE(p.offer->barFrozen());
    const float fill = p.bar->fillAmount;
    Step(kSecond);
    EXPECT_EQ(p.count->text, "2");
    EXPECT_LT(p.bar->fillAmount, fill);
    EXPECT_EQ(boss.endings.gameOvers, 0);
    Hide(p);
  }
}

TEST_F(ReviveOfferTest, SkippingAVideoStartedAtACountOfOneEndsTheOfferAtOnce) {
  FakeNetwork& video = StartAds();
  PanelParts p = Build<ReviveManagerBoss>();
  Show(p);
  // 270 frames leave the count at 1, so the one count that a skipped video costs reaches zero and
  // the game over comes with the result, without another second's wait.
  Step(4 * kSecond + 30);
  ASSERT_EQ(p.count->text, "1");
  p.offer->ShowRewardedAD();
  Step(2 * kSecond);
  video.End(FakeNetwork::Ending::ClosedEarly);
  EXPECT_EQ(p.count->text, "0");
  EXPECT_EQ(boss.endings.gameOvers, 1);
  EXPECT_EQ(Lines("dgop"), 1);
  Step(5 * kSecond);
  EXPECT_EQ(boss.endings.gameOvers, 1);
}

TEST_F(ReviveOfferTest, OtherResultWordsChangeNothing) {
  StartAds();
  PanelParts p = Build<ReviveManagerBoss>();
  Show(p);
  Step(kSecond + 30);
  p.offer->ShowRewardedAD();
  // Calls the handler directly with words that are neither a reward, a skip nor a failure; the
  // pause made by the started video must hold.
  p.offer->OnRewardedAdFinish("Started to play");
  p.offer->OnRewardedAdFinish("");
  EXPECT_EQ(p.count->text, "4");
  EXPECT_TRUE(p.offer->barFrozen());
  EXPECT_TRUE(p.ChoicesHidden());
  EXPECT_FALSE(p.resume->activeSelf());
  EXPECT_EQ(p.status->text, "");
}

TEST_F(ReviveOfferTest, AVideoThatCannotStartShowsWhyBrieflyAndLeavesTheCountRunning) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    std::string message;
    // 0 means that no message is expected, so the timing checks are left out.
    int shownFrames;
  };
  // In this order: the ad manager, once there, stays.
  const Case cases[] = {
      {"no internet", [] {}, "No Internet connection", 30},
      {"no ad manager", [] { game::I_InternetConnect::isInternetAvailable = true; }, "", 0},
      {"no video ready", [this] { StartAds().loaded = false; }, "No Ad Available.\nTry Again.", 60},
  };
  // 7 is a marker: finding it after the request proves that a video which did not start stored no
  // calling point.
  game::Prefs::Set(game::PrefKeys::kRewardedAdCallingPoint, 7);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.setUp();
    PanelParts p = Build<ReviveManagerBoss>();
    Show(p);
    Step(10);
    p.offer->ShowRewardedAD();
    EXPECT_EQ(p.status->text, c.message);
    EXPECT_FALSE(p.offer->barFrozen());
    EXPECT_TRUE(p.ChoicesShown());
    EXPECT_EQ(StoredCallingPoint(), 7);
    int elapsed = 10;
    if (c.shownFrames > 0) {
      // Looks two frames before the text is due to go and one frame after. For 30 frames that is
      // frame 28, still shown, and frame 31, cleared.
      Step(c.shownFrames - 2);
      EXPECT_EQ(p.status->text, c.message);
      Step(3);
      EXPECT_EQ(p.status->text, "");
      elapsed += c.shownFrames + 1;
    }
    // Brings every case to 130 frames since the show. With no internet, 10 + 31 = 41 have passed
    // and 89 remain; with no message, 120 remain. Two counts have then run, giving 3.
    Step(2 * kSecond + 10 - elapsed);
    EXPECT_EQ(p.count->text, "3");
    Hide(p);
  }
}

TEST_F(ReviveOfferTest, StateDumpShowsCountBarPauseAndResume) {
  PanelParts p = Build<ReviveManagerBoss>();
  Show(p);
  Step(2 * kSecond);
  nlohmann::json dump;
  p.offer->ReportState(dump);
  EXPECT_EQ(dump["revive"]["count"], 3);
  // Two of five seconds have gone, leaving 1 - 2/5 = 0.6 of the bar.
  EXPECT_NEAR(dump["revive"]["barFill"].get<float>(), 0.6f, 0.01f);
  EXPECT_EQ(dump["revive"]["paused"], false);
  EXPECT_EQ(dump["revive"]["resumeShown"], false);
}

}  // namespace
