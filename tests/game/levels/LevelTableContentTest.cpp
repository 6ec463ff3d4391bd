// The shipped level table (data/levels.json), read through the loader, against the content rules of the game:
// a gentle first level, about one boss level in six, every weapon kind introduced step by step, difficulty that
// rises, waves that fit their stages on the playfield, and pickups and hazards that arrive one kind at a time.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "game/levels/LevelDataLoader.h"

namespace {

using game::LevelData;
using game::LevelProperties;
using game::MovementType;
using game::NPC;
using game::NPCType;
using game::RotationType;
using game::Waves;

constexpr float kStripHalfWidth = 3.5f;    // the player's pivot stays within x -3.5..3.5 on the 9:16 screen
constexpr float kCameraHalfHeight = 7.0f;  // world units shown above and below the camera's centre

// Where each kind of pickup is first met, as (level, wave), both 1-based; {0, 0} when never.
struct FirstMeeting {
  int level = 0;
  int wave = 0;
  friend bool operator==(const FirstMeeting&, const FirstMeeting&) = default;
  friend std::ostream& operator<<(std::ostream& out, const FirstMeeting& m) {
    return out << "level " << m.level << " wave " << m.wave;
  }
};

class LevelTableContentTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    const game::LevelDataLoader::Result result = game::LevelDataLoader::LoadFile(game::LevelDataLoader::DefaultPath());
    ASSERT_TRUE(result.levelData.has_value()) << result.error;
    table_ = *result.levelData;
  }

  static const LevelData& Table() { return table_; }
  static bool IsPlayed(int level) { return !Table().IsBossLevel(level); }
  static const std::vector<Waves>& WavesOf(int level) { return Table().Level(level).numberOfWaves; }

  // Levels played in the level scene, the ones whose waves the player meets.
  static std::vector<int> PlayedLevels() {
    std::vector<int> levels;
    for (int level = 1; level <= LevelData::kLevelCount; ++level) {
      if (!Table().IsBossLevel(level)) levels.push_back(level);
    }
    return levels;
  }

  static void ForEachEnemy(int level, const std::function<void(int wave, const NPC&)>& visit) {
    const std::vector<Waves>& waves = Table().Level(level).numberOfWaves;
    for (int w = 0; w < LevelProperties::kStageCount; ++w) {
      for (const NPC& npc : waves[static_cast<std::size_t>(w)].numberOfEnemies) visit(w, npc);
    }
  }

  static double StageSeconds(int level, int wave) {
    const LevelProperties& p = Table().Level(level);
    const int start = wave == 0 ? 0 : p.numberOfWaves[static_cast<std::size_t>(wave - 1)].totalWaveLength;
    const int length = p.numberOfWaves[static_cast<std::size_t>(wave)].totalWaveLength - start;
    return static_cast<double>(length) / p.levelRiseUpSpeed;
  }

  // Mean over levels first..last of a per-level measure, played levels only.
  static double Mean(int first, int last, const std::function<double(int)>& measure) {
    double sum = 0.0;
    int count = 0;
    for (int level = first; level <= last; ++level) {
      if (Table().IsBossLevel(level)) continue;
      sum += measure(level);
      ++count;
    }
    return sum / count;
  }

  static double EnemiesPerWave(int level) {
    int count = 0;
    ForEachEnemy(level, [&count](int, const NPC&) { ++count; });
    return count / static_cast<double>(LevelProperties::kStageCount);
  }

  static double MeanSpeed(int level) {
    double sum = 0.0;
    int count = 0;
    ForEachEnemy(level, [&](int, const NPC& npc) {
      sum += npc.movementSpeed;
      ++count;
    });
    return sum / count;
  }

  static double FullSpinShare(int level) {
    int full = 0;
    int count = 0;
    ForEachEnemy(level, [&](int, const NPC& npc) {
      full += npc.rotationType == RotationType::full ? 1 : 0;
      ++count;
    });
    return full / static_cast<double>(count);
  }

  // First played level in which each weapon kind appears (kinds 1..18; 0 when it never does).
  static std::map<int, int> FirstAppearances() {
    std::map<int, int> first;
    for (int level : PlayedLevels()) {
      ForEachEnemy(level, [&first, level](int, const NPC& npc) {
        const int kind = static_cast<int>(npc.npcType);
        if (npc.npcType != NPCType::random && !first.count(kind)) first[kind] = level;
      });
    }
    return first;
  }

  // The first played wave whose list `list` is not empty.
  template <class Record>
  static FirstMeeting FirstWaveWith(std::vector<Record> Waves::*list) {
    for (int level : PlayedLevels()) {
      const std::vector<Waves>& waves = WavesOf(level);
      for (int w = 0; w < LevelProperties::kStageCount; ++w) {
        if (!(waves[static_cast<std::size_t>(w)].*list).empty()) return {level, w + 1};
      }
    }
    return {};
  }

  static LevelData table_;
};

