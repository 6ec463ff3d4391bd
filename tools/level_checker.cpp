// Checks a level table: level_checker [FILE] (default: the game's data/levels.json).
// Prints "ok: 60 levels" and exits 0, or prints the first fault and exits 1; bad arguments exit 2.
//
// The loader already holds every wave to the level scene's pools, as the game does. Beyond that, the pickups must
// keep to the playfield: x within -3..3, 8..28 units ahead of the camera, time bombs counting 5..10 seconds in
// orbit classes 1..3. And the pacing: from the start of each stage to its finish line the screen is never without
// an enemy of the stage's wave for more than 3 seconds, as the records place them (with the player at the
// camera's centre and the world rising at the level's speed).

#include <algorithm>
#include <cmath>
#include <iostream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "game/levels/LevelDataLoader.h"

namespace {

constexpr float kLeftmostX = -3.0f;
constexpr float kRightmostX = 3.0f;
constexpr float kNearestZ = 8.0f;
constexpr float kFarthestZ = 28.0f;
constexpr int kShortestCount = 5;
constexpr int kLongestCount = 10;
constexpr int kFirstOrbitClass = 1;
constexpr int kLastOrbitClass = 3;

// Keeps the first fault found, prefixed with where it is.
class Faults {
 public:
  void At(int level, int wave) { where_ = "level " + std::to_string(level) + " wave " + std::to_string(wave) + ": "; }
  void Add(const std::string& fault) {
    if (first_.empty()) first_ = where_ + fault;
  }
  const std::string& First() const { return first_; }

