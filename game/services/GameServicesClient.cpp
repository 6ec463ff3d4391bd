#include "game/services/GameServicesClient.h"

#include "engine/core/Engine.h"

namespace game {
namespace {

class AbsentGameServices final : public GameServicesClient {
 public:
  bool IsSupported() const override { return false; }
  bool IsSignedIn() const override { return false; }
  void ShowLeaderboards() override {}
};

}  // namespace

GameServicesClient& GameServicesClient::Current() {
  if (GameServicesClient* service = eng::Engine::Current().GetService<GameServicesClient>()) return *service;
  static AbsentGameServices absent;
  return absent;
}

}  // namespace game
