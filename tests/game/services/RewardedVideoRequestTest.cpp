/*
 * Checks what RequestRewardedVideo answers, shows and stores for each outcome. The fixture turns
 * the internet on and stores a previous calling point; Request then asks for another point and
 * records any text shown. A started video replaces the stored point, while the refusals checked
 * here leave the previous one in place.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/services/RewardedVideoRequest.h"
#include "tests/game/services/AdsFixture.h"

namespace {

using game::Ads_Manager;
using game::RequestRewardedVideo;
namespace rv = game::rewarded_video;

// A network whose every question raises an error.
class BrokenNetwork : public game::RewardedVideoNetwork {
 public:
  void Initialize(const std::string&, bool) override {}
  void SetEvents(Events) override {}
  void Load(const std::string&) override {}
  // Only the two calls that concern the video itself throw; the other overrides return quietly, so
  // the manager can be set up before the error arises.
  bool IsLoaded() const override { throw std::runtime_error("network down"); }
  bool Show() override { throw std::runtime_error("network down"); }
  const std::string& NetworkName() const override { return name; }
  bool IsShowing() const override { return false; }
  float SecondsLeft() const override { return 0.0f; }
  std::string name = "Broken";
};

class RewardedVideoRequestTest : public ads_test::AdsTest {
 protected:
  // The two points must differ, or an unchanged stored value could not be told from a new one.
  static constexpr int kPreviousPoint = 6;
  static constexpr int kAskingPoint = 5;

  void SetUp() override {
    AdsTest::SetUp();
    game::I_InternetConnect::isInternetAvailable = true;
    StoreCallingPoint(kPreviousPoint);
  }

  int Request() {
    return RequestRewardedVideo(kAskingPoint, [this](const std::string& text, float resetAfter) {
      // Joins text and duration into one string to compare. std::to_string gives six decimals, so
      // 0.5 becomes "0.500000" and is cut to "0.5".
      shown.push_back(text + " @" + std::to_string(resetAfter).substr(0, 3));
    });
  }
  static int StoredPoint() { return game::Prefs::Get(game::PrefKeys::kRewardedAdCallingPoint); }

  std::vector<std::string> shown;
};

TEST_F(RewardedVideoRequestTest, AShowingVideoStoresTheCallingPointAndShowsNoText) {
  MakeLoadedAds();
  EXPECT_EQ(Request(), rv::kShowing);
  EXPECT_EQ(StoredPoint(), kAskingPoint);
  EXPECT_TRUE(shown.empty());
  // The close button stands as evidence that a video really is on screen.
  EXPECT_NE(CloseButton(), nullptr);
}

TEST_F(RewardedVideoRequestTest, WithoutInternetTheNetworksAreNotAsked) {
  Ads_Manager& ads = MakeLoadedAds();
  game::I_InternetConnect::isInternetAvailable = false;
  EXPECT_EQ(Request(), rv::kNoInternet);
  EXPECT_EQ(shown, std::vector<std::string>{"No Internet connection @0.5"});
  EXPECT_EQ(StoredPoint(), kPreviousPoint);
  // The loaded video is still there, so the internet check came before any network was used.
  EXPECT_TRUE(ads.IsVantorReady()) << "no video was used";
}

TEST_F(RewardedVideoRequestTest, NoVideoReadyShowsTheTryAgainTextForOneSecond) {
  game::AdsConfig settings;
  // Both networks must be without a video; one with fill could still answer the request.
  settings.admob.fill = false;
  settings.vantor.fill = false;
  MakeLoadedAds(settings);
  EXPECT_EQ(Request(), rv::kNoVideoReady);
  EXPECT_EQ(shown, std::vector<std::string>{"No Ad Available.\nTry Again. @1.0"});
  EXPECT_EQ(CapturedLines("Vantor Rewarded Ad Not Available now !"), 1);
  EXPECT_EQ(StoredPoint(), kPreviousPoint);
}

TEST_F(RewardedVideoRequestTest, NetworksOffOrMissingChangeNothing) {
  SetNetwork(eng::NetworkMode::Off);
  MakeAds();
  Step();
  EXPECT_EQ(Request(), rv::kNetworkNotInUse);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(StoredPoint(), kPreviousPoint);
}

TEST_F(RewardedVideoRequestTest, WithoutAnAdManagerNothingHappens) {
  EXPECT_EQ(Request(), rv::kNetworkNotInUse);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(StoredPoint(), kPreviousPoint);
}

TEST_F(RewardedVideoRequestTest, ANetworkErrorAnswersNinetyNineAndChangesNothing) {
  eng::Entity& holder = scene().CreateEntity("AdsManager");
  // Kept inactive while config and network are filled in, so the manager becomes active with the
  // broken network already in place.
  holder.SetActive(false);
  Ads_Manager& ads = holder.AddComponent<Ads_Manager>();
  ads.config = game::AdsConfig{};
  ads.vantorNetwork = &holder.AddComponent<BrokenNetwork>();
  holder.SetActive(true);
  Step();

  EXPECT_EQ(Request(), rv::kNetworkError);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(StoredPoint(), kPreviousPoint);
}

TEST_F(RewardedVideoRequestTest, AnEmptyStatusShowerIsAllowed) {
  game::I_InternetConnect::isInternetAvailable = false;
  // No internet is an outcome that shows text, so this reaches the point where the empty shower
  // would be called; it must be skipped there.
  EXPECT_EQ(RequestRewardedVideo(kAskingPoint, {}), rv::kNoInternet);
}

// The calling point is stored before any outcome can arrive, so even a video that fails at once reaches the
// feature that asked for it.
TEST_F(RewardedVideoRequestTest, AVideoThatFailsAtOnceReachesTheAskingFeature) {
  game::AdsConfig settings;
  settings.vantor.fail = true;
  MakeLoadedAds(settings);
  ads_test::HandlerOwner& asking = HandleCallingPoint(kAskingPoint);
  // The previous point has a live handler too, so a result sent to the old point would be caught
  // and not just lost.
  ads_test::HandlerOwner& previous = HandleCallingPoint(kPreviousPoint);
  // The request itself still answers kShowing; the failure reaches the handler by the next frame.
  ASSERT_EQ(Request(), rv::kShowing);
  Step();
  EXPECT_EQ(asking.received, std::vector<std::string>{"Failed"});
  EXPECT_TRUE(previous.received.empty());
}

}  // namespace
