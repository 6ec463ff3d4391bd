/*
 * Puts one wave's pickups and hazards into play by recycling pool entities. InstInitCol starts
 * wave 1; other waves come in by number through InstantiateCollectablesOfWaveNumber, which looks
 * up the wave, reads the camera's depth once and passes both to the placement helpers. These pair
 * record j with pool entry j, take a position from the record or at random, then switch the entity
 * off, reconfigure it and switch it on again. Kinds go in a fixed order, and the first pool that
 * is too short ends the sequence, leaving the kinds before it in place.
 */
#include "game/levels/CollectablesManager_Levels.h"

#include <glm/vec3.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/levels/LevelData.h"
#include "game/pickups/TimeBomb.h"
#include "game/pickups/TypeAndWidthLook.h"

namespace game {

namespace {

using Pool = CollectablesManager_Levels::Pool;

// Random places lie this many whole units ahead of the camera (upper bounds exclusive).
constexpr int kBoosterAheadMin = 9;
constexpr int kBoosterAheadEnd = 15;
constexpr int kBlackHoleAheadMin = 10;
constexpr int kBlackHoleAheadEnd = 16;
// A wider pickup keeps closer to the middle so that it stays on the playfield; the widest sits on it.
constexpr float kNarrowBoosterHalfRange = 3.0f;
constexpr float kMediumBoosterHalfRange = 2.0f;
constexpr float kBlackHoleHalfRange = 1.0f;

// The three record types name their type fields differently; LookOf copies them into this one
// shape so that PlaceLookedPickups can serve all three.
struct Look {
  int type;
  bool randomType;
  int width;
};

Look LookOf(const PowerBooster& r) { return {r.powerBoosterType, r.haveRandomPowerBoosterType, r.boosterWidth}; }
Look LookOf(const WaveBooster& r) { return {r.waveBoosterType, r.haveRandomWaveBoosterType, r.boosterWidth}; }
Look LookOf(const BombPickUp& r) { return {r.bombBoosterType, r.haveRandomBombBoosterType, r.boosterWidth}; }

eng::Random& Rules() { return eng::Engine::Current().random(); }

// Record positions are relative to the camera in z only: x is taken as it stands and y is replaced
// by 0. A record at z 12 with the camera at 40 lands at 52.
glm::vec3 AheadOfCamera(const glm::vec3& spawnPosition, float cameraZ) {
  return {spawnPosition.x, 0.0f, cameraZ + spawnPosition.z};
}

float RandomBoosterX(int width) {
  switch (width) {
    case 1:
      return Rules().Range(-kNarrowBoosterHalfRange, kNarrowBoosterHalfRange);
    case 2:
      return Rules().Range(-kMediumBoosterHalfRange, kMediumBoosterHalfRange);
    default:
      return 0.0f;
  }
}

// A random position ignores `spawnPosition` and lets the width limit x. Width 1 gives x from -3 to
// 3 and a distance of 9 to 14 whole units, so with the camera at 40 the pickup lies at z 49 to 54.
template <class Record>
glm::vec3 LookedPickupPosition(const Record& record, float cameraZ) {
  if (!record.haveRandomPosition) return AheadOfCamera(record.spawnPosition, cameraZ);
  const float x = RandomBoosterX(record.boosterWidth);
  const int ahead = Rules().Range(kBoosterAheadMin, kBoosterAheadEnd);
  return {x, 0.0f, cameraZ + static_cast<float>(ahead)};
}

glm::vec3 BlackHolePosition(const BlackHolePickUp& record, float cameraZ) {
  if (!record.haveRandomPosition) return AheadOfCamera(record.spawnPosition, cameraZ);
  const float x = Rules().Range(-kBlackHoleHalfRange, kBlackHoleHalfRange);
  const int ahead = Rules().Range(kBlackHoleAheadMin, kBlackHoleAheadEnd);
  return {x, 0.0f, cameraZ + static_cast<float>(ahead)};
}

// Entry `index` leaves play, moves, is configured while out of play (its activation then sees the new
// settings) and comes back.
template <class Configure>
void Reuse(const Pool& pool, std::size_t index, const glm::vec3& localPosition, const Configure& configure) {
  eng::Entity* pickup = pool[index].Get();
  // A destroyed entry is logged and skipped; the caller's loop goes on with the next record and
  // the kind still counts as placed.
  if (!pickup) {
    eng::Log::Diagnostic("CollectablesManager_Levels: pool entry " + std::to_string(index) + " no longer exists");
    return;
  }
  pickup->SetActive(false);
  pickup->transform().SetLocalPosition(localPosition);
  configure(*pickup);
  pickup->SetActive(true);
}

// The pool is reused by index, so it must hold an entry for every record of the wave.
bool PoolHolds(const Pool& pool, std::size_t records, const char* errorLine) {
  if (pool.size() >= records) return true;
  eng::Log::Line(errorLine);
  return false;
}

template <class Record>
bool PlaceLookedPickups(const Pool& pool, const std::vector<Record>& records, const char* errorLine, float cameraZ) {
  // The size check comes before the loop, so a short pool places none of its kind rather than the
  // first few.
  if (!PoolHolds(pool, records.size(), errorLine)) return false;
  for (std::size_t j = 0; j < records.size(); ++j) {
    const Look look = LookOf(records[j]);
    // The lambda holds `look` by reference, which works because Reuse calls it before returning.
    Reuse(pool, j, LookedPickupPosition(records[j], cameraZ), [&look](eng::Entity& pickup) {
      if (auto* appearance = pickup.GetComponent<TypeAndWidthLook>()) {
        appearance->SelectTypeAndWidth(look.type, look.randomType, look.width);
      }
    });
  }
  return true;
}

// Time bombs have no random placement: the position comes from the record, and the counter and
// orbit fields are written while the bomb is off.
template <class Record>
bool PlaceTimeBombs(const Pool& pool, const std::vector<Record>& records, const char* errorLine, float cameraZ) {
  if (!PoolHolds(pool, records.size(), errorLine)) return false;
  for (std::size_t j = 0; j < records.size(); ++j) {
    const Record& record = records[j];
    Reuse(pool, j, AheadOfCamera(record.spawnPosition, cameraZ), [&record](eng::Entity& pickup) {
      if (auto* bomb = pickup.GetComponent<TimeBomb>()) {
        bomb->counter = record.explodeTime;
        bomb->orbitCircumfrence = record.orbitAreaSize;
      }
    });
  }
  return true;
}

void PlaceBlackHoles(const Pool& pool, const std::vector<BlackHolePickUp>& records, const char* errorLine,
                     float cameraZ) {
  if (!PoolHolds(pool, records.size(), errorLine)) return;
  for (std::size_t j = 0; j < records.size(); ++j) {
    Reuse(pool, j, BlackHolePosition(records[j], cameraZ), [](eng::Entity&) {});
  }
}

}  // namespace

const eng::ClassInfo& CollectablesManager_Levels::GetClassInfo() const {
  using M = CollectablesManager_Levels;
  static const eng::ClassInfo info = eng::ClassInfo::Make<M>(
      "CollectablesManager_Levels", {{"InstInitCol", &M::InstInitCol},
                                     {"InstantiateCollectablesOfWaveNumber", &M::InstantiateCollectablesOfWaveNumber},
                                     {"ShowBombWarning", &M::ShowBombWarning}});
  return info;
}

void CollectablesManager_Levels::InstInitCol() {
  const GamePlayManager_Levels* manager = GamePlayManager_Levels::_Instance.get();
  const int level = manager ? manager->currentLevel : 0;
  if (!mLevelData || !mLevelData->HasLevel(level)) {
    eng::Log::Diagnostic("CollectablesManager_Levels: level " + std::to_string(level) + " is not in the level table");
    return;
  }
  // The call checks the panel itself, so outside the gameplay panel this places nothing.
  if (!mLevelData->Level(level).numberOfWaves.empty()) InstantiateCollectablesOfWaveNumber(1);
}

void CollectablesManager_Levels::InstantiateCollectablesOfWaveNumber(int waveNumber) {
  const GamePlayManager_Levels* manager = GamePlayManager_Levels::_Instance.get();
  if (!manager || manager->currentPanel != GamePlayManager_Levels::kGamePlayPanel) return;
  const Waves* wave = WaveOfCurrentLevel(manager->currentLevel, waveNumber);
  if (!wave) return;
  const eng::Entity* camera = cameraT.Get();
  if (!camera) {
    eng::Log::Diagnostic("CollectablesManager_Levels: no camera to place the collectables ahead of");
    return;
  }
  const float cameraZ = camera->transform().position().z;
  // A shortfall in the earlier kinds also cancels the bomb warning and the black holes below.
  if (!PlaceUpToTheBlackHoles(*wave, cameraZ)) return;
  if (manager->currentLevel == kBombWarningLevel && waveNumber == kBombWarningWave) {
    // Invoke is given the method's name, so this string has to match the one registered in
    // GetClassInfo.
    Invoke("ShowBombWarning", kBombWarningDelay);
  }
  PlaceBlackHoles(allBlackHolePickUps, wave->numberOfBlackHolePickUps, kNotEnoughBlackHolesLine, cameraZ);
}

void CollectablesManager_Levels::ShowBombWarning() {
  if (eng::Entity* warning = bombWarning.Get()) warning->SetActive(true);
}

const Waves* CollectablesManager_Levels::WaveOfCurrentLevel(int level, int waveNumber) const {
  if (!mLevelData || !mLevelData->HasLevel(level)) {
    eng::Log::Diagnostic("CollectablesManager_Levels: level " + std::to_string(level) + " is not in the level table");
    return nullptr;
  }
  const std::vector<Waves>& waves = mLevelData->Level(level).numberOfWaves;
  // The lower bound has its own test because 0 would pass the size comparison and then index the
  // vector with -1 turned into a huge unsigned value.
  if (waveNumber < 1 || static_cast<std::size_t>(waveNumber) > waves.size()) {
    eng::Log::Diagnostic("CollectablesManager_Levels: level " + std::to_string(level) + " has no wave " +
                         std::to_string(waveNumber));
    return nullptr;
  }
  return &waves[static_cast<std::size_t>(waveNumber - 1)];
}

bool CollectablesManager_Levels::PlaceUpToTheBlackHoles(const Waves& wave, float cameraZ) const {
  // The && chain stops at the first false, so the order of the calls decides which kinds still
  // appear when a pool is short.
  return PlaceLookedPickups(allPowerBoosters, wave.numberOfPowerBoosters, kNotEnoughPowerBoostersLine, cameraZ) &&
         PlaceLookedPickups(allWaveBoosters, wave.numberOfWaveBoosters, kNotEnoughWaveBoostersLine, cameraZ) &&
         PlaceLookedPickups(allBombPickUps, wave.numberOfBombPickUps, kNotEnoughBombPickUpsLine, cameraZ) &&
         PlaceTimeBombs(allTimeBombPickUpsType1, wave.type1NumberOfTimeBombPickUps, kNotEnoughTimeBombsType1Line,
                        cameraZ) &&
         PlaceTimeBombs(allTimeBombPickUpsType2, wave.type2NumberOfTimeBombPickUps, kNotEnoughTimeBombsType2Line,
                        cameraZ);
}

}  // namespace game
