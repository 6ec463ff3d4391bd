// Checks a level table: level_checker [FILE] (default: the game's data/levels.json).
// Prints "ok: 60 levels" and exits 0, or prints the first fault and exits 1; bad arguments exit 2.
//
// The loader already holds every wave to the level scene's pools, as the game does. Beyond that, the pickups must
// keep to the playfield: x within -3..3, 8..28 units ahead of the camera, time bombs counting 5..10 seconds in
// orbit classes 1..3.

#include <iostream>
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
  if (const std::string fault = FirstPickupFault(*result.levelData); !fault.empty()) {
    std::cout << path << ": " << fault << '\n';
    return 1;
  }
  std::cout << "ok: " << result.levelData->levelNumber.size() << " levels\n";
  return 0;
}
