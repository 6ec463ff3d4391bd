/*
 * Runs Ads_Manager against two local video networks and checks which one shows, what status it
 * reports and where the result goes. A typical test loads the videos, registers a handler, stores
 * a calling point in the preferences and asks for a video. Stepping frames or pressing the
 * overlay's close button then ends the video, and the manager routes one word to the handler of
 * the stored calling point. The handler and the calling point must be in place before the video
 * ends. Timings rest on the defaults: 1 second to load and 5 to play, at 60 frames a second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/StateDump.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "tests/game/services/AdsFixture.h"

namespace {

using ads_test::AdsTest;
using ads_test::HandlerOwner;
using game::Ads_Manager;
using game::RewardedVideoRouting;
using game::VantorShowResult;

// Calling point 0, the one most outcome tests here route to.
constexpr int kRevive = RewardedVideoRouting::kReviveLevels;

TEST_F(AdsTest, BothNetworksReadyShowsTheVantorVideo) {
  Ads_Manager& ads = MakeLoadedAds();
  ASSERT_TRUE(ads.IsVantorReady());
  ASSERT_TRUE(ads.IsAdmobReady());

  // With both ready, the Vantor network goes first and the primary one is the fallback.
  EXPECT_EQ(ads._ShowVantor_Else_AdmobRewardedAd(), Ads_Manager::kShowing);
  EXPECT_TRUE(Local(ads.vantorNetwork)->IsShowing());
  EXPECT_FALSE(Local(ads.admobNetwork)->IsShowing());
  EXPECT_TRUE(ads.IsAdmobReady()) << "the primary video stays for the next request";
  EXPECT_EQ(ads.VantorRewardedAdStatus(), "Started to play");
}

TEST_F(AdsTest, NeitherNetworkReadyAnswersTwo) {
  game::AdsConfig settings;
  settings.admob.fill = false;
  settings.vantor.fill = false;
  Ads_Manager& ads = MakeLoadedAds(settings);

  EXPECT_EQ(ads._ShowVantor_Else_AdmobRewardedAd(), Ads_Manager::kNotReady);
  EXPECT_EQ(CapturedLines("Both Rewarded ads are not ready yet"), 1);
  // The networks had time to load, so the status tells of a failed load. The next test gets the
  // same answer with the status still at "Null", because loading has not ended.
  EXPECT_EQ(ads.VantorRewardedAdStatus(), "Error in VantorRewAD");
}

TEST_F(AdsTest, BeforeTheVideosHaveLoadedNothingIsReady) {
  Ads_Manager& ads = MakeAds();
  Step();
  // Half of the default 1 second load.
  StepSeconds(0.5);
  EXPECT_EQ(ads._ShowVantor_Else_AdmobRewardedAd(), Ads_Manager::kNotReady);
  EXPECT_EQ(ads.VantorRewardedAdStatus(), "Null");
}

TEST_F(AdsTest, AFullyWatchedPrimaryVideoIsRoutedOnceAsFinished) {
  Ads_Manager& ads = MakeLoadedAds(OnlyAdmobFills());
  HandlerOwner& revive = HandleCallingPoint(kRevive);
  StoreCallingPoint(kRevive);

  ASSERT_EQ(ads._ShowVantor_Else_AdmobRewardedAd(), Ads_Manager::kShowing);
  ASSERT_TRUE(Local(ads.admobNetwork)->IsShowing());
  // 294 frames, just short of the 300 that a 5 second video takes; the 12 frames below carry it
  // past the end.
  StepSeconds(4.9);
  EXPECT_TRUE(revive.received.empty());
  StepSeconds(0.2);
  EXPECT_EQ(revive.received, std::vector<std::string>{"Finished playing"});
  EXPECT_TRUE(ads.IsFullVideoWatched());

  // Long enough for the overlay to close and the next video to load, so a second result would have
  // shown up by now.
  StepSeconds(10.0);
  EXPECT_EQ(revive.received.size(), 1U) << "the close after the reward routes nothing";
  EXPECT_TRUE(ads.IsAdmobReady()) << "the close loads the next video";
}

TEST_F(AdsTest, APrimaryVideoClosedEarlyIsRoutedOnceAsSkippedAndTheNextOneLoads) {
  Ads_Manager& ads = MakeLoadedAds(OnlyAdmobFills());
  HandlerOwner& revive = HandleCallingPoint(kRevive);
  StoreCallingPoint(kRevive);

  ASSERT_EQ(ads._ShowVantor_Else_AdmobRewardedAd(), Ads_Manager::kShowing);
  StepSeconds(2.0);
  ASSERT_TRUE(PressClose());
  EXPECT_EQ(revive.received, std::vector<std::string>{"Skipped"});
  EXPECT_EQ(ads.AdmobRewardedAdStatus(), "Skipped");
  // Loading starts within the close itself, before another frame runs.
  EXPECT_TRUE(Local(ads.admobNetwork)->loading());

  // Runs past the point where the closed video would have ended, to show that its end does not
  // report a second result.
  StepSeconds(10.0);
  EXPECT_EQ(revive.received.size(), 1U);
  EXPECT_TRUE(ads.IsAdmobReady());
}

// Each network's outcome reaches the handler exactly once, in the network's own words.
TEST_F(AdsTest, EveryOutcomeOfEitherNetworkIsRoutedOnceWithItsWord) {
  enum class Action { Watch, CloseEarly, FailOnShow };
  struct Case {
    const char* name;
    bool vantor;
    Action action;
    const char* word;
    // Whether the network has a video ready again at the end of the case.
    bool loadsAgain;
  };
  const std::vector<Case> cases = {
      {"primary watched", false, Action::Watch, "Finished playing", true},
      {"primary closed early", false, Action::CloseEarly, "Skipped", true},
      // Only a close reloads the primary network; a video that failed to show never closes.
      {"primary failed", false, Action::FailOnShow, "Failed", false},
      {"vantor watched", true, Action::Watch, "Finished playing", true},
      {"vantor closed early", true, Action::CloseEarly, "Skipped", true},
      {"vantor failed", true, Action::FailOnShow, "Failed", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case with a fresh fixture. A manager still alive from the case before would make
    // the new one destroy itself.
    TearDown();
    SetUp();
    // Only the network under test has a video, so the request must fall to it.
    game::AdsConfig settings = c.vantor ? OnlyVantorFills() : OnlyAdmobFills();
    (c.vantor ? settings.vantor : settings.admob).fail = c.action == Action::FailOnShow;
    Ads_Manager& ads = MakeLoadedAds(settings);
    HandlerOwner& revive = HandleCallingPoint(kRevive);
    StoreCallingPoint(kRevive);

    // A video set to fail is still answered with kShowing; the failure arrives later as a result.
    ASSERT_EQ(ads._ShowVantor_Else_AdmobRewardedAd(), Ads_Manager::kShowing);
    if (c.action == Action::CloseEarly) {
      Step();
      ASSERT_TRUE(PressClose());
    }
    // Covers the 5 second video and the 1 second reload, with a second to spare.
    StepSeconds(7.0);
    EXPECT_EQ(revive.received, std::vector<std::string>{c.word});
    EXPECT_EQ(CloseButton(), nullptr) << "the overlay is gone";
    EXPECT_EQ(CapturedLines("The ad did not finish due to an error."),
              c.vantor && c.action == Action::FailOnShow ? 1 : 0);
    EXPECT_EQ(c.vantor ? ads.IsVantorReady() : ads.IsAdmobReady(), c.loadsAgain);
  }
}

TEST_F(AdsTest, AVantorOutcomeOutsideTheThreeRoutesTheLastStatusWord) {
  Ads_Manager& ads = MakeLoadedAds();
  HandlerOwner& revive = HandleCallingPoint(kRevive);
  StoreCallingPoint(kRevive);
  ASSERT_EQ(ads.VantorRewardedAdStatus(), "Ready to play");

  // 7 matches none of the results the manager has a word for, so it routes the status left from
  // loading. The callback is called directly and no video plays.
  ads.OnVantorAdsDidFinish("rewardedVideo", static_cast<VantorShowResult>(7));
  EXPECT_EQ(revive.received, std::vector<std::string>{"Ready to play"});
}

TEST_F(AdsTest, TheReadyCallbackOfAnotherPlacementChangesNothing) {
  Ads_Manager& ads = MakeAds();
  // No frame has run since creation, so the networks have reported nothing and the status changes
  // only through these direct calls.
  ads.OnVantorAdsReady("interstitial");
  EXPECT_EQ(ads.VantorRewardedAdStatus(), "Null");
  ads.OnVantorAdsReady("rewardedVideo");
  EXPECT_EQ(ads.VantorRewardedAdStatus(), "Ready to play");
}

TEST_F(AdsTest, APrimaryLoadFailureLeavesOnlyTheVantorNetworkForTheRun) {
  Ads_Manager& ads = MakeLoadedAds(OnlyVantorFills());
  EXPECT_TRUE(eng::Log::CapturedContains("HandleRewardedAdFailedToLoad event received with message: "));
  // Many times the 1 second load, so a retry would have had time to show itself.
  StepSeconds(30.0);
  EXPECT_FALSE(ads.IsAdmobReady());
  EXPECT_FALSE(Local(ads.admobNetwork)->loading()) << "nothing tries again";

  for (int video = 0; video < 2; ++video) {
    ASSERT_EQ(ads._ShowVantor_Else_AdmobRewardedAd(), Ads_Manager::kShowing);
    EXPECT_TRUE(Local(ads.vantorNetwork)->IsShowing());
    // 5 seconds of video and 1 of loading, with half a second to spare, so the second round finds
    // a new video ready.
    StepSeconds(6.5);
  }
}

// ---------------------------------------------------------------- routing

// The level manager of a level-1 scene, idle (it never wakes), whose treasure box unlocks ball 1.
class TreasureBoxTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    eng::Entity& holder = scene().CreateEntity("levelManager");
    // Added to an inactive entity, the component does not wake, so the level's own start-up stays
    // out of the test.
    holder.SetActive(false);
    auto& levels = holder.AddComponent<game::GamePlayManager_Levels>();
    levels.currentLevel = 1;
    // Set by hand, since the component never wakes; routing finds the level manager through this
    // pointer.
    game::GamePlayManager_Levels::_Instance.set(&levels);
    LockBall();
    StoreCallingPoint(RewardedVideoRouting::kTreasureBox);
  }
  static void LockBall() { game::Prefs::Set(game::PrefKeys::BallLocked(1), 1); }
  static bool BoxOpened() { return game::Prefs::Get(game::PrefKeys::BallLocked(1)) == 0; }
};

TEST_F(TreasureBoxTest, CallingPointFourOpensTheTreasureBoxWhateverTheResult) {
  Ads_Manager& ads = MakeAds();
  for (const char* word : {"Finished playing", "Skipped", "Failed"}) {
    SCOPED_TRACE(word);
    // The word before has already opened the box, so it must be locked again for this one to prove
    // anything.
    LockBall();
    ads.RouteRewardedAdResult(word);
    EXPECT_TRUE(BoxOpened());
  }
}

TEST_F(TreasureBoxTest, ASkippedTreasureVideoOpensTheBox) {
  Ads_Manager& ads = MakeLoadedAds();
  ASSERT_EQ(ads._ShowVantor_Else_AdmobRewardedAd(), Ads_Manager::kShowing);
  Step();
  // Asking for the video does not open the box; its result does, even when the video is skipped.
  EXPECT_FALSE(BoxOpened());
  ASSERT_TRUE(PressClose());
  EXPECT_TRUE(BoxOpened());
}

TEST_F(AdsTest, CallingPointsWithoutAHandlerDropTheResult) {
  Ads_Manager& ads = MakeAds();
  std::vector<HandlerOwner*> owners;
  // Handlers are registered for 0 to 7, so a dropped result is due to the routing and not to an
  // absent handler.
  for (int point = 0; point <= 7; ++point) owners.push_back(&HandleCallingPoint(point));

  for (int point : {2, 7, -1, 99}) {
    SCOPED_TRACE(point);
    StoreCallingPoint(point);
    ads.RouteRewardedAdResult("Finished playing");
  }
  for (const HandlerOwner* owner : owners) EXPECT_TRUE(owner->received.empty());
  // Points with no route are dropped silently, unlike a known point whose receiver is gone, which
  // logs a line.
  EXPECT_FALSE(eng::Log::CapturedContains("not delivered"));
}

TEST_F(AdsTest, EachCallingPointReachesItsOwnHandler) {
  Ads_Manager& ads = MakeAds();
  for (int point : {0, 1, 3, 5, 6}) {
    SCOPED_TRACE(point);
    std::vector<HandlerOwner*> owners;
    // Each round registers new owners for the same points, and the result must reach the newest
    // one and none of its neighbours.
    for (int other : {0, 1, 3, 5, 6}) owners.push_back(&HandleCallingPoint(other));
    StoreCallingPoint(point);
    ads.RouteRewardedAdResult("Skipped");
    for (std::size_t i = 0; i < owners.size(); ++i) {
      const bool isTarget = std::vector<int>{0, 1, 3, 5, 6}[i] == point;
      EXPECT_EQ(owners[i]->received, isTarget ? std::vector<std::string>{"Skipped"} : std::vector<std::string>{});
    }
  }
  // 6 is the last point stored by the loop, still there after its result was routed.
  EXPECT_EQ(game::Prefs::Get(game::PrefKeys::kRewardedAdCallingPoint), 6) << "routing never clears the key";
}

TEST_F(AdsTest, AHandlerThatIsNotLiveIsSkippedWithAConsoleLine) {
  Ads_Manager& ads = MakeAds();
  HandlerOwner& shop = HandleCallingPoint(RewardedVideoRouting::kShopDisc);
  // The owner is destroyed without unregistering, so routing has to notice by itself that the
  // handler's owner is gone.
  shop.entity().Destroy();
  Step();
  // Point 3 had a handler whose owner is gone; 6 and 4 had no receiver at all. They log the same
  // line with their own receiver's name.
  const struct {
    int point;
    const char* line;
  } cases[] = {
      {RewardedVideoRouting::kShopDisc,
       "Rewarded video result \"Skipped\" for calling point 3 not delivered: ShopManagerDisc is not live"},
      {RewardedVideoRouting::kUnlockLevel,
       "Rewarded video result \"Skipped\" for calling point 6 not delivered: UnlockLevel_Manager is not live"},
      {RewardedVideoRouting::kTreasureBox,
       "Rewarded video result \"Skipped\" for calling point 4 not delivered: GamePlayManager_Levels is not live"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.point);
    StoreCallingPoint(c.point);
    ads.RouteRewardedAdResult("Skipped");
    EXPECT_EQ(CapturedLines(c.line), 1);
  }
}

// ---------------------------------------------------------------- creation

TEST_F(AdsTest, WithoutInternetAtCreationBothNetworksStayOffForTheRun) {
  SetNetwork(eng::NetworkMode::Off);
  // The network state is read as the manager wakes, inside MakeAds(). Coming online before the
  // first frame is already too late.
  Ads_Manager& ads = MakeAds();
  SetNetwork(eng::NetworkMode::On);
  Step();
  StepSeconds(2.0);

  EXPECT_FALSE(ads.isUsingAdmobRewardedVideo);
  EXPECT_FALSE(ads.isUsingVantorAds);
  EXPECT_FALSE(ads.admobNetwork);
  EXPECT_FALSE(ads.vantorNetwork);
  // Not in use is a different answer from not ready, so a caller can tell a network that is off
  // from one still loading.
  EXPECT_EQ(ads._ShowVantor_Else_AdmobRewardedAd(), Ads_Manager::kNotInUse);
  EXPECT_EQ(ads._ShowVantorRewardedVideo(), Ads_Manager::kNotInUse);
  // Once each, although two show requests were made above.
  EXPECT_EQ(CapturedLines("Admob rewarded video is not in use; the primary network is not initialised"), 1);
  EXPECT_EQ(CapturedLines("Vantor ads are not in use; the Vantor network is not initialised"), 1);
}

TEST_F(AdsTest, OnlineBothNetworksAreUsedWhateverTheSceneSet) {
  eng::Entity& holder = scene().CreateEntity("AdsManager");
  // MakeAds() wakes the manager at once, so the holder is built by hand here to set the flags
  // first. Waking while online then overwrites them with true.
  holder.SetActive(false);
  Ads_Manager& ads = holder.AddComponent<Ads_Manager>();
  ads.config = game::AdsConfig{};
  ads.isUsingAdmobRewardedVideo = false;
  ads.isUsingVantorAds = false;
  holder.SetActive(true);
  EXPECT_TRUE(ads.isUsingAdmobRewardedVideo);
  EXPECT_TRUE(ads.isUsingVantorAds);
}

TEST_F(AdsTest, WithoutAReachabilityServiceTheNetworksAreOff) {
  // Having no service at all counts as being offline.
  engine->SetService<eng::Reachability>(nullptr);
  Ads_Manager& ads = MakeAds();
  EXPECT_FALSE(ads.isUsingAdmobRewardedVideo);
  EXPECT_FALSE(ads.isUsingVantorAds);
}

TEST_F(AdsTest, TestIdsReplaceThePrimaryIdsByPlatform) {
  struct Case {
    bool useTestIds;
    game::gamePlatform platform;
    const char* appId;
    const char* videoId;
  };
  game::AdsConfig settings;
  settings.admobIds = {"own-app", "own-video"};
  settings.androidFixedIds = {"android-app", "android-video"};
  settings.iphoneFixedIds = {"iphone-test-app", "iphone-test-video"};
  // With test ids off the platform makes no difference and the configured ids stay; with them on,
  // the platform picks the set.
  const Case cases[] = {
      {false, game::gamePlatform::Iphone, "own-app", "own-video"},
      {true, game::gamePlatform::Android, "android-app", "android-video"},
      {true, game::gamePlatform::Iphone, "iphone-test-app", "iphone-test-video"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.appId));
    TearDown();
    SetUp();
    settings.useAdmobTestIdsForNow = c.useTestIds;
    settings.currentPlatform = c.platform;
    Ads_Manager& ads = MakeAds(settings);
    Step();
    EXPECT_EQ(ads.admobAppId, c.appId);
    EXPECT_EQ(ads.admobRewardedVideoID, c.videoId);
    EXPECT_EQ(Local(ads.admobNetwork)->adUnitId(), c.videoId) << "the video is loaded for the id in use";
  }
}

TEST_F(AdsTest, ASecondManagerDestroysItselfAndTheFirstSurvivesSceneLoads) {
  Ads_Manager& first = MakeAds();
  // Can be asked after the scene load whether the manager still exists, where the plain reference
  // would dangle if it did not.
  const eng::Weak<Ads_Manager> firstHandle(first);
  engine->scenes().Register("next", [](eng::Scene& next) {
    eng::Entity& copy = next.CreateEntity("AdsManager");
    copy.AddComponent<Ads_Manager>().config = game::AdsConfig{};
  });
  engine->scenes().LoadScene("next");
  Step(3);

  ASSERT_TRUE(firstHandle.Get());
  EXPECT_EQ(Ads_Manager::_Instance.get(), &first);
  int live = 0;
  // Counts managers over the whole engine, because checking _Instance alone would not reveal a
  // second one left alive.
  engine->ForEachEntity([&](eng::Entity& e) { live += e.GetComponent<Ads_Manager>() ? 1 : 0; });
  EXPECT_EQ(live, 1);
  EXPECT_EQ(CapturedLines("Admob rewarded video is not in use; the primary network is not initialised"), 0)
      << "the copy never starts";
}

TEST_F(AdsTest, AVideoPlaysOnAcrossASceneLoadAndAGoneHandlerIsSkipped) {
  Ads_Manager& ads = MakeLoadedAds(OnlyAdmobFills());
  // The owner belongs to the current scene and goes away with it, while the manager and the
  // playing video carry on.
  HandleCallingPoint(kRevive);
  StoreCallingPoint(kRevive);
  ASSERT_EQ(ads._ShowVantor_Else_AdmobRewardedAd(), Ads_Manager::kShowing);

  engine->scenes().Register("next", [](eng::Scene&) {});
  engine->scenes().LoadScene("next");
  Step(2);
  ASSERT_NE(CloseButton(), nullptr);
  // Together with the two frames above this passes the 5 second mark, so the video ends in the new
  // scene.
  StepSeconds(5.0);
  EXPECT_EQ(CloseButton(), nullptr);
  // The status records the outcome even though the result could not be delivered.
  EXPECT_EQ(ads.AdmobRewardedAdStatus(), "Finished playing");
  EXPECT_EQ(CapturedLines("Rewarded video result \"Finished playing\" for calling point 0 not delivered: "
                          "ReviveManager is not live"),
            1);
}

// ---------------------------------------------------------------- state dump

TEST_F(AdsTest, TheStateDumpShowsTheNetworksAndTheOverlay) {
  Ads_Manager& ads = MakeLoadedAds(OnlyAdmobFills());
  // Stored before the first capture, since the dump reads the calling point from the preference
  // store.
  StoreCallingPoint(RewardedVideoRouting::kReviveBoss);
  nlohmann::json before = eng::StateDump::Capture(*engine, store.get())["ads"];
  EXPECT_EQ(before["isUsingAdmobRewardedVideo"], true);
  EXPECT_EQ(before["isUsingVantorAds"], true);
  EXPECT_EQ(before["admobReady"], true);
  EXPECT_EQ(before["vantorReady"], false);
  EXPECT_EQ(before["overlayShown"], false);
  EXPECT_EQ(before["callingPoint"], 5);

  ASSERT_EQ(ads._ShowVantor_Else_AdmobRewardedAd(), Ads_Manager::kShowing);
  StepSeconds(2.0);
  nlohmann::json during = eng::StateDump::Capture(*engine, store.get())["ads"];
  EXPECT_EQ(during["overlayShown"], true);
  EXPECT_EQ(during["overlayNetwork"], "Primary network");
  // 2 of the 5 seconds have played. The tolerance of 0.05 allows about three frames.
  EXPECT_NEAR(during["secondsLeft"].get<double>(), 3.0, 0.05);
  // Showing a video uses it up; the next one loads only after the close.
  EXPECT_EQ(during["admobReady"], false);
}

}  // namespace
