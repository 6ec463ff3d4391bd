/*
 * Tests how a wave's pickup records turn into active pool entries ahead of the camera. BuildLevel
 * sets up the level table, the manager and six pools; a request for a wave number then takes
 * entries from the front of each pool, configures, places and activates them. The tests read the
 * result back through the active counts, positions, looks and console lines. The kinds are handled
 * in a fixed order, the one used in Counts, and a pool that is too short ends the request at that
 * point. Requests come directly, from the manager's start, or from crossing a stage line.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/levels/CollectablesManager_Levels.h"
#include "game/levels/LevelPickupPools.h"
#include "game/pickups/Pick_Bomb.h"
#include "game/pickups/Power_Booster.h"
#include "game/pickups/TimeBomb.h"
#include "game/pickups/Wave_Booster.h"
#include "tests/game/levels/WavesFixture.h"
#include "tests/support/GlmExpect.h"

namespace {

using game::CollectablesManager_Levels;
using game::GamePlayManager_Levels;
using testing_support::VecNear;

// 41.5 and the sums made with it here are exact in float, so subtracting it from a placed z gives
// the whole offset back without rounding. The random position test compares that offset with plain
// equality.
constexpr float kCameraZ = 41.5f;
constexpr int kFramesPerSecond = 60;

// A time bomb that remembers what it was given when its activation placed it.
class PlacedTimeBomb : public game::TimeBomb {
 public:
  const eng::ClassInfo& GetClassInfo() const override {
    static const eng::ClassInfo info =
        eng::ClassInfo::Make<PlacedTimeBomb>("PlacedTimeBomb", {}, &game::TimeBomb::TimeBombClassInfo());
    return info;
  }
  // -1 stands for not placed yet, a value that none of the records here use.
  int counterAtPlacement = -1;
  int orbitAtPlacement = -1;
  int placements = 0;

 protected:
  // The pool entries are built without anything to display a count on, so showing it is switched
  // off.
  void ShowCount() override {}
  // Copies the values at the moment of placement, because counter goes on falling once the bomb
  // runs. A second activation raises placements and overwrites the copies.
  void OnPlaced() override {
    counterAtPlacement = counter;
    orbitAtPlacement = orbitCircumfrence;
    ++placements;
  }
};

// The type and width a pickup shows, both counted from 1 as in the wave records; 0 means that none
// is active. The stream operator lets a failed comparison print readable values.
struct ShownLook {
  int type;
  int width;
  friend bool operator==(const ShownLook&, const ShownLook&) = default;
  friend std::ostream& operator<<(std::ostream& out, const ShownLook& l) {
    return out << "{type " << l.type << ", width " << l.width << "}";
  }
};

// The pickup counts of a wave, kind by kind in placement order.
struct Counts {
  // The member order matters: several tests fill Counts by position, so {2, 2, 0, 0, 0, 0} means
  // two power boosters and two wave boosters. Moving a member would silently change those tables.
  int powerBoosters = 0;
  int waveBoosters = 0;
  int bombs = 0;
  int timeBombs1 = 0;
  int timeBombs2 = 0;
  int blackHoles = 0;
  friend bool operator==(const Counts&, const Counts&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Counts& c) {
    return out << "{" << c.powerBoosters << ", " << c.waveBoosters << ", " << c.bombs << ", " << c.timeBombs1 << ", "
               << c.timeBombs2 << ", " << c.blackHoles << "}";
  }
};

// Record j of each kind sits at x = j + 1 and z = 10 + j.
game::Waves WaveWith(const Counts& counts, int length = 30) {
  game::Waves wave;
  wave.totalWaveLength = length;
  const auto place = [](int j) { return glm::vec3{static_cast<float>(j + 1), 0.0f, 10.0f + static_cast<float>(j)}; };
  for (int j = 0; j < counts.powerBoosters; ++j) wave.numberOfPowerBoosters.push_back({.spawnPosition = place(j)});
  for (int j = 0; j < counts.waveBoosters; ++j) wave.numberOfWaveBoosters.push_back({.spawnPosition = place(j)});
  for (int j = 0; j < counts.bombs; ++j) wave.numberOfBombPickUps.push_back({.spawnPosition = place(j)});
  // Only the position is set, so the time bombs keep the record's default explode time. The test
  // that places a bomb twice relies on that default being 5.
  for (int j = 0; j < counts.timeBombs1; ++j) wave.type1NumberOfTimeBombPickUps.push_back({.spawnPosition = place(j)});
  for (int j = 0; j < counts.timeBombs2; ++j) wave.type2NumberOfTimeBombPickUps.push_back({.spawnPosition = place(j)});
  for (int j = 0; j < counts.blackHoles; ++j) wave.numberOfBlackHolePickUps.push_back({.spawnPosition = place(j)});
  return wave;
}

// The level scene's wave machinery with the collectables manager wired as the scene wires it: the level
// manager and the stage trigger reach it by name; the camera stands at z = 41.5; play runs on panel 2.
class CollectablesManager_LevelsTest : public testing_support::WavesTest {
 protected:
  static constexpr Counts kScenePools{game::LevelPickupPools::kPowerBoosters,   game::LevelPickupPools::kWaveBoosters,
                                      game::LevelPickupPools::kBombs,           game::LevelPickupPools::kDigitTimeBombs,
                                      game::LevelPickupPools::kNeedleTimeBombs, game::LevelPickupPools::kBlackHoles};

  // Also runs again inside table tests, so each case starts from a fresh scene.
  void SetUp() override {
    WavesTest::SetUp();
    // The vectors hold plain pointers to entities of the previous scene. Without clearing them, a
    // rebuilt level would append its entries and index 0 would still point to an old entity.
    for (auto* pool : {&powerBoosters, &waveBoosters, &bombs, &timeBombs1, &timeBombs2, &blackHoles}) pool->clear();
  }

  // Build comes first because the table, manager and trigger wired below belong to it. The pools
  // are filled next, and Play comes last since nothing is placed on another panel. Tests that need
  // a shortage pass smaller pools.
  void BuildLevel(int level, const std::vector<game::Waves>& waves, const Counts& pools = kScenePools) {
    Build(level, waves, 0);
    camera = &scene().CreateEntity("camera");
    camera->transform().SetPosition({0.0f, 10.0f, kCameraZ});
    warning = &scene().CreateEntity("bombWarning");
    warning->SetActive(false);

    collectables = &scene().CreateEntity("collectablesManager").AddComponent<CollectablesManager_Levels>();
    collectables->mLevelData = &table;
    collectables->cameraT = camera;
    collectables->bombWarning = warning;
    FillLookedPool<game::Power_Booster>("powerBooster", pools.powerBoosters, collectables->allPowerBoosters,
                                        powerBoosters);
    FillLookedPool<game::Wave_Booster>("waveBooster", pools.waveBoosters, collectables->allWaveBoosters, waveBoosters);
    FillLookedPool<game::Pick_Bomb>("bomb", pools.bombs, collectables->allBombPickUps, bombs);
    FillTimeBombPool("timeBombType1", pools.timeBombs1, collectables->allTimeBombPickUpsType1, timeBombs1);
    FillTimeBombPool("timeBombType2", pools.timeBombs2, collectables->allTimeBombPickUpsType2, timeBombs2);
    for (int i = 0; i < pools.blackHoles; ++i)
      blackHoles.push_back(&PoolEntry("blackHole", i, collectables->allBlackHolePickUps));

    trigger->mCollectablesManager = collectables;
    manager->mCollectabelsScript = eng::Weak<eng::Component>(collectables);
    Play();
  }

  void Play() { manager->currentPanel = GamePlayManager_Levels::kGamePlayPanel; }

  // Counts what is active now, whichever wave put it there, so pickups of earlier waves are
  // included.
  Counts ActivePickups() const {
    return {Active(powerBoosters), Active(waveBoosters), Active(bombs),
            Active(timeBombs1),    Active(timeBombs2),   Active(blackHoles)};
  }

  // Takes the first active type and then the first active width below it, and turns both indexes
  // into numbers from 1. With allTypes[2] and allSizes[2][1] active the result is {3, 2}. The
  // pickup must carry a TypeAndWidthLook, as the pointer is used unchecked.
  static ShownLook LookOf(const eng::Entity& pickup) {
    const auto* look = pickup.GetComponent<game::TypeAndWidthLook>();
    for (std::size_t t = 0; t < look->allTypes.size(); ++t) {
      if (!look->allTypes[t].Get()->activeSelf()) continue;
      const auto& widths = look->allSizes[t];
      for (std::size_t w = 0; w < widths.size(); ++w) {
        if (widths[w].Get()->activeSelf()) return {static_cast<int>(t) + 1, static_cast<int>(w) + 1};
      }
      return {static_cast<int>(t) + 1, 0};
    }
    return {0, 0};
  }

  static glm::vec3 PlaceOf(const eng::Entity* pickup) { return pickup->transform().localPosition(); }

  // Adds up the lines of all six kinds. A total of 1 together with one line of the expected kind
  // shows that no other kind complained.
  int ErrorLines() const {
    int count = 0;
    for (const char* line : kErrorLines) count += ConsoleLines(line);
    return count;
  }

  static constexpr const char* kErrorLines[] = {CollectablesManager_Levels::kNotEnoughPowerBoostersLine,
                                                CollectablesManager_Levels::kNotEnoughWaveBoostersLine,
                                                CollectablesManager_Levels::kNotEnoughBombPickUpsLine,
                                                CollectablesManager_Levels::kNotEnoughTimeBombsType1Line,
                                                CollectablesManager_Levels::kNotEnoughTimeBombsType2Line,
                                                CollectablesManager_Levels::kNotEnoughBlackHolesLine};

  CollectablesManager_Levels* collectables = nullptr;
  eng::Entity* camera = nullptr;
  eng::Entity* warning = nullptr;
  std::vector<eng::Entity*> powerBoosters, waveBoosters, bombs, timeBombs1, timeBombs2, blackHoles;

 private:
  static int Active(const std::vector<eng::Entity*>& pool) {
    int count = 0;
    for (const eng::Entity* e : pool) count += e->activeSelf();
    return count;
  }

  eng::Entity& PoolEntry(const std::string& name, int index, CollectablesManager_Levels::Pool& pool) {
    eng::Entity& entry = scene().CreateEntity(name + "_" + std::to_string(index));
    // The entry is switched off before its components are added, so it is first activated when a
    // wave places it. The manager's pool and the test's own vector are filled in the same order,
    // so an index means the same entry in both.
    entry.SetActive(false);
    pool.emplace_back(entry);
    return entry;
  }

  // Each type and each width of a type is a child variant, as in the pickup prefabs.
  template <class Look>
  void FillLookedPool(const std::string& name, int size, CollectablesManager_Levels::Pool& pool,
                      std::vector<eng::Entity*>& entries) {
    for (int i = 0; i < size; ++i) {
      eng::Entity& entry = PoolEntry(name, i, pool);
      auto& look = entry.AddComponent<Look>();
      for (int t = 1; t <= Look::kTypes; ++t) {
        eng::Entity& type = scene().CreateEntity("type" + std::to_string(t), &entry);
        look.allTypes.emplace_back(type);
        for (int w = 1; w <= 3; ++w) {
          // Types and widths are numbered from 1 while the lists start at 0, so type t goes to
          // slot t - 1. Each width is a child of its type and has to land in that type's list, or
          // LookOf would report a wrong pair.
          look.allSizes[static_cast<std::size_t>(t - 1)].emplace_back(
              scene().CreateEntity("width" + std::to_string(w), &type));
        }
      }
      entries.push_back(&entry);
    }
  }

  void FillTimeBombPool(const std::string& name, int size, CollectablesManager_Levels::Pool& pool,
                        std::vector<eng::Entity*>& entries) {
    for (int i = 0; i < size; ++i) {
      eng::Entity& entry = PoolEntry(name, i, pool);
      // The mode is set while the entry is still inactive, so it is in place when the bomb is
      // activated.
      entry.AddComponent<PlacedTimeBomb>().currentMode = game::TimeBomb::kLevelMode;
      entries.push_back(&entry);
    }
  }
};

TEST_F(CollectablesManager_LevelsTest, EachKindComesFromItsRecordsAheadOfTheCameraConfiguredBeforeItIsActivated) {
  game::Waves wave;
  // The values differ between records and kinds, so a mixed-up field or list shows. The first
  // record also has a y of 4, which must not reach the pickup.
  wave.numberOfPowerBoosters = {{.spawnPosition = {-2.5f, 4.0f, 12.0f}, .boosterWidth = 2, .powerBoosterType = 3},
                                {.spawnPosition = {1.0f, 0.0f, 20.5f}, .boosterWidth = 3, .powerBoosterType = 5}};
  wave.numberOfWaveBoosters = {{.spawnPosition = {0.5f, 0.0f, 16.0f}, .boosterWidth = 1, .waveBoosterType = 4}};
  wave.numberOfBombPickUps = {{.spawnPosition = {2.0f, 0.0f, 9.0f}, .boosterWidth = 3, .bombBoosterType = 6}};
  wave.type1NumberOfTimeBombPickUps = {{.spawnPosition = {-1.0f, 0.0f, 14.0f}, .explodeTime = 7, .orbitAreaSize = 2}};
  wave.type2NumberOfTimeBombPickUps = {{.spawnPosition = {1.5f, 0.0f, 24.0f}, .explodeTime = 9, .orbitAreaSize = 3}};
  wave.numberOfBlackHolePickUps = {{.spawnPosition = {0.25f, 0.0f, 26.0f}}};
  BuildLevel(5, {wave});

  collectables->InstantiateCollectablesOfWaveNumber(1);

  EXPECT_EQ(ActivePickups(), (Counts{2, 1, 1, 1, 1, 1}));
  EXPECT_EQ(ErrorLines(), 0);
  // The record's y is not used: pickups lie on the playfield.
  EXPECT_TRUE(VecNear(PlaceOf(powerBoosters[0]), {-2.5f, 0.0f, kCameraZ + 12.0f}));
  // The record's z is a distance from the camera: 41.5 + 20.5 puts this one at 62, while x is
  // taken over unchanged.
  EXPECT_TRUE(VecNear(PlaceOf(powerBoosters[1]), {1.0f, 0.0f, kCameraZ + 20.5f}));
  EXPECT_TRUE(VecNear(PlaceOf(waveBoosters[0]), {0.5f, 0.0f, kCameraZ + 16.0f}));
  EXPECT_TRUE(VecNear(PlaceOf(bombs[0]), {2.0f, 0.0f, kCameraZ + 9.0f}));
  EXPECT_TRUE(VecNear(PlaceOf(timeBombs1[0]), {-1.0f, 0.0f, kCameraZ + 14.0f}));
  EXPECT_TRUE(VecNear(PlaceOf(timeBombs2[0]), {1.5f, 0.0f, kCameraZ + 24.0f}));
  EXPECT_TRUE(VecNear(PlaceOf(blackHoles[0]), {0.25f, 0.0f, kCameraZ + 26.0f}));

  EXPECT_EQ(LookOf(*powerBoosters[0]), (ShownLook{3, 2}));
  EXPECT_EQ(LookOf(*powerBoosters[1]), (ShownLook{5, 3}));
  EXPECT_EQ(LookOf(*waveBoosters[0]), (ShownLook{4, 1}));
  EXPECT_EQ(LookOf(*bombs[0]), (ShownLook{6, 3}));

  // A time bomb starts counting as it is activated, so its count must be in place by then.
  const auto* digit = timeBombs1[0]->GetComponent<PlacedTimeBomb>();
  const auto* needle = timeBombs2[0]->GetComponent<PlacedTimeBomb>();
  EXPECT_EQ(digit->counterAtPlacement, 7);
  EXPECT_EQ(digit->orbitAtPlacement, 2);
  EXPECT_EQ(needle->counterAtPlacement, 9);
  EXPECT_EQ(needle->orbitAtPlacement, 3);
}

TEST_F(CollectablesManager_LevelsTest, RandomTypesAreDrawnByTheLookInTheRecordsWidth) {
  game::Waves wave;
  // The three records ask for widths 1, 2 and 3. Their type is 1 throughout, but the random flag
  // has to override it, or the set below would hold nothing else.
  for (int j = 0; j < 3; ++j) {
    wave.numberOfPowerBoosters.push_back(
        {.boosterWidth = j + 1, .powerBoosterType = 1, .haveRandomPowerBoosterType = true});
  }
  BuildLevel(5, {wave});
  std::set<int> types;
  // Each round configures the same first three entries again. That gives 120 draws over five
  // types, so missing one by chance is very unlikely.
  for (int round = 0; round < 40; ++round) {
    collectables->InstantiateCollectablesOfWaveNumber(1);
    for (int j = 0; j < 3; ++j) {
      const ShownLook look = LookOf(*powerBoosters[static_cast<std::size_t>(j)]);
      EXPECT_EQ(look.width, j + 1);
      types.insert(look.type);
    }
  }
  EXPECT_EQ(types, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST_F(CollectablesManager_LevelsTest, RandomPositionsKeepToTheRangeOfTheirWidthAndWholeUnitsAhead) {
  struct Case {
    const char* what;
    int width;        // 0: a black hole
    float halfRange;  // |x| at most this
    std::set<int> ahead;
  };
  const std::vector<Case> cases = {
      {"booster of width 1", 1, 3.0f, {9, 10, 11, 12, 13, 14}},
      {"booster of width 2", 2, 2.0f, {9, 10, 11, 12, 13, 14}},
      {"booster of width 3 on the centre line", 3, 0.0f, {9, 10, 11, 12, 13, 14}},
      {"black hole", 0, 1.0f, {10, 11, 12, 13, 14, 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rebuilding by hand gives each case its own scene, pools and log within a single test.
    TearDown();
    SetUp();
    game::Waves wave;
    if (c.width == 0) {
      // The fixed position lies outside all the ranges in the table, so using it despite the
      // random flag fails at once: x = 5 is over the widest limit of 3, and 50 is over the
      // furthest offset of 15.
      wave.numberOfBlackHolePickUps = {{.spawnPosition = {5.0f, 0.0f, 50.0f}, .haveRandomPosition = true}};
    } else {
      wave.numberOfBombPickUps = {
          {.spawnPosition = {5.0f, 0.0f, 50.0f}, .haveRandomPosition = true, .boosterWidth = c.width}};
    }
    BuildLevel(5, {wave});
    eng::Entity* pickup = c.width == 0 ? blackHoles[0] : bombs[0];

    std::set<int> ahead;
    float widest = 0.0f;
    // 300 draws make it practically certain that all six distances turn up, which the comparison
    // of the sets requires.
    for (int round = 0; round < 300; ++round) {
      collectables->InstantiateCollectablesOfWaveNumber(1);
      const glm::vec3 p = PlaceOf(pickup);
      ASSERT_LE(std::fabs(p.x), c.halfRange);
      ASSERT_EQ(p.y, 0.0f);
      const float offset = p.z - kCameraZ;
      ASSERT_EQ(offset, std::round(offset)) << "a whole number of units ahead";
      ahead.insert(static_cast<int>(offset));
      widest = std::max(widest, std::fabs(p.x));
    }
    EXPECT_EQ(ahead, c.ahead) << "both ends of the range are reached";
    // A width 3 pickup has a half range of 0 and stays at x = 0, so there is no spread to measure.
    // For width 1 some draw must pass 0.8 * 3 = 2.4.
    if (c.halfRange > 0.0f) {
      EXPECT_GT(widest, 0.8f * c.halfRange) << "the draw spreads across its range";
    }
  }
}

TEST_F(CollectablesManager_LevelsTest, APoolShorterThanItsKindsListStopsThatKindAndEveryLaterOne) {
  // Two records of each kind, so a pool of one is already too short. The expected counts show that
  // such a kind places none at all rather than the one it could: the size is compared before the
  // first placement.
  const Counts wave{2, 2, 2, 2, 2, 2};
  struct Case {
    const char* line;
    Counts pools;
    Counts placed;
  };
  const std::vector<Case> cases = {
      {CollectablesManager_Levels::kNotEnoughPowerBoostersLine, {1, 3, 6, 3, 3, 2}, {0, 0, 0, 0, 0, 0}},
      {CollectablesManager_Levels::kNotEnoughWaveBoostersLine, {3, 1, 6, 3, 3, 2}, {2, 0, 0, 0, 0, 0}},
      {CollectablesManager_Levels::kNotEnoughBombPickUpsLine, {3, 3, 0, 3, 3, 2}, {2, 2, 0, 0, 0, 0}},
      {CollectablesManager_Levels::kNotEnoughTimeBombsType1Line, {3, 3, 6, 1, 3, 2}, {2, 2, 2, 0, 0, 0}},
      {CollectablesManager_Levels::kNotEnoughTimeBombsType2Line, {3, 3, 6, 3, 1, 2}, {2, 2, 2, 2, 0, 0}},
      {CollectablesManager_Levels::kNotEnoughBlackHolesLine, {3, 3, 6, 3, 3, 1}, {2, 2, 2, 2, 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TearDown();
    SetUp();
    BuildLevel(5, {WaveWith(wave)}, c.pools);
    collectables->InstantiateCollectablesOfWaveNumber(1);
    // In the bomb case, for example, the pools {3, 3, 0, 3, 3, 2} give {2, 2, 0, 0, 0, 0}: both
    // booster kinds are already out and stay, and the time bombs and black holes are never reached
    // although their pools suffice.
    EXPECT_EQ(ActivePickups(), c.placed);
    EXPECT_EQ(ConsoleLines(c.line), 1);
    EXPECT_EQ(ErrorLines(), 1);
  }

  // The error lines as players' logs show them.
  EXPECT_STREQ(CollectablesManager_Levels::kNotEnoughPowerBoostersLine,
               "Error : You don't have enough PowerBoosters in allPowerBoosters array on GamePlayManager Object.");
  EXPECT_STREQ(CollectablesManager_Levels::kNotEnoughWaveBoostersLine,
               "Error : You don't have enough WaveBoosters in allWaveBoosters array on GamePlayManager Object.");
  EXPECT_STREQ(CollectablesManager_Levels::kNotEnoughBombPickUpsLine,
               "Error : You don't have enough BombPickUps in allBombPickUps array on GamePlayManager Object.");
  EXPECT_STREQ(CollectablesManager_Levels::kNotEnoughTimeBombsType1Line,
               "Error : You don't have enough BombPickUps in allTimeBombPickUpsType1 array on GamePlayManager Object.");
  EXPECT_STREQ(CollectablesManager_Levels::kNotEnoughTimeBombsType2Line,
               "Error : You don't have enough BombPickUps in allTimeBombPickUpsType2 array on GamePlayManager Object.");
  EXPECT_STREQ(CollectablesManager_Levels::kNotEnoughBlackHolesLine,
               "Error : You don't have enough BombPickUps in allBlackHolePickUps array on GamePlayManager Object.");
}

TEST_F(CollectablesManager_LevelsTest, AWaveTakesItsSlotsFromIndexZeroEvenWhenTheyAreStillInPlay) {
  BuildLevel(
      5, {WaveWith({.powerBoosters = 2, .timeBombs1 = 1}, 30), WaveWith({.powerBoosters = 1, .timeBombs1 = 1}, 60)});
  collectables->InstantiateCollectablesOfWaveNumber(1);
  // The bomb has to run for a while first, so that its count of 2 can be told from the fresh 5
  // expected after the second placement.
  Step(kFramesPerSecond * 2 + 1);
  auto* bomb = timeBombs1[0]->GetComponent<PlacedTimeBomb>();
  ASSERT_EQ(bomb->counter, 2) << "counting since its placement";
  // Moves the camera to 71.5. A wave 2 record at z = 10 then lands at 81.5, which is kCameraZ +
  // 40, and an entry that wave 1 placed cannot be mistaken for it.
  camera->transform().SetPosition({0.0f, 10.0f, kCameraZ + 30.0f});
  Play();  // the manager's own start has moved on to its intro panel meanwhile

  collectables->InstantiateCollectablesOfWaveNumber(2);
  EXPECT_EQ(ActivePickups(), (Counts{.powerBoosters = 2, .timeBombs1 = 1}));
  EXPECT_TRUE(VecNear(PlaceOf(powerBoosters[0]), {1.0f, 0.0f, kCameraZ + 40.0f}));
  EXPECT_TRUE(VecNear(PlaceOf(powerBoosters[1]), {2.0f, 0.0f, kCameraZ + 11.0f})) << "left where wave 1 put it";
  // The bomb still in play is taken out and placed afresh, so it counts again from its new record.
  EXPECT_EQ(bomb->placements, 2);
  EXPECT_EQ(bomb->counterAtPlacement, 5);
  EXPECT_TRUE(VecNear(PlaceOf(timeBombs1[0]), {1.0f, 0.0f, kCameraZ + 40.0f}));
}

TEST_F(CollectablesManager_LevelsTest, ABoosterShortPoolPlacesNothingOfTheWaveWhilePlayGoesOn) {
  // Wave 1 wants two power boosters from a pool of one. Power boosters come first in the order, so
  // its bomb and black hole are lost as well.
  BuildLevel(5, {WaveWith({.powerBoosters = 2, .bombs = 1, .blackHoles = 1}, 30), WaveWith({.bombs = 1}, 60)},
             {1, 3, 6, 3, 3, 2});
  collectables->InstantiateCollectablesOfWaveNumber(1);
  EXPECT_EQ(ActivePickups(), Counts{});
  EXPECT_EQ(ConsoleLines(CollectablesManager_Levels::kNotEnoughPowerBoostersLine), 1);

  // The shortage is not remembered: wave 2 has no power booster records, so the same pool of one
  // is enough and its bomb is placed.
  collectables->InstantiateCollectablesOfWaveNumber(2);
  EXPECT_EQ(ActivePickups(), (Counts{.bombs = 1}));
}

TEST_F(CollectablesManager_LevelsTest, TheBombWarningShowsOnlyInLevelTwoWaveTwoAMomentAfterTheWave) {
  struct Case {
    int level;
    int wave;
    Counts pools;
    bool warns;
  };
  // An empty pool is too short for the one black hole or the two bombs that each wave here asks
  // for.
  const Counts shortBlackHoles{3, 3, 6, 3, 3, 0};
  const Counts shortBombs{3, 3, 0, 3, 3, 2};
  const std::vector<Case> cases = {
      {2, 2, kScenePools, true},
      // The warning comes before the black holes are counted, and not at all once an earlier kind stopped.
      {2, 2, shortBlackHoles, true},
      {2, 2, shortBombs, false},
      {2, 1, kScenePools, false},
      {2, 3, kScenePools, false},
      {1, 2, kScenePools, false},
      {3, 2, kScenePools, false},
      {12, 2, kScenePools, false},
  };
  const Counts pickups{1, 1, 2, 1, 1, 1};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " wave " + std::to_string(c.wave));
    TearDown();
    SetUp();
    BuildLevel(c.level, {WaveWith(pickups, 30), WaveWith(pickups, 60), WaveWith(pickups, 90), WaveWith(pickups, 120)},
               c.pools);
    collectables->InstantiateCollectablesOfWaveNumber(c.wave);
    // 60 * 16 / 10 is worked out in integers from left to right and gives 96 frames. The six
    // frames that follow bring it to 102, or 1.7 s, so the warning has to appear between those two
    // points.
    Step(kFramesPerSecond * 16 / 10);  // 1.6 s
    EXPECT_FALSE(warning->activeSelf());
    Step(kFramesPerSecond / 10);
    EXPECT_EQ(warning->activeSelf(), c.warns);
    // Three more seconds show that the warning stays on once shown, and that the other cases do
    // not get it late.
    Step(kFramesPerSecond * 3);
    EXPECT_EQ(warning->activeSelf(), c.warns);
  }
}

TEST_F(CollectablesManager_LevelsTest, NothingIsPlacedUnlessTheGameplayPanelShows) {
  const Counts pickups{1, 1, 1, 1, 1, 1};
  // Level 2 with a request for wave 2 is the one combination that would also raise the bomb
  // warning, so the loop can check that this is held back too.
  BuildLevel(2, {WaveWith(pickups, 30), WaveWith(pickups, 60)});
  for (int panel = 0; panel < GamePlayManager_Levels::kPanelCount; ++panel) {
    if (panel == GamePlayManager_Levels::kGamePlayPanel) continue;
    SCOPED_TRACE("panel " + std::to_string(panel));
    // The panel is set again for each case, and both ways of asking for pickups are tried on it.
    // The two seconds of stepping are longer than the warning's delay.
    manager->currentPanel = panel;
    collectables->InstantiateCollectablesOfWaveNumber(2);
    collectables->InstInitCol();
    Step(kFramesPerSecond * 2);
    EXPECT_EQ(ActivePickups(), Counts{});
    EXPECT_FALSE(warning->activeSelf());
  }

  // Level 1's control help pauses the game on the gameplay panel; placement still works there.
  Play();
  manager->isPaused = true;
  collectables->InstantiateCollectablesOfWaveNumber(2);
  EXPECT_EQ(ActivePickups(), pickups);
}

TEST_F(CollectablesManager_LevelsTest, TheManagerBringsWaveOneAndTheStageLinesTheNextWaves) {
  BuildLevel(5, {WaveWith({.powerBoosters = 1}, 30), WaveWith({.waveBoosters = 2}, 60), WaveWith({.bombs = 3}, 90),
                 WaveWith({.blackHoles = 1}, 120)});
  manager->DisplayInitialObjects();
  EXPECT_EQ(ActivePickups(), (Counts{.powerBoosters = 1}));

  // Crossing stage line n brings wave n + 1. Nothing removes the earlier pickups, so the expected
  // counts add up from wave to wave.
  Cross(1);
  EXPECT_EQ(ActivePickups(), (Counts{.powerBoosters = 1, .waveBoosters = 2}));
  Cross(2);
  Cross(3);
  EXPECT_EQ(ActivePickups(), (Counts{1, 2, 3, 0, 0, 1}));
}

TEST_F(CollectablesManager_LevelsTest, RequestsOutsideTheLevelTablePlaceNothingAndSayWhy) {
  BuildLevel(5, {WaveWith({.powerBoosters = 1}, 30), WaveWith({.powerBoosters = 1}, 60)});
  struct Case {
    const char* what;
    int level;
    int wave;
  };
  for (const Case& c : {Case{"wave 0", 5, 0}, Case{"wave past the level's last", 5, 3},
                        Case{"level outside the table", 61, 1}, Case{"no level", 0, 1}}) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, so the message that is looked for must come from this request and not
    // from the one before.
    eng::Log::ClearCaptured();
    manager->currentLevel = c.level;
    collectables->InstantiateCollectablesOfWaveNumber(c.wave);
    EXPECT_EQ(ActivePickups(), Counts{});
    EXPECT_TRUE(eng::Log::CapturedContains("CollectablesManager_Levels"));
  }

  // Back to a valid level and wave, which leaves the missing camera as the only reason for placing
  // nothing.
  manager->currentLevel = 5;
  collectables->cameraT = eng::Weak<eng::Entity>();
  collectables->InstantiateCollectablesOfWaveNumber(1);
  EXPECT_EQ(ActivePickups(), Counts{}) << "without a camera there is nothing to place ahead of";
}

TEST_F(CollectablesManager_LevelsTest, ALevelWithoutWavesHasNoCollectablesAtStart) {
  BuildLevel(5, {});
  // Cleared after building, so that only lines from the start itself are searched.
  eng::Log::ClearCaptured();
  manager->DisplayInitialObjects();
  EXPECT_EQ(ActivePickups(), Counts{});
  EXPECT_FALSE(eng::Log::CapturedContains("has no wave")) << "no waves is no fault";
}

}  // namespace
