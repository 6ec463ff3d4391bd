/*
 * Answers questions about the running mode without its callers having to know the managers. Level
 * readings come from the level manager's own static instance, while endless and boss readings go
 * through pointers that the setters put into two static slots. Each reading looks its manager up
 * anew and falls back to false or 0 when there is none.
 */
#include "game/foundation/GameManagerSeam.h"

#include <string>
#include <utility>

#include "engine/core/Statics.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/menu/Manager_Menu.h"

namespace game {
namespace {

// Holds a registered manager of another mode; reset with the rest of the run state.
template <class T>
class ManagerSlot final : public eng::StaticSlot {
 public:
  explicit ManagerSlot(std::string name) : eng::StaticSlot(std::move(name)) {}
  T* game = nullptr;
  // Only forgets the pointer; the slot does not own the manager and must not delete it.
  void Reset() override { game = nullptr; }
  bool Dumped() const override { return false; }
};

ManagerSlot<EndlessGame>& EndlessSlot() {
  static ManagerSlot<EndlessGame> slot("GameManagerSeam.endless");
  return slot;
}

ManagerSlot<BossGame>& BossSlot() {
  static ManagerSlot<BossGame> slot("GameManagerSeam.boss");
  return slot;
}

}  // namespace

bool GameManagerSeam::LevelModeSelected() { return Manager_Menu::_IsLevelModeSelected.get(); }

bool GameManagerSeam::LevelGamePaused() {
  const GamePlayManager_Levels* manager = GamePlayManager_Levels::_Instance.get();
  return manager && manager->isPaused;
}

float GameManagerSeam::LevelRiseSpeed() {
  const GamePlayManager_Levels* manager = GamePlayManager_Levels::_Instance.get();
  return manager ? manager->currentRiseUpSpeed : 0.0f;
}

EndlessGame* GameManagerSeam::Endless() { return EndlessSlot().game; }
// A later call replaces the registration and null clears it. The pointer is raw, so the manager
// must live as long as it stays registered.
void GameManagerSeam::SetEndless(EndlessGame* game) { EndlessSlot().game = game; }
BossGame* GameManagerSeam::Boss() { return BossSlot().game; }
void GameManagerSeam::SetBoss(BossGame* game) { BossSlot().game = game; }

bool GameManagerSeam::EndlessGamePaused() {
  const EndlessGame* game = Endless();
  return game && game->IsPaused();
}

bool GameManagerSeam::EndlessRunOver() {
  const EndlessGame* game = Endless();
  // Panel 3 means over; with no manager the run counts as not over.
  return game && game->CurrentPanel() == kEndlessGameOverPanel;
}

float GameManagerSeam::EndlessRiseSpeed() {
  const EndlessGame* game = Endless();
  return game ? game->RiseSpeed() : 0.0f;
}

bool GameManagerSeam::BossGamePaused() {
  const BossGame* game = Boss();
  return game && game->IsPaused();
}

}  // namespace game