LevelData LevelTableContentTest::table_;

TEST_F(LevelTableContentTest, BossLevelsAreAboutOneInSixIncludingElevenAndNeverTheTutorial) {
  std::vector<int> bosses;
  for (int level = 1; level <= LevelData::kLevelCount; ++level) {
    if (Table().IsBossLevel(level)) bosses.push_back(level);
  }
  EXPECT_GE(bosses.size(), 8u);
  EXPECT_LE(bosses.size(), 12u);
  EXPECT_NE(std::find(bosses.begin(), bosses.end(), 11), bosses.end());
  EXPECT_FALSE(Table().IsBossLevel(1));
  for (std::size_t i = 1; i < bosses.size(); ++i) {
    // The boss scene always continues in the level scene, so two boss levels in a row would lose the second.
    EXPECT_GT(bosses[i] - bosses[i - 1], 1) << "boss levels " << bosses[i - 1] << " and " << bosses[i];
  }
  for (int level : bosses) {
    SCOPED_TRACE(level);
    // Completing these levels does more than advance (reward box, endless unlock, rating, level unlock), and the
    // level before a bonus level must route to it: the boss scene does neither.
    for (int special : {3, 5, 7, 10, 13, 15, 17, 20, 25, 26, 30}) EXPECT_NE(level, special);
  }
}

TEST_F(LevelTableContentTest, EveryWeaponKindAppearsAndTheyArriveStepByStep) {
  const std::map<int, int> first = FirstAppearances();
  for (int kind = 1; kind <= game::kWeaponKindCount; ++kind) {
    SCOPED_TRACE(game::kNPCTypeNames[static_cast<std::size_t>(kind)]);
    EXPECT_EQ(first.count(kind), 1u);
  }
  std::map<int, int> newKindsPerLevel;
  int latest = 0;
  for (const auto& [kind, level] : first) {
    ++newKindsPerLevel[level];
    latest = std::max(latest, level);
  }
  EXPECT_EQ(first.at(static_cast<int>(NPCType::flail)), 1);
  EXPECT_EQ(newKindsPerLevel[1], 1) << "level 1 teaches the plain flail only";
  for (const auto& [level, count] : newKindsPerLevel) EXPECT_LE(count, 2) << "level " << level;
  EXPECT_GE(latest, 30) << "the last kinds arrive late";
  EXPECT_LE(latest, 41) << "every kind is met in the levels that play can reach";
  // The heaviest kinds come last.
  for (NPCType heavy : {NPCType::flail_4Heads, NPCType::headerLayers, NPCType::header_roundRot}) {
    EXPECT_GE(first.at(static_cast<int>(heavy)), 30);
  }
}

