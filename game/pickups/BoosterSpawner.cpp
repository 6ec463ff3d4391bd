/*
 * Keeps one self-renewing timer per pickup kind. Start reads the rates and schedules a first spawn
 * for the kinds that are switched on. Each Instantiate method then spawns if the gameplay panel is
 * current, and invokes itself again either way. Spawning reuses an inactive entity from the kind's
 * pool, and all kinds share one generation point that sets how far ahead the next pickup lands.
 */
#include "game/pickups/BoosterSpawner.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/foundation/GameManagerSeam.h"
#include "game/pickups/PowerUpsController.h"
#include "game/pickups/TimeBomb.h"

namespace game {

namespace {

// These names serve both the class info table and the Invoke calls, so a timer and its registered
// method cannot drift apart.
constexpr const char* kPowerBooster = "InstantiatePowerBooster";
constexpr const char* kWaveBooster = "InstantiateWaveBooster";
constexpr const char* kBombPickUp = "InstantiateBombPickUp";
constexpr const char* kTimeBombPickUp = "InstantiateTimeBombPickUp";
constexpr const char* kBlackHolePickUp = "InstantiateBlackHolePickUp";
constexpr const char* kDiamondPickUp = "InstantiateDiamondPickUp";

bool EndlessPlayRunning() {
  const EndlessGame* endless = GameManagerSeam::Endless();
  return endless && endless->CurrentPanel() == GameManagerSeam::kEndlessGamePlayPanel;
}

}  // namespace

const eng::ClassInfo& BoosterSpawner::GetClassInfo() const {
  using S = BoosterSpawner;
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<S>("BoosterSpawner", {{kPowerBooster, &S::InstantiatePowerBooster},
                                                 {kWaveBooster, &S::InstantiateWaveBooster},
                                                 {kBombPickUp, &S::InstantiateBombPickUp},
                                                 {kTimeBombPickUp, &S::InstantiateTimeBombPickUp},
                                                 {kBlackHolePickUp, &S::InstantiateBlackHolePickUp},
                                                 {kDiamondPickUp, &S::InstantiateDiamondPickUp}});
  return info;
}

void BoosterSpawner::Start() {
  const EndlessGame* endless = GameManagerSeam::Endless();
  const EndlessGame::SpawnRates rates = endless ? endless->Rates() : EndlessGame::SpawnRates{};
  ScheduleFirstSpawn(kPowerBooster, rates.powerBooster, powerBoosterSpwTime, 0.0f);
  ScheduleFirstSpawn(kWaveBooster, rates.waveBooster, waveBoosterSpwTime, 0.5f);
  ScheduleFirstSpawn(kBombPickUp, rates.bombPickUp, bombPickSpwTime, 5.0f);
  ScheduleFirstSpawn(kTimeBombPickUp, rates.timeBombPickUp, timeBombPickSpawnTime, 10.0f);
  ScheduleFirstSpawn(kBlackHolePickUp, rates.blackHolePickUp, blackHolePickSpawnTime, 15.0f);
  ScheduleFirstSpawn(kDiamondPickUp, rates.diamondPickUp, diamondPickSpawnTime, 6.0f);
}

// The interval is stored in the member that the kind's Instantiate method reads for its repeats,
// so it must be set before the first call fires. firstDelay covers only that first call. A rate of
// 0 returns early, and the kind's timer never starts.
void BoosterSpawner::ScheduleFirstSpawn(const char* method, int rate, float& interval, float firstDelay) {
  if (rate == 0) return;
  interval = PowerUpsController::SpawnInterval(kSpawnPeriod, rate);
  Invoke(method, firstDelay);
}

// Both checks come before the random draw, so a placement that fails takes no number from the
// game's stream and leaves the generation point where it was.
eng::Entity* BoosterSpawner::PlaceNext(const Pool& pool, XRange range) {
  eng::Entity* pickup = PowerUpsController::FirstInactive(pool);
  if (!pickup) return nullptr;
  const eng::Entity* target = player.Get();
  if (!target) {
    eng::Log::Diagnostic("BoosterSpawner: no player to place pickups ahead of");
    return nullptr;
  }
  const float x = eng::Engine::Current().random().Range(range.min, range.max);
  // With the player at z 40 and the generation point at its initial 2, the pickup lands at 42 plus
  // kSpawnDistance.
  const float z = target->transform().position().z + PowerUpsController::kSpawnDistance +
                  static_cast<float>(collectableGenerationPoint);
  mInstPosition = glm::vec3(x, 0.0f, z);
  pickup->transform().SetPosition(mInstPosition);
  collectableGenerationPoint = PowerUpsController::AdvancedGenerationPoint(collectableGenerationPoint);
  return pickup;
}

void BoosterSpawner::Spawn(const Pool& pool, XRange range) {
  if (eng::Entity* pickup = PlaceNext(pool, range)) pickup->SetActive(true);
}

// A placed time bomb must not count until the player's start trigger reaches it; activation alone would
// start its count at once.
void BoosterSpawner::SpawnTimeBomb() {
  // The kind is drawn before its pool is searched. If the chosen pool has no free bomb, nothing
  // spawns; the other pool is not tried.
  const bool needleKind = eng::Engine::Current().random().Range(0.0f, 1.0f) > 0.5f;
  eng::Entity* bomb = PlaceNext(needleKind ? allTimeBombPickUps : allTimeBombPickUpsT2, {-2.0f, 0.0f});
  if (!bomb) return;
  TimeBomb* timer = bomb->GetComponent<TimeBomb>();
  // Set while the bomb is still inactive, so that activation already finds the count of 10.
  if (timer) timer->counter = kTimeBombCount;
  bomb->SetActive(true);
  if (timer) timer->DisableCountDown();
}

void BoosterSpawner::InstantiatePowerBooster() {
  if (EndlessPlayRunning()) Spawn(allPowerBoosters, {-3.0f, 3.0f});
  // Stays outside the condition: the chain lives only through this call, so skipping it once while
  // another panel is open would end the kind's spawns for good.
  Invoke(kPowerBooster, powerBoosterSpwTime);
}

void BoosterSpawner::InstantiateWaveBooster() {
  if (EndlessPlayRunning()) Spawn(allWaveBoosters, {-3.0f, 3.0f});
  Invoke(kWaveBooster, waveBoosterSpwTime);
}

void BoosterSpawner::InstantiateBombPickUp() {
  if (EndlessPlayRunning()) Spawn(allBombPickups, {-3.0f, 3.0f});
  Invoke(kBombPickUp, bombPickSpwTime);
}

void BoosterSpawner::InstantiateTimeBombPickUp() {
  if (EndlessPlayRunning()) SpawnTimeBomb();
  Invoke(kTimeBombPickUp, timeBombPickSpawnTime);
}

void BoosterSpawner::InstantiateBlackHolePickUp() {
  if (EndlessPlayRunning()) Spawn(allBlackHolePickUps, {-3.0f, 1.0f});
  Invoke(kBlackHolePickUp, blackHolePickSpawnTime);
}

void BoosterSpawner::InstantiateDiamondPickUp() {
  if (EndlessPlayRunning()) Spawn(allDiamondPickUps, {-3.0f, 1.0f});
  Invoke(kDiamondPickUp, diamondPickSpawnTime);
}

}  // namespace game
