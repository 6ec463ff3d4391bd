/*
 * Opens the two local stores, hands them to the engine as services and adds a system that looks
 * after them. Each store is shared between its service and that system, so the rows committed and
 * polled are the same ones the services expose.
 */
#include "game/services/LocalServices.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/platform/AnalyticsStore.h"
#include "engine/platform/LeaderboardStore.h"

namespace game {
namespace {

// Scene changes are when a run's events must reach the disk; the frames between them never wait for it.
class LocalStoreUpkeep final : public eng::EngineSystem {
 public:
  LocalStoreUpkeep(std::shared_ptr<eng::AnalyticsStore> analytics, std::shared_ptr<eng::LeaderboardStore> boards)
      : analytics_(std::move(analytics)), boards_(std::move(boards)) {}

  void OnSceneUnloaded(eng::Engine& /*engine*/) override {
    analytics_->rows().CommitSoon();
    boards_->rows().CommitSoon();
  }
  // Runs once a frame, so whatever a commit asked for at a scene change still has to do or tell is
  // taken up here and not in the scene change itself.
  void AfterLateUpdate(eng::Engine& /*engine*/) override {
    analytics_->rows().Poll();
    boards_->rows().Poll();
  }

 private:
  std::shared_ptr<eng::AnalyticsStore> analytics_;
  std::shared_ptr<eng::LeaderboardStore> boards_;
};

}  // namespace

void InstallLocalServices(eng::Engine& engine, const std::filesystem::path& dataDir) {
  std::shared_ptr<eng::AnalyticsStore> analytics = eng::AnalyticsStore::Open(dataDir);
  std::shared_ptr<eng::LeaderboardStore> boards = eng::LeaderboardStore::Open(dataDir);
  engine.SetService<eng::AnalyticsSink>(analytics);
  engine.SetService<eng::LeaderboardStore>(boards);
  // The pointers are moved only now, after both services have been set from them; moved any
  // earlier, they would be empty there.
  engine.AddSystem(std::make_unique<LocalStoreUpkeep>(std::move(analytics), std::move(boards)));
}

}  // namespace game
