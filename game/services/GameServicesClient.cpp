/*
 * Answers the menu's questions about game services by forwarding to the live PlayServices, or with
 * fixed refusals when there is none. Current chooses again on each call, and both of its own
 * answers are shared objects without state.
 */
#include "game/services/GameServicesClient.h"

#include "engine/core/Engine.h"
#include "game/services/PlayServices.h"

namespace game {
namespace {

class PlayServicesClient final : public GameServicesClient {
 public:
  bool IsSupported() const override { return Live() && Live()->IsPlayGamesSupported(); }
  bool IsSignedIn() const override { return Live() && Live()->IsUserSignedIn(); }
  void ShowLeaderboards() override {
    if (PlayServices* services = Live()) services->ShowLeaderBoards();
  }

 private:
  // Read at each use because the static adapter can outlast the PlayServices object; with none
  // alive, the queries answer false and the show request does nothing.
  static PlayServices* Live() { return PlayServices::instance.get(); }
};

class AbsentGameServices final : public GameServicesClient {
 public:
  bool IsSupported() const override { return false; }
  bool IsSignedIn() const override { return false; }
  void ShowLeaderboards() override {}
};

}  // namespace

GameServicesClient& GameServicesClient::Current() {
  if (GameServicesClient* service = eng::Engine::Current().GetService<GameServicesClient>()) return *service;
  if (PlayServices::instance) {
    static PlayServicesClient client;
    return client;
  }
  static AbsentGameServices absent;
  return absent;
}

}  // namespace game
