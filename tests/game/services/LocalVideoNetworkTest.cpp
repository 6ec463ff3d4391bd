/*
 * Drives a LocalVideoNetwork through loading, showing and ending a video in stepped time, and
 * compares the events it raises with an expected list. MakeNetwork configures the network and
 * connects listeners that append a word per event, so the list shows both order and number. The
 * usual path is Load, a wait for the load time, Show, then a wait for the video's length or a
 * press on the close button. Showing uses the video up, so another show needs another load.
 * On-screen state is read from the overlay's text entities by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "tests/game/services/AdsFixture.h"

namespace {

using game::LocalVideoNetwork;
using game::RewardedVideoNetwork;
using game::RewardedVideoOverlay;

// One local network on its own, its events written to a list.
class LocalVideoNetworkTest : public ads_test::AdsTest {
 protected:
  // Settings, placement and listeners are all in place before Initialize, because an auto-loading
  // network starts its first load there.
  LocalVideoNetwork& MakeNetwork(const game::AdNetworkSettings& settings, const std::string& autoLoad = "") {
    LocalVideoNetwork& made = scene().CreateEntity("network").AddComponent<LocalVideoNetwork>();
    made.settings = settings;
    made.autoLoadPlacement = autoLoad;
    RewardedVideoNetwork::Events listen;
    listen.loaded = [this] { events.push_back("loaded"); };
    listen.failedToLoad = [this](const std::string&) { events.push_back("failedToLoad"); };
    listen.opening = [this] { events.push_back("opening"); };
    listen.failedToShow = [this](const std::string&) { events.push_back("failedToShow"); };
    listen.ended = [this](RewardedVideoNetwork::Ending ending) {
      // An ending other than WatchedToEnd is written as "closedEarly".
      events.push_back(ending == RewardedVideoNetwork::Ending::WatchedToEnd ? "watched" : "closedEarly");
    };
    made.SetEvents(listen);
    made.Initialize("app", true);
    return made;
  }

  // The defaults explain the waits in the tests: 1.1 seconds gets past a 1 second load and 5.1
  // past a 5 second video.
  static game::AdNetworkSettings Settings(float loadSeconds = 1.0f, float videoSeconds = 5.0f) {
    game::AdNetworkSettings settings{"Test network"};
    settings.loadSeconds = loadSeconds;
    settings.videoSeconds = videoSeconds;
    return settings;
  }

  std::string OverlayText(const std::string& name) {
    eng::Entity* entity = engine->FindActiveEntity(name);
    eng::Text* text = entity ? entity->GetComponent<eng::Text>() : nullptr;
    return text ? text->text : "<none>";
  }

  std::vector<std::string> events;
};

TEST_F(LocalVideoNetworkTest, AVideoLoadsAfterTheConfiguredDelay) {
  LocalVideoNetwork& network = MakeNetwork(Settings(2.0f));
  network.Load("unit");
  EXPECT_TRUE(network.loading());
  // 1.9 seconds is just short of the 2 second load, and the 0.2 added below makes 2.1.
  StepSeconds(1.9);
  EXPECT_FALSE(network.IsLoaded());
  EXPECT_TRUE(events.empty());
  StepSeconds(0.2);
  EXPECT_TRUE(network.IsLoaded());
  EXPECT_EQ(events, std::vector<std::string>{"loaded"});
}

TEST_F(LocalVideoNetworkTest, WithoutFillTheLoadFails) {
  game::AdNetworkSettings settings = Settings();
  settings.fill = false;
  LocalVideoNetwork& network = MakeNetwork(settings);
  network.Load("unit");
  StepSeconds(1.1);
  EXPECT_FALSE(network.IsLoaded());
  EXPECT_FALSE(network.loading());
  EXPECT_EQ(events, std::vector<std::string>{"failedToLoad"});
}

TEST_F(LocalVideoNetworkTest, AZeroSecondLoadStillReportsAfterTheCallReturns) {
  LocalVideoNetwork& network = MakeNetwork(Settings(0.0f));
  network.Load("unit");
  // Even with no delay the event waits for the next frame, so a caller can finish its own work
  // after Load first.
  EXPECT_TRUE(events.empty());
  Step();
  EXPECT_EQ(events, std::vector<std::string>{"loaded"});
}

TEST_F(LocalVideoNetworkTest, AnAutoLoadingNetworkLoadsItsPlacementOnInitialiseAndAfterEachShow) {
  LocalVideoNetwork& network = MakeNetwork(Settings(), "rewardedVideo");
  EXPECT_EQ(network.adUnitId(), "rewardedVideo");
  StepSeconds(1.1);
  ASSERT_TRUE(network.Show());
  StepSeconds(5.1);
  // No Load call is made in this test: the end of the video starts the next load by itself.
  EXPECT_TRUE(network.loading());
  StepSeconds(1.1);
  EXPECT_TRUE(network.IsLoaded());
}

TEST_F(LocalVideoNetworkTest, ShowingWithoutALoadedVideoDoesNothing) {
  LocalVideoNetwork& network = MakeNetwork(Settings());
  EXPECT_FALSE(network.Show());
  network.Load("unit");
  // A load under way does not count as a loaded video, so Show refuses and raises no event.
  EXPECT_FALSE(network.Show()) << "still loading";
  EXPECT_EQ(CloseButton(), nullptr);
  EXPECT_TRUE(events.empty());
}

TEST_F(LocalVideoNetworkTest, TheOverlayCountsDownAndFinishesAtZero) {
  LocalVideoNetwork& network = MakeNetwork(Settings());
  network.Load("unit");
  StepSeconds(1.1);
  // Drops "loaded", so the lists below begin with the show.
  events.clear();
  ASSERT_TRUE(network.Show());
  EXPECT_EQ(events, std::vector<std::string>{"opening"});
  EXPECT_FALSE(network.IsLoaded()) << "a video is shown once";
  EXPECT_EQ(OverlayText("adTitle"), "Rewarded video");
  EXPECT_EQ(OverlayText("adNetworkName"), "Test network");
  EXPECT_EQ(OverlayText("adCountdown"), "5");

  // Sampled one second apart from the 5 seen at the start. The fifth second brings the count to
  // zero, which closes the overlay and reports "watched".
  const std::vector<std::string> shown = {"4", "3", "2", "1"};
  for (const std::string& count : shown) {
    StepSeconds(1.0);
    EXPECT_EQ(OverlayText("adCountdown"), count);
  }
  EXPECT_TRUE(network.IsShowing());
  StepSeconds(1.0);
  EXPECT_FALSE(network.IsShowing());
  EXPECT_EQ(CloseButton(), nullptr);
  EXPECT_EQ(events, (std::vector<std::string>{"opening", "watched"}));
}

TEST_F(LocalVideoNetworkTest, TheCloseButtonEndsTheVideoEarlyOnce) {
  LocalVideoNetwork& network = MakeNetwork(Settings());
  network.Load("unit");
  StepSeconds(1.1);
  ASSERT_TRUE(network.Show());
  StepSeconds(4.5);
  ASSERT_TRUE(PressClose());
  EXPECT_FALSE(network.IsShowing());
  // The overlay object is still there after closing. This second close, and the 2 seconds that
  // carry the clock from 4.5 past the 5 second end, must not add another ending.
  network.overlay()->CloseAd();
  StepSeconds(2.0);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "closedEarly"}));
}

TEST_F(LocalVideoNetworkTest, AConfiguredFailureFailsOnShowWithoutAnOverlay) {
  game::AdNetworkSettings settings = Settings();
  settings.fail = true;
  LocalVideoNetwork& network = MakeNetwork(settings);
  network.Load("unit");
  StepSeconds(1.1);
  events.clear();
  // Show returns true although the video will fail: the failure arrives as an event one frame
  // later, and the loaded video is used up all the same.
  ASSERT_TRUE(network.Show());
  EXPECT_TRUE(events.empty()) << "the failure comes after Show returns";
  Step();
  EXPECT_EQ(events, std::vector<std::string>{"failedToShow"});
  EXPECT_EQ(CloseButton(), nullptr);
  EXPECT_FALSE(network.IsLoaded());
}

TEST_F(LocalVideoNetworkTest, TheOverlayIsOnTopInTheSceneThatSurvivesLoads) {
  LocalVideoNetwork& network = MakeNetwork(Settings());
  network.Load("unit");
  StepSeconds(1.1);
  ASSERT_TRUE(network.Show());
  RewardedVideoOverlay* overlay = network.overlay();
  ASSERT_NE(overlay, nullptr);
  // Being in the persistent scene is what lets the overlay outlive a scene load.
  EXPECT_EQ(&overlay->entity().scene(), &engine->scenes().persistentScene());
  const std::vector<eng::Canvas*> canvases = eng::Canvas::ActiveCanvases();
  ASSERT_FALSE(canvases.empty());
  // The last canvas in the active list is taken as the topmost one.
  EXPECT_EQ(canvases.back(), overlay->entity().GetComponent<eng::Canvas>());
}

TEST_F(LocalVideoNetworkTest, ASecondVideoReusesTheOverlay) {
  LocalVideoNetwork& network = MakeNetwork(Settings(1.0f, 2.0f));
  RewardedVideoOverlay* first = nullptr;
  for (int video = 0; video < 2; ++video) {
    network.Load("unit");
    StepSeconds(1.1);
    ASSERT_TRUE(network.Show());
    // Remembered in the first round; the second round must get the same pointer, with the
    // countdown back at 2.
    if (!first) first = network.overlay();
    EXPECT_EQ(network.overlay(), first);
    EXPECT_EQ(OverlayText("adCountdown"), "2");
    StepSeconds(2.1);
  }
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "watched", "loaded", "opening", "watched"}));
}

}  // namespace
