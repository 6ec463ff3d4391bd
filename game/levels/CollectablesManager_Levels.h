#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/LifeToken.h"

namespace game {

struct LevelData;
struct Waves;

// Places the pickups and hazards of a wave ahead of the camera when the wave starts: power boosters, wave
// boosters, bombs, both kinds of time bomb and black holes, each kind from its own scene pool. A wave reuses
// pool entries from index 0 upward, so a pickup still in play is moved when the next wave needs its slot.
class CollectablesManager_Levels : public eng::Component {  // NOLINT(readability-identifier-naming): the game's name
 public:
  using Pool = std::vector<eng::Weak<eng::Entity>>;

  // Logged when a pool is shorter than the wave's list of that kind; that kind and every later one stay out.
  static constexpr const char* kNotEnoughPowerBoostersLine =
      "Error : You don't have enough PowerBoosters in allPowerBoosters array on GamePlayManager Object.";
  static constexpr const char* kNotEnoughWaveBoostersLine =
      "Error : You don't have enough WaveBoosters in allWaveBoosters array on GamePlayManager Object.";
  static constexpr const char* kNotEnoughBombPickUpsLine =
      "Error : You don't have enough BombPickUps in allBombPickUps array on GamePlayManager Object.";
  static constexpr const char* kNotEnoughTimeBombsType1Line =
      "Error : You don't have enough BombPickUps in allTimeBombPickUpsType1 array on GamePlayManager Object.";
  static constexpr const char* kNotEnoughTimeBombsType2Line =
      "Error : You don't have enough BombPickUps in allTimeBombPickUpsType2 array on GamePlayManager Object.";
  static constexpr const char* kNotEnoughBlackHolesLine =
      "Error : You don't have enough BombPickUps in allBlackHolePickUps array on GamePlayManager Object.";

  // The bombs arrive in level 2, wave 2; the warning comes a moment after the wave.
  static constexpr int kBombWarningLevel = 2;
  static constexpr int kBombWarningWave = 2;
  static constexpr float kBombWarningDelay = 1.65f;

  Pool allPowerBoosters;         // each with a Power_Booster
  Pool allWaveBoosters;          // each with a Wave_Booster
  Pool allBombPickUps;           // each with a Pick_Bomb
  Pool allTimeBombPickUpsType1;  // each with a TimeBombManager
  Pool allTimeBombPickUpsType2;  // each with a TimeBomb2Manager
  Pool allBlackHolePickUps;
  // Its z anchors every placement.
  eng::Weak<eng::Entity> cameraT;
  // The level table; it outlives the scene.
  const LevelData* mLevelData = nullptr;
  eng::Weak<eng::Entity> bombWarning;

  const eng::ClassInfo& GetClassInfo() const override;

  // Places the collectables of wave 1 when the current level has a wave.
  void InstInitCol();
  // Places the collectables of wave `waveNumber` (1-based) of the current level; only while play runs.
  void InstantiateCollectablesOfWaveNumber(int waveNumber);
  void ShowBombWarning();

 private:
  // The current level's wave `waveNumber`, or nullptr (with a diagnostic) when the table has none.
  const Waves* WaveOfCurrentLevel(int level, int waveNumber) const;
  // False (with the pool's error line) when a pool is too short, which ends the wave's placement there.
  bool PlaceUpToTheBlackHoles(const Waves& wave, float cameraZ) const;
};

}  // namespace game