// A kind is learnt alone: the first wave of the level that brings it carries no other kind, and it keeps coming
// back in later levels, so it stays in the mix.
TEST_F(LevelTableContentTest, ANewKindComesAloneInItsFirstWaveAndStaysInTheMix) {
  for (const auto& [kind, level] : FirstAppearances()) {
    SCOPED_TRACE(game::kNPCTypeNames[static_cast<std::size_t>(kind)]);
    const Waves& first = WavesOf(level).front();
    for (const NPC& npc : first.numberOfEnemies) EXPECT_EQ(static_cast<int>(npc.npcType), kind) << "level " << level;
    std::set<int> laterLevels;
    for (int later : PlayedLevels()) {
      if (later <= level) continue;
      ForEachEnemy(later, [&](int, const NPC& npc) {
        if (static_cast<int>(npc.npcType) == kind) laterLevels.insert(later);
      });
    }
    EXPECT_GE(laterLevels.size(), 5u) << "introduced in level " << level;
  }
}

// Each hazard kind is met first in a wave that holds no other hazard, and then keeps coming back.
TEST_F(LevelTableContentTest, ANewHazardComesAloneInItsFirstWaveAndComesBackLater) {
  const auto hazardsOf = [](const Waves& wave) {
    return std::array<std::size_t, 4>{wave.numberOfBombPickUps.size(), wave.type1NumberOfTimeBombPickUps.size(),
                                      wave.type2NumberOfTimeBombPickUps.size(), wave.numberOfBlackHolePickUps.size()};
  };
  const FirstMeeting firsts[] = {
      FirstWaveWith(&Waves::numberOfBombPickUps), FirstWaveWith(&Waves::type1NumberOfTimeBombPickUps),
      FirstWaveWith(&Waves::type2NumberOfTimeBombPickUps), FirstWaveWith(&Waves::numberOfBlackHolePickUps)};
  for (std::size_t kind = 0; kind < std::size(firsts); ++kind) {
    SCOPED_TRACE(kind);
    const FirstMeeting& first = firsts[kind];
    ASSERT_GT(first.level, 0);
    const auto counts = hazardsOf(WavesOf(first.level)[static_cast<std::size_t>(first.wave - 1)]);
    for (std::size_t other = 0; other < counts.size(); ++other) {
      if (other == kind) continue;
      EXPECT_EQ(counts[other], 0u) << "level " << first.level << " wave " << first.wave;
    }
    int laterWaves = 0;
    for (int level : PlayedLevels()) {
      if (level <= first.level) continue;
      for (const Waves& wave : WavesOf(level)) laterWaves += hazardsOf(wave)[kind] > 0;
    }
    EXPECT_GE(laterWaves, 8);
  }
}

TEST_F(LevelTableContentTest, KindsAreNotDrawnAtRandomBeforeAllOfOneToFourteenAreKnown) {
  const std::map<int, int> first = FirstAppearances();
  int allDrawableKnown = 0;
  for (int kind = 1; kind <= 14; ++kind) allDrawableKnown = std::max(allDrawableKnown, first.at(kind));
  for (int level = 1; level <= allDrawableKnown; ++level) {
    for (const Waves& wave : Table().Level(level).numberOfWaves) {
      EXPECT_FALSE(wave.containsRandomEnemyType) << "level " << level;
      for (const NPC& npc : wave.numberOfEnemies) EXPECT_NE(npc.npcType, NPCType::random) << "level " << level;
    }
  }
}

TEST_F(LevelTableContentTest, LevelOneIsGentle) {
  const LevelProperties& first = Table().Level(1);
  EXPECT_LE(first.levelRiseUpSpeed, 1.0f);
  // Enough enemies, one at a time, to keep the screen busy up to each finish line (one every two and a half
  // seconds of a stage of about 25), and no more.
  for (const Waves& wave : first.numberOfWaves) {
    EXPECT_LE(wave.numberOfEnemies.size(), 11u);
    EXPECT_FALSE(wave.containsRandomEnemyType);
  }
  ForEachEnemy(1, [](int wave, const NPC& npc) {
    SCOPED_TRACE(wave);
    EXPECT_EQ(npc.movementType, MovementType::straightLine);
    EXPECT_EQ(npc.rotationType, RotationType::noRotation);
    EXPECT_EQ(npc.npcType, NPCType::flail);
    EXPECT_LE(npc.movementSpeed, 0.8f);
    EXPECT_LE(std::fabs(npc.initialPosition.x), 2.0f) << "plenty of room on either side";
  });
  // Enemies of a wave arrive one by one: no two closer than two units along z.
  for (const Waves& wave : first.numberOfWaves) {
    std::vector<float> z;
    for (const NPC& npc : wave.numberOfEnemies) z.push_back(npc.initialPosition.z);
    std::sort(z.begin(), z.end());
    for (std::size_t i = 1; i < z.size(); ++i) EXPECT_GE(z[i] - z[i - 1], 2.0f);
  }
}

