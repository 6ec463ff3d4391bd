/*
 * Runs two spawn loops, one per pool, out of delayed calls by name. InstantiateInitialCollectables
 * turns the rates into intervals and schedules the first call of each loop; from then on each call
 * spawns if play is running and schedules itself again. The loops share one generation point, so
 * successive spawns of either kind land at staggered distances ahead of the player. An interval
 * must be set before its loop starts: in level 1 the initial call sets the intervals only, and
 * InstantiateInitialPowerUpsForFirstTime starts the loops later.
 */
#include "game/pickups/PowerUpsController.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/foundation/GameManagerSeam.h"
#include "game/levels/GamePlayManager_Levels.h"

namespace game {

namespace {

// Invoke takes a method by name, and the same constants key the table in GetClassInfo, so a
// scheduled call and its table entry cannot drift apart.
constexpr const char* kIncreaseLevels = "InstantiatePowerIncreaseCollectable_Levels";
constexpr const char* kDecreaseLevels = "InstantiatePowerDecreaseCollectable_Levels";
constexpr const char* kIncreaseEndless = "InstantiatePowerIncreaseCollectable";
constexpr const char* kDecreaseEndless = "InstantiatePowerDecreaseCollectable";

// Level 1 holds its pickups back until the tutorial is over.
constexpr int kTutorialLevel = 1;
constexpr float kLevelFirstIncreaseDelay = 0.0f;
constexpr float kLevelFirstDecreaseDelay = 1.5f;
constexpr float kEndlessFirstIncreaseDelay = 0.0f;
constexpr float kEndlessFirstDecreaseDelay = 0.5f;
constexpr float kAfterTutorialIncreaseDelay = 4.75f;
constexpr float kAfterTutorialDecreaseDelay = 4.0f;

}  // namespace

const eng::ClassInfo& PowerUpsController::GetClassInfo() const {
  using C = PowerUpsController;
  static const eng::ClassInfo info = eng::ClassInfo::Make<C>(
      "PowerUpsController", {{"InstantiateInitialCollectables", &C::InstantiateInitialCollectables},
                             {"InstantiateInitialPowerUpsForFirstTime", &C::InstantiateInitialPowerUpsForFirstTime},
                             {kIncreaseEndless, &C::InstantiatePowerIncreaseCollectable},
                             {kDecreaseEndless, &C::InstantiatePowerDecreaseCollectable},
                             {kIncreaseLevels, &C::InstantiatePowerIncreaseCollectable_Levels},
                             {kDecreaseLevels, &C::InstantiatePowerDecreaseCollectable_Levels}});
  return info;
}

eng::Entity* PowerUpsController::FirstInactive(const Pool& pool) {
  for (const eng::Weak<eng::Entity>& entry : pool) {
    eng::Entity* candidate = entry.Get();
    // The entity's own flag decides, so one switched on under an inactive parent still counts as
    // taken. Handles that no longer resolve and entities about to be destroyed are passed over.
    if (candidate && !candidate->activeSelf() && !candidate->destroyPending()) return candidate;
  }
  return nullptr;
}

int PowerUpsController::AdvancedGenerationPoint(int point) {
  // From the starting value 2 the point runs 7, 12 … 147; the next step, 152, reaches the limit
  // and gives 5. After that it cycles through 5, 10 … 145, since 150 already counts as the limit.
  const int next = point + kGenerationPointStep;
  return next >= kGenerationPointLimit ? kGenerationPointStep : next;
}

// The division is done on integers before the cast, so a period of 40 at rate 3 gives 13 seconds,
// not 13.33. A rate of 0 would divide by zero, which is why the schedulers test it first.
float PowerUpsController::SpawnInterval(int period, int rate) { return static_cast<float>(period / rate); }

void PowerUpsController::InstantiateInitialCollectables() {
  if (GameManagerSeam::LevelModeSelected()) {
    ScheduleLevelSpawns();
  } else {
    ScheduleEndlessSpawns();
  }
}

void PowerUpsController::ScheduleLevelSpawns() {
  const GamePlayManager_Levels* manager = GamePlayManager_Levels::_Instance.get();
  if (!manager) {
    eng::Log::Diagnostic("PowerUpsController: no level manager to read the spawn rates from");
    return;
  }
  const bool tutorialLevel = manager->currentLevel == kTutorialLevel;
  // The interval is stored in level 1 too: the start after the tutorial schedules only the first
  // spawns and relies on this value for the repeats.
  if (manager->powerIncrease_sr != 0) {
    powerIncSpwTime = SpawnInterval(kLevelSpawnPeriod, manager->powerIncrease_sr);
    if (!tutorialLevel) Invoke(kIncreaseLevels, kLevelFirstIncreaseDelay);
  }
  if (manager->powerDecrease_sr != 0) {
    powerDecSpwTime = SpawnInterval(kLevelSpawnPeriod, manager->powerDecrease_sr);
    if (!tutorialLevel) Invoke(kDecreaseLevels, kLevelFirstDecreaseDelay);
  }
}

void PowerUpsController::ScheduleEndlessSpawns() {
  const EndlessGame* endless = GameManagerSeam::Endless();
  // Without an endless manager a default set of rates stands in, and the zero tests below decide
  // on it in the same way.
  const EndlessGame::SpawnRates rates = endless ? endless->Rates() : EndlessGame::SpawnRates{};
  if (rates.powerIncrease != 0) {
    powerIncSpwTime = SpawnInterval(kEndlessSpawnPeriod, rates.powerIncrease);
    Invoke(kIncreaseEndless, kEndlessFirstIncreaseDelay);
  }
  if (rates.powerDecrease != 0) {
    powerDecSpwTime = SpawnInterval(kEndlessSpawnPeriod, rates.powerDecrease);
    Invoke(kDecreaseEndless, kEndlessFirstDecreaseDelay);
  }
}

// A kind whose rate is 0 stays off after the tutorial too: its interval was never set, and a spawn that
// re-scheduled itself after 0 seconds would fire every frame.
void PowerUpsController::InstantiateInitialPowerUpsForFirstTime() {
  const GamePlayManager_Levels* manager = GamePlayManager_Levels::_Instance.get();
  if (!manager) return;
  if (manager->powerIncrease_sr != 0) Invoke(kIncreaseLevels, kAfterTutorialIncreaseDelay);
  if (manager->powerDecrease_sr != 0) Invoke(kDecreaseLevels, kAfterTutorialDecreaseDelay);
}

// Both the gameplay panel and enabled controls are required here, whereas the endless check looks
// at the panel alone.
bool PowerUpsController::LevelPlayRunning() {
  const GamePlayManager_Levels* manager = GamePlayManager_Levels::_Instance.get();
  return manager && manager->currentPanel == GamePlayManager_Levels::kGamePlayPanel && manager->isControlEnabled;
}

bool PowerUpsController::EndlessPlayRunning() {
  const EndlessGame* endless = GameManagerSeam::Endless();
  return endless && endless->CurrentPanel() == GameManagerSeam::kEndlessGamePlayPanel;
}

void PowerUpsController::SpawnFrom(const Pool& pool) {
  eng::Entity* collectable = FirstInactive(pool);
  if (!collectable) return;
  const eng::Entity* target = player.Get();
  if (!target) {
    eng::Log::Diagnostic("PowerUpsController: no player to place collectables ahead of");
    return;
  }
  // The checks for a free entity and a player come before this draw, so a spawn that cannot happen
  // neither uses up a random number nor advances the generation point.
  const float x = eng::Engine::Current().random().Range(-kSpawnHalfWidth, kSpawnHalfWidth);
  // With the player at z 100 and the point at 7, the spawn lands at z 117. Only z follows the
  // player: x is drawn around world 0 and y is set to 0.
  const float z = target->transform().position().z + kSpawnDistance + static_cast<float>(collectableGenerationPoint);
  mInstPosition = glm::vec3(x, 0.0f, z);
  collectable->transform().SetPosition(mInstPosition);
  collectableGenerationPoint = AdvancedGenerationPoint(collectableGenerationPoint);
  // Activation comes last so that code run on enabling, such as the check in PowerUpOutBoundCheck,
  // sees the new position and not the one left from the previous use.
  collectable->SetActive(true);
}

void PowerUpsController::InstantiatePowerIncreaseCollectable_Levels() {
  if (LevelPlayRunning()) SpawnFrom(allPowerIncreaseColletables);
  // The next call is scheduled whether or not this one spawned, so the loop survives a closed
  // panel or an exhausted pool and tries again one interval later.
  Invoke(kIncreaseLevels, powerIncSpwTime);
}

void PowerUpsController::InstantiatePowerDecreaseCollectable_Levels() {
  eng::Log::Line("pdc levels");
  if (LevelPlayRunning()) SpawnFrom(allPowerDecreaseColletables);
  Invoke(kDecreaseLevels, powerDecSpwTime);
}

void PowerUpsController::InstantiatePowerIncreaseCollectable() {
  if (EndlessPlayRunning()) SpawnFrom(allPowerIncreaseColletables);
  Invoke(kIncreaseEndless, powerIncSpwTime);
}

void PowerUpsController::InstantiatePowerDecreaseCollectable() {
  if (EndlessPlayRunning()) SpawnFrom(allPowerDecreaseColletables);
  Invoke(kDecreaseEndless, powerDecSpwTime);
}

}  // namespace game
