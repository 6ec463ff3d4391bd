/*
 * Carries sign-in, score posts and the leaderboard screen from the game to a PlayGamesClient.
 * Awake settles the client and the board identifiers, then Start initialises the client and signs
 * in. The answer to a sign-in sets the session flag and the status text, while posting and showing
 * ask the client itself whether the player is signed in.
 */
#include "game/services/PlayServices.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/platform/LeaderboardStore.h"
#include "engine/platform/Platform.h"
#include "game/services/I_InternetConnect.h"
#include "game/services/LocalPlayGamesClient.h"
#include "game/services/PlayServicesConfig.h"

namespace game {

eng::Instance<PlayServices> PlayServices::instance{"PlayServices.instance"};

const eng::ClassInfo& PlayServices::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<PlayServices>(
      "PlayServices", {{"SignIn", &PlayServices::SignIn}, {"ShowLeaderBoards", &PlayServices::ShowLeaderBoards}});
  return info;
}

void PlayServices::Awake() {
  instance.set(this);
  eng::Engine& engine = eng::Engine::Current();
  engine.scenes().DontDestroyOnLoad(entity());
  const eng::Platform* platform = engine.GetService<eng::Platform>();
  eng::Log::Line(std::string("Run in bg status : ") + (platform && platform->RunInBackground() ? "True" : "False"));
  const PlayServicesConfig& config = PlayServicesConfig::Shared();
  // The store is looked up once, here, so InstallLocalServices must have run by now for scores to
  // reach the store on disk. A client already set is kept.
  if (!client)
    client = std::make_shared<LocalPlayGamesClient>(config, engine.GetSharedService<eng::LeaderboardStore>());
  if (levelLeaderboardId.empty()) levelLeaderboardId = config.levelBoardId;
  if (endlessLeaderboardId.empty()) endlessLeaderboardId = config.endlessBoardId;
}

void PlayServices::Start() {
  if (!GuardPasses()) {
    playGamesAvailableForCurrentSession = false;
    return;
  }
  // Initialise comes before Authenticate, and this is the one place here that calls it.
  client->Initialise(/*debugLogging=*/true);
  SignIn();
}

bool PlayServices::IsPlayGamesSupported() const { return client && client->IsSupported(); }

// True also means that `client` is not null, which is why the callers use it without a check of
// their own.
bool PlayServices::GuardPasses() const {
  if (!IsPlayGamesSupported()) return false;
  const std::optional<eng::NetworkReachability> reach = I_InternetConnect::DeviceReachability();
  // An empty optional equals neither value, so an unknown reachability counts as no network.
  return reach == eng::NetworkReachability::ReachableViaCarrierDataNetwork ||
         reach == eng::NetworkReachability::ReachableViaLocalAreaNetwork;
}

void PlayServices::SignIn() {
  if (!GuardPasses()) return;
  // The answer may come after this component is gone, so the callback holds a weak reference and
  // drops the answer when nothing is left to take it.
  client->Authenticate([self = eng::Weak<PlayServices>(this)](bool signedIn) {
    PlayServices* live = self.Get();
    if (!live) return;
    live->playGamesAvailableForCurrentSession = signedIn;
    live->status = signedIn ? "Signed In Now!" : "SignIn Failed!";
  });
}

void PlayServices::PostScoreToLeaderBoard(std::int64_t score, const std::string& leaderBoardID) {
  if (!GuardPasses()) return;
  if (client->IsAuthenticated()) {
    client->ReportScore(score, leaderBoardID);
  } else {
    status = "Can't post score. User not Signed In!";
  }
}

void PlayServices::ShowLeaderBoards() {
  if (!GuardPasses()) return;
  if (client->IsAuthenticated()) {
    client->ShowLeaderboardUI();
    status = "Showing Leader Board";
  } else {
    status = "User not Signed In!";
  }
}

void PlayServices::ReportState(nlohmann::json& dump) const {
  // Each copy would write the same "leaderboards" entry, so only the one `instance` points at
  // reports.
  if (instance.get() != this) return;
  dump["leaderboards"] = {
      {"status", status},
      {"signedIn", playGamesAvailableForCurrentSession},
      {"supported", IsPlayGamesSupported()},
      {"levelBoardId", levelLeaderboardId},
      {"endlessBoardId", endlessLeaderboardId},
      {"client", client ? client->Status() : nlohmann::json(nullptr)},
  };
}

}  // namespace game