TEST_F(LevelTableContentTest, DifficultyRisesFromTheFirstTenLevelsToTheLastTen) {
  struct Measure {
    const char* name;
    std::function<double(int)> perLevel;
  };
  const std::vector<Measure> measures = {
      {"enemies per wave", &EnemiesPerWave},
      {"enemy speed", &MeanSpeed},
      {"share of full spins", &FullSpinShare},
      {"rise speed", [](int level) { return Table().Level(level).levelRiseUpSpeed; }},
  };
  for (const Measure& m : measures) {
    SCOPED_TRACE(m.name);
    const double early = Mean(1, 10, m.perLevel);
    const double middle = Mean(26, 35, m.perLevel);
    const double late = Mean(51, 60, m.perLevel);
    EXPECT_LT(early, middle);
    EXPECT_LT(middle, late);
  }
  // The first levels already bring enough enemies to keep the screen busy, and the last reach the 13 a wave the
  // enemy pool allows, so their number grows by a fifth; speed, spins and kinds do the rest.
  EXPECT_GE(Mean(51, 60, &EnemiesPerWave), 1.2 * Mean(1, 10, &EnemiesPerWave));
}

TEST_F(LevelTableContentTest, StagesLastTwentyToFortySecondsAtTheLevelsRiseSpeed) {
  for (int level = 1; level <= LevelData::kLevelCount; ++level) {
    const LevelProperties& p = Table().Level(level);
    EXPECT_GE(p.levelRiseUpSpeed, 1.0f) << "level " << level;
    EXPECT_LE(p.levelRiseUpSpeed, 3.0f) << "level " << level;
    for (int wave = 0; wave < LevelProperties::kStageCount; ++wave) {
      SCOPED_TRACE("level " + std::to_string(level) + " wave " + std::to_string(wave));
      EXPECT_GE(StageSeconds(level, wave), 20.0);
      EXPECT_LE(StageSeconds(level, wave), 40.0);
    }
  }
}

// Placement on the playfield, at the level's rise speed with the player at the camera's centre: every placed
// enemy starts above the top edge, meets the player inside the strip, and has entered the screen before its
// stage's finish line; two waves in play at once fit the scene's enemy pool.
TEST_F(LevelTableContentTest, EnemiesEnterFromAboveMeetThePlayerInsideTheStripAndClearTheirStage) {
  for (int level = 1; level <= LevelData::kLevelCount; ++level) {
    const float rise = Table().Level(level).levelRiseUpSpeed;
    ForEachEnemy(level, [&](int wave, const NPC& npc) {
      SCOPED_TRACE("level " + std::to_string(level) + " wave " + std::to_string(wave));
      const double stage = StageSeconds(level, wave);
      if (npc.movementType == MovementType::randomTowardsPlayer) {
        // These spawn 10..14 units ahead, whatever the record says.
        EXPECT_LT(14.0 / rise, stage);
        return;
      }
      const glm::vec3 start = npc.initialPosition;
      EXPECT_GT(start.z, kCameraHalfHeight);
      const double degrees = npc.movementType == MovementType::diagonal ? npc.diagonalAngle : 180.0;
      const double heading = degrees * std::numbers::pi / 180.0;
      const double closing = rise - npc.movementSpeed * std::cos(heading);
      ASSERT_GT(closing, 0.0) << "an enemy that never comes down";
      const double meetTime = start.z / closing;
      const double meetX = start.x + npc.movementSpeed * std::sin(heading) * meetTime;
      EXPECT_LE(std::fabs(meetX), kStripHalfWidth);
      // Entering at the finish line, an enemy would be a camera's half-height and one unit ahead of the player.
      EXPECT_LT(meetTime, stage + (kCameraHalfHeight + 1.0) / closing);
    });
    const std::vector<Waves>& waves = WavesOf(level);
    for (std::size_t w = 1; w < waves.size(); ++w) {
      EXPECT_LE(waves[w - 1].numberOfEnemies.size() + waves[w].numberOfEnemies.size(), 28u) << "level " << level;
    }
  }
}