 private:
  std::string where_;
  std::string first_;
};

// Random places are drawn by the game inside the playfield; only given places are checked.
void CheckPlace(Faults& faults, const glm::vec3& place, bool drawnAtRandom, const char* kind, std::size_t index) {
  if (drawnAtRandom) return;
  const bool inside = place.x >= kLeftmostX && place.x <= kRightmostX && place.z >= kNearestZ && place.z <= kFarthestZ;
  if (inside) return;
  std::ostringstream fault;
  fault << kind << " " << index + 1 << " at x " << place.x << ", z " << place.z << ", outside x " << kLeftmostX << ".."
        << kRightmostX << ", z " << kNearestZ << ".." << kFarthestZ;
  faults.Add(fault.str());
}

template <class Record>
void CheckPlaces(Faults& faults, const std::vector<Record>& records, const char* kind) {
  for (std::size_t j = 0; j < records.size(); ++j) {
    CheckPlace(faults, records[j].spawnPosition, records[j].haveRandomPosition, kind, j);
  }
}

template <class TimeBombRecord>
void CheckTimeBombs(Faults& faults, const std::vector<TimeBombRecord>& records, const char* kind) {
  for (std::size_t j = 0; j < records.size(); ++j) {
    const TimeBombRecord& bomb = records[j];
    CheckPlace(faults, bomb.spawnPosition, false, kind, j);
    const std::string which = std::string(kind) + " " + std::to_string(j + 1);
    if (bomb.explodeTime < kShortestCount || bomb.explodeTime > kLongestCount) {
      faults.Add(which + " explodeTime " + std::to_string(bomb.explodeTime) + ", outside " +
                 std::to_string(kShortestCount) + ".." + std::to_string(kLongestCount));
    }
    if (bomb.orbitAreaSize < kFirstOrbitClass || bomb.orbitAreaSize > kLastOrbitClass) {
      faults.Add(which + " orbitAreaSize " + std::to_string(bomb.orbitAreaSize) + ", outside " +
                 std::to_string(kFirstOrbitClass) + ".." + std::to_string(kLastOrbitClass));
    }
  }
}

void CheckWave(Faults& faults, const game::Waves& wave) {
  CheckPlaces(faults, wave.numberOfPowerBoosters, "power booster");
  CheckPlaces(faults, wave.numberOfWaveBoosters, "wave booster");
  CheckPlaces(faults, wave.numberOfBombPickUps, "bomb");
  CheckTimeBombs(faults, wave.type1NumberOfTimeBombPickUps, "digit time bomb");
  CheckTimeBombs(faults, wave.type2NumberOfTimeBombPickUps, "needle time bomb");
  CheckPlaces(faults, wave.numberOfBlackHolePickUps, "black hole");
}

std::string FirstPickupFault(const game::LevelData& table) {
  Faults faults;
  for (std::size_t level = 0; level < table.levelNumber.size(); ++level) {
    const std::vector<game::Waves>& waves = table.levelNumber[level].numberOfWaves;
    for (std::size_t wave = 0; wave < waves.size(); ++wave) {
      faults.At(static_cast<int>(level) + 1, static_cast<int>(wave) + 1);
      CheckWave(faults, waves[wave]);
    }
  }
  return faults.First();
}

// ---- Pacing

constexpr float kScreenHalfHeight = 7.0f;
constexpr float kLongestEmptySeconds = 3.0f;
// Enemies that walk toward the player pick their own spawn point 10..15 units ahead when they appear.
constexpr float kNearestAimingSpawn = 10.0f;
constexpr float kFarthestAimingSpawn = 15.0f;

struct Span {
  float from;
  float to;
};

// The seconds of its stage during which an enemy is on the screen.
Span OnScreen(const game::NPC& npc, float rise) {
  if (npc.movementType == game::MovementType::randomTowardsPlayer) {
    const float closing = rise + npc.movementSpeed;
    return {(kFarthestAimingSpawn - kScreenHalfHeight) / closing, (kNearestAimingSpawn + kScreenHalfHeight) / closing};
  }
  const float degrees = npc.movementType == game::MovementType::diagonal ? npc.diagonalAngle : 180.0f;
  const float closing = rise - npc.movementSpeed * std::cos(degrees * std::numbers::pi_v<float> / 180.0f);
  if (closing <= 0.0f) return {0.0f, 0.0f};  // it never comes down; it shows for no time at all
  const float ahead = npc.initialPosition.z;
  return {std::max(0.0f, (ahead - kScreenHalfHeight) / closing), (ahead + kScreenHalfHeight) / closing};
}

// The first stretch of a stage longer than allowed without an enemy on the screen, as "from..to", or "".
std::string EmptyStretch(const std::vector<game::NPC>& enemies, float rise, float stageSeconds) {
  std::vector<Span> spans;
  for (const game::NPC& npc : enemies) spans.push_back(OnScreen(npc, rise));
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
  float coveredUntil = 0.0f;
  const auto gap = [&](float from, float to) {
    std::ostringstream text;
    text.precision(1);
    text << std::fixed << "no enemy on the screen from " << from << " s to " << to << " s of the stage's "
         << stageSeconds << " s (more than " << kLongestEmptySeconds << " s)";
    return text.str();
  };
  for (const Span& span : spans) {
    if (span.from >= stageSeconds) break;
    if (span.from - coveredUntil > kLongestEmptySeconds) return gap(coveredUntil, span.from);
    coveredUntil = std::max(coveredUntil, span.to);
  }
  if (stageSeconds - coveredUntil > kLongestEmptySeconds) return gap(coveredUntil, stageSeconds);
  return "";
}

std::string FirstPacingFault(const game::LevelData& table) {
  for (std::size_t level = 0; level < table.levelNumber.size(); ++level) {
    const game::LevelProperties& record = table.levelNumber[level];
    float line = 0.0f;
    for (std::size_t wave = 0; wave < record.numberOfWaves.size(); ++wave) {
      const game::Waves& w = record.numberOfWaves[wave];
      const float stageSeconds = (static_cast<float>(w.totalWaveLength) - line) / record.levelRiseUpSpeed;
      line = static_cast<float>(w.totalWaveLength);
      if (const std::string fault = EmptyStretch(w.numberOfEnemies, record.levelRiseUpSpeed, stageSeconds);
          !fault.empty()) {
        return "level " + std::to_string(level + 1) + " wave " + std::to_string(wave + 1) + ": " + fault;
      }
    }
  }
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << "usage: level_checker [FILE]\n";
    return 2;
  }
  const std::string path = argc == 2 ? argv[1] : game::LevelDataLoader::DefaultPath();
  const game::LevelDataLoader::Result result = game::LevelDataLoader::LoadFile(path);
  if (!result.levelData) {
    std::cout << result.error << '\n';
    return 1;
  }
  for (const std::string& fault : {FirstPickupFault(*result.levelData), FirstPacingFault(*result.levelData)}) {
    if (fault.empty()) continue;
    std::cout << path << ": " << fault << '\n';
    return 1;
  }
  std::cout << "ok: " << result.levelData->levelNumber.size() << " levels\n";
  return 0;
}
