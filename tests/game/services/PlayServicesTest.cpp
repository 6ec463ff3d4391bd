/*
 * Runs PlayServices with the local client on an in-memory leaderboard store and checks which
 * scores get through. Sign-in is tried once at start-up, so network and config must be set before
 * MakeServices. Later posts pass guards for support, internet and sign-in before they reach the
 * store. The tests read the result from the entries on the boards and from Status(), which keeps
 * its last message when a guard stops a post silently.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/platform/LeaderboardStore.h"
#include "engine/platform/Reachability.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "game/services/GameServicesClient.h"
#include "game/services/LeaderboardPoster.h"
#include "game/services/LocalPlayGamesClient.h"
#include "game/services/PlayServices.h"
#include "tests/game/foundation/PrefsFixture.h"

namespace {

using game::LeaderboardPoster;
using game::PlayServices;
using game::PlayServicesConfig;

class PlayServicesTest : public testing_support::PrefsTest {
 protected:
  void SetUp() override {
    PrefsTest::SetUp();
    // The test keeps this pointer and also hands it to the client, so it can read back exactly
    // what was posted.
    boards = eng::LeaderboardStore::OpenInMemory();
    engine->SetService<eng::LeaderboardStore>(boards);
    SetNetwork(eng::NetworkMode::On);
  }
  void SetNetwork(eng::NetworkMode mode) {
    // Installs a new service object instead of changing the old one, so the new mode is seen by
    // code that asks the engine again.
    engine->SetService<eng::Reachability>(std::make_shared<eng::Reachability>(mode));
  }
  // Created with our local client on `config`, and started.
  PlayServices& MakeServices(const PlayServicesConfig& config = {}) {
    eng::Entity& holder = scene().CreateEntity("PlayServices");
    // Kept inactive until the client and board ids are set, because activating the holder starts
    // the component, which needs them for sign-in.
    holder.SetActive(false);
    auto& services = holder.AddComponent<PlayServices>();
    services.client = std::make_shared<game::LocalPlayGamesClient>(config, boards);
    services.levelLeaderboardId = config.levelBoardId;
    services.endlessLeaderboardId = config.endlessBoardId;
    holder.SetActive(true);
    Step();
    return services;
  }
  // Takes the route the game takes: the poster picks the board id from the enum, while the guards
  // test calls the services with an id.
  void Post(std::int64_t score, LeaderboardPoster::Board board) {
    LeaderboardPoster::Current().PostScoreToLeaderBoard(score, board);
  }

  std::shared_ptr<eng::LeaderboardStore> boards;
};

TEST_F(PlayServicesTest, SignedInAtStartItPostsEachBoardsScoresUnderTheProfilesName) {
  // The name is stored before sign-in and turns up as the player of the posted entry.
  game::Prefs::Set(game::PrefKeys::kPlayerName, "Ann");
  PlayServices& services = MakeServices();
  EXPECT_TRUE(services.IsUserSignedIn());
  EXPECT_EQ(services.Status(), "Signed In Now!");
  Post(1800, LeaderboardPoster::Board::Level);
  Post(42, LeaderboardPoster::Board::Endless);
  ASSERT_EQ(boards->Top("flailrise_level_board", 10).size(), 1u);
  EXPECT_EQ(boards->Top("flailrise_level_board", 10)[0].score, 1800);
  EXPECT_EQ(boards->Top("flailrise_level_board", 10)[0].player, "Ann");
  ASSERT_EQ(boards->Top("flailrise_endless_board", 10).size(), 1u);
  EXPECT_EQ(boards->Top("flailrise_endless_board", 10)[0].score, 42);
  EXPECT_TRUE(eng::Log::CapturedContains("Run in bg status : False"));
}

TEST_F(PlayServicesTest, OfflineAtStartUpThereIsNoSignInAndEveryPostOfTheRunIsDropped) {
  SetNetwork(eng::NetworkMode::Off);
  PlayServices& services = MakeServices();
  EXPECT_FALSE(services.IsUserSignedIn());
  EXPECT_EQ(services.Status(), "null");
  // The network comes back and 60 frames pass, yet no second sign-in is tried. The later posts
  // therefore stop at the sign-in guard, which replaces the "null" status.
  SetNetwork(eng::NetworkMode::On);
  Step(60);
  Post(1800, LeaderboardPoster::Board::Level);
  Post(5, LeaderboardPoster::Board::Endless);
  EXPECT_FALSE(services.IsUserSignedIn()) << "sign-in is tried once, at start-up";
  EXPECT_EQ(services.Status(), "Can't post score. User not Signed In!");
  EXPECT_EQ(boards->EntryCount("flailrise_level_board") + boards->EntryCount("flailrise_endless_board"), 0u);
}

TEST_F(PlayServicesTest, EachGuardStopsPostsAndTheScreenOnItsOwn) {
  struct Case {
    const char* name;
    PlayServicesConfig config;
    bool offlineAfterSignIn;
    std::string status;
  };
  PlayServicesConfig unsupported;
  unsupported.supported = false;
  PlayServicesConfig refused;
  refused.signInSucceeds = false;
  // The expected status tells the guards apart. Lack of support leaves "null" and lost internet
  // leaves the sign-in message, as neither guard writes one; the sign-in guard writes its own.
  const Case cases[] = {
      {"client not supported", unsupported, false, "null"},
      {"sign-in refused", refused, false, "Can't post score. User not Signed In!"},
      {"the internet gone after sign-in", PlayServicesConfig{}, true, "Signed In Now!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetNetwork(eng::NetworkMode::On);
    PlayServices& services = MakeServices(c.config);
    if (c.offlineAfterSignIn) SetNetwork(eng::NetworkMode::Off);
    services.PostScoreToLeaderBoard(100, c.config.levelBoardId);
    EXPECT_EQ(services.Status(), c.status);
    // The store is shared by the three rows, so a zero here also covers the rows before.
    EXPECT_EQ(boards->EntryCount(c.config.levelBoardId), 0u);
  }
}

TEST_F(PlayServicesTest, TheMenusViewAnswersForTheNewestServices) {
  PlayServicesConfig refused;
  refused.signInSucceeds = false;
  MakeServices();
  EXPECT_TRUE(game::GameServicesClient::Current().IsSignedIn());
  // The later services take over the instance, so the shared view changes from signed in to not
  // signed in while support stays true.
  PlayServices& newest = MakeServices(refused);
  EXPECT_EQ(PlayServices::instance.get(), &newest);
  EXPECT_TRUE(game::GameServicesClient::Current().IsSupported());
  EXPECT_FALSE(game::GameServicesClient::Current().IsSignedIn());
  EXPECT_EQ(newest.Status(), "SignIn Failed!");
  // Asking for the boards without being signed in replaces "SignIn Failed!" with its own message.
  newest.ShowLeaderBoards();
  EXPECT_EQ(newest.Status(), "User not Signed In!");
}

}  // namespace