TEST_F(LevelTableContentTest, DiagonalMoversTravelDownwardFromBothSides) {
  int fromLeft = 0;
  int fromRight = 0;
  for (int level : PlayedLevels()) {
    ForEachEnemy(level, [&](int, const NPC& npc) {
      if (npc.movementType != MovementType::diagonal) return;
      EXPECT_GT(npc.diagonalAngle, 90.0f) << "level " << level;
      EXPECT_LT(npc.diagonalAngle, 270.0f) << "level " << level;
      // A heading about y turns +z toward +x: below 180 the mover drifts right, so it enters from the left.
      ++(npc.diagonalAngle < 180.0f ? fromLeft : fromRight);
    });
  }
  EXPECT_GT(fromLeft, 25);
  EXPECT_GT(fromRight, 25);
}

TEST_F(LevelTableContentTest, HazardsArriveOneKindAtATimeAfterTheBoosters) {
  const FirstMeeting powerBooster = FirstWaveWith(&Waves::numberOfPowerBoosters);
  const FirstMeeting waveBooster = FirstWaveWith(&Waves::numberOfWaveBoosters);
  EXPECT_EQ(powerBooster.level, 1);
  EXPECT_GE(waveBooster.level, 1);
  EXPECT_LE(waveBooster.level, 2);
  // Level 2 wave 2 shows the bomb warning, so that is where bombs first come.
  EXPECT_EQ(FirstWaveWith(&Waves::numberOfBombPickUps), (FirstMeeting{2, 2}));
  const FirstMeeting digit = FirstWaveWith(&Waves::type1NumberOfTimeBombPickUps);
  const FirstMeeting needle = FirstWaveWith(&Waves::type2NumberOfTimeBombPickUps);
  EXPECT_GE(digit.level, 4);
  EXPECT_LE(digit.level, 6);
  EXPECT_GE(needle.level, 6);
  EXPECT_LE(needle.level, 8);
  EXPECT_LT(digit.level, needle.level);
  // Level 10's black holes show their alert.
  EXPECT_EQ(FirstWaveWith(&Waves::numberOfBlackHolePickUps).level, 10);
}

TEST_F(LevelTableContentTest, BoostersComeInMostWavesAndBlackHolesOnlyNowAndThen) {
  int waves = 0;
  int withBooster = 0;
  int withBlackHole = 0;
  std::set<int> levelsWithBlackHoles;
  for (int level : PlayedLevels()) {
    for (const Waves& wave : WavesOf(level)) {
      ++waves;
      withBooster += !wave.numberOfPowerBoosters.empty() || !wave.numberOfWaveBoosters.empty();
      if (!wave.numberOfBlackHolePickUps.empty()) {
        ++withBlackHole;
        levelsWithBlackHoles.insert(level);
      }
    }
  }
  EXPECT_GE(withBooster, waves * 3 / 4);
  EXPECT_LE(withBlackHole, waves / 4);
  EXPECT_GE(levelsWithBlackHoles.size(), 8u) << "black holes keep coming back after level 10";
}

TEST_F(LevelTableContentTest, PickupRowsGrowWiderAndDrawTheirLooksOnlyInLaterLevels) {
  struct Share {
    int rows = 0;
    int boosterRows = 0;
    int wide = 0;
    int randomLook = 0;
  };
  const auto shareOf = [](int first, int last) {
    Share share;
    for (int level = first; level <= last; ++level) {
      if (!IsPlayed(level)) continue;
      for (const Waves& wave : WavesOf(level)) {
        for (const auto& b : wave.numberOfPowerBoosters) {
          share.wide += b.boosterWidth > 1;
          share.randomLook += b.haveRandomPowerBoosterType;
        }
        for (const auto& b : wave.numberOfWaveBoosters) {
          share.wide += b.boosterWidth > 1;
          share.randomLook += b.haveRandomWaveBoosterType;
        }
        for (const auto& b : wave.numberOfBombPickUps) {
          // A wider bomb row would leave a flail of the player's reach no way past it.
          EXPECT_EQ(b.boosterWidth, 1) << "level " << level;
          share.randomLook += b.haveRandomBombBoosterType;
        }
        share.boosterRows += static_cast<int>(wave.numberOfPowerBoosters.size() + wave.numberOfWaveBoosters.size());
        share.rows += static_cast<int>(wave.numberOfPowerBoosters.size() + wave.numberOfWaveBoosters.size() +
                                       wave.numberOfBombPickUps.size());
      }
    }
    return share;
  };
  const Share early = shareOf(1, 5);
  const Share late = shareOf(31, 60);
  EXPECT_GT(early.rows, 0);
  EXPECT_EQ(early.wide, 0);
  EXPECT_EQ(early.randomLook, 0);
  EXPECT_GT(late.wide, late.boosterRows / 4);
  EXPECT_GT(late.randomLook, late.rows / 4);
}

// A time bomb counts from its placement; a count that ran out before the bomb came into view, or long after it
// passed the player, would waste it. It blasts N - 1 s after placement while the camera rises at the level's speed.
TEST_F(LevelTableContentTest, TimeBombsBlastWhileTheyAreInView) {
  int bombs = 0;
  for (int level : PlayedLevels()) {
    const float rise = Table().Level(level).levelRiseUpSpeed;
    for (const Waves& wave : WavesOf(level)) {
      std::vector<std::pair<glm::vec3, int>> timed;
      for (const auto& b : wave.type1NumberOfTimeBombPickUps) timed.emplace_back(b.spawnPosition, b.explodeTime);
      for (const auto& b : wave.type2NumberOfTimeBombPickUps) timed.emplace_back(b.spawnPosition, b.explodeTime);
      for (const auto& [place, count] : timed) {
        ++bombs;
        const float aheadAtBlast = place.z - rise * static_cast<float>(count - 1);
        EXPECT_LE(std::fabs(aheadAtBlast), kCameraHalfHeight) << "level " << level;
      }
    }
  }
  EXPECT_GT(bombs, 50);
}

// Pickups of a wave are spread along it, so that two of them never lie on top of each other.
TEST_F(LevelTableContentTest, PickupsOfAWaveDoNotPileUp) {
  for (int level : PlayedLevels()) {
    for (std::size_t w = 0; w < WavesOf(level).size(); ++w) {
      const Waves& wave = WavesOf(level)[w];
      std::vector<float> z;
      const auto add = [&z](const auto& records) {
        for (const auto& r : records) z.push_back(r.spawnPosition.z);
      };
      add(wave.numberOfPowerBoosters);
      add(wave.numberOfWaveBoosters);
      add(wave.numberOfBombPickUps);
      add(wave.type1NumberOfTimeBombPickUps);
      add(wave.type2NumberOfTimeBombPickUps);
      add(wave.numberOfBlackHolePickUps);
      std::sort(z.begin(), z.end());
      for (std::size_t i = 1; i < z.size(); ++i) {
        EXPECT_GE(z[i] - z[i - 1], 1.0f) << "level " << level << " wave " << w + 1;
      }
    }
  }
}

}  // namespace
