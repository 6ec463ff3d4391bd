#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Text.h"
#include "game/foundation/AnalyticsEvents.h"
#include "game/foundation/BG_Gradient_Manager.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/levels/LevelData.h"
#include "game/levels/NPC_AI_Levels.h"
#include "game/levels/NPC_Manager_Levels.h"
#include "game/levels/StageClearTextAnimator.h"
#include "game/levels/StageTrigger.h"
#include "game/levels/UserControl_Levels.h"
#include "game/menu/Manager_Menu.h"
#include "game/services/LevelAnalytics.h"
#include "tests/game/foundation/PrefsFixture.h"

namespace testing_support {

// Wave `waveNumber` with `enemyCount` motionless straight movers: enemy e enters at x = e, z = 10 × waveNumber
// ahead of the player, so a spawned enemy's place tells which record of which wave configured it.
inline game::Waves StraightWave(int waveNumber, int enemyCount, int length) {
  game::Waves wave;
  wave.totalWaveLength = length;
  for (int e = 1; e <= enemyCount; ++e) {
    game::NPC npc;
    npc.movementType = game::MovementType::straightLine;
    npc.movementSpeed = 0.0f;
    npc.initialPosition = {static_cast<float>(e), 0.0f, 10.0f * static_cast<float>(waveNumber)};
    wave.numberOfEnemies.push_back(npc);
  }
  return wave;
}

// Four waves of `enemiesPerWave` enemies whose finish lines lie at z = 30, 60, 90 and 120.
inline std::vector<game::Waves> FourStages(int enemiesPerWave) {
  std::vector<game::Waves> waves;
  for (int w = 1; w <= game::StageTrigger::kStageCount; ++w) waves.push_back(StraightWave(w, enemiesPerWave, 30 * w));
  return waves;
}

// A full table whose every level holds `waves`.
inline game::LevelData TableOf(const std::vector<game::Waves>& waves) {
  game::LevelData table;
  table.levelNumber.resize(game::LevelData::kLevelCount);
  for (game::LevelProperties& level : table.levelNumber) level.numberOfWaves = waves;
  return table;
}

// Which record a spawned enemy got, read off its place.
struct SpawnedEnemy {
  int wave;
  int enemy;
  friend bool operator==(const SpawnedEnemy&, const SpawnedEnemy&) = default;
  friend std::ostream& operator<<(std::ostream& out, const SpawnedEnemy& s) {
    return out << "{wave " << s.wave << ", enemy " << s.enemy << "}";
  }
};

struct StageStartEvent {
  int level;
  int stage;
  friend bool operator==(const StageStartEvent&, const StageStartEvent&) = default;
};

// Both analytics channels, recorded; `failing` makes every report throw after recording it.
struct RecordingAnalytics final : game::AnalyticsEvents {
  void LogCustomEvent(std::string_view name, std::string_view intParamName, int value) override {
    events.push_back(std::string(name) + " " + std::string(intParamName) + "=" + std::to_string(value));
    if (failing) throw std::runtime_error("analytics down");
  }
  std::vector<std::string> events;
  bool failing = false;
};

struct RecordingLevelAnalytics final : game::LevelAnalytics {
  void SetLevelStartEvent(int) override {}
  void SetLevelCompleteEvent(int) override {}
  void SetLevelFailEvent(int) override {}
  void SetStageStartEvent(int levelNumber, int stageNumber) override {
    stageStarts.push_back({levelNumber, stageNumber});
    if (failing) throw std::runtime_error("service down");
  }
  std::vector<StageStartEvent> stageStarts;
  bool failing = false;
};

// The level scene's wave machinery as its builder wires it: the level manager, the enemy spawner with its
// pool, the four finish lines, the stage trigger, the stage banner and the background colours. Build() runs
// the manager's creation, which places the lines; the spawner stays inactive until play begins.
class WavesTest : public PrefsTest {
 protected:
  // Also runs again inside table tests, so each case starts from a fresh scene.
  void SetUp() override {
    PrefsTest::SetUp();
    npcs.clear();
    lines.clear();
    lineColliders.clear();
    analytics = std::make_shared<RecordingAnalytics>();
    levelAnalytics = std::make_shared<RecordingLevelAnalytics>();
    engine->SetService<game::AnalyticsEvents>(analytics);
    engine->SetService<game::LevelAnalytics>(levelAnalytics);
  }

  void AddPhysics() { engine->AddSystem(std::make_unique<eng::PhysicsWorld>()); }

  void Build(int level, const std::vector<game::Waves>& waves, int poolSize) {
    table = TableOf(waves);
    player = &scene().CreateEntity("playerPivot");
    BuildLines();
    BuildSpawner(poolSize);
    BuildManager(level);
    BuildBanner();
    BuildTrigger();
  }

  // Line k (1..4) meeting the trigger volume, as the physics reports it.
  void Cross(int lineNumber) { trigger->RunTriggerEnter(*lineColliders[static_cast<std::size_t>(lineNumber - 1)]); }

  std::vector<SpawnedEnemy> ActiveEnemies() const {
    std::vector<SpawnedEnemy> spawned;
    for (eng::Entity* npc : npcs) {
      if (!npc->activeSelf()) continue;
      const glm::vec3 p = npc->transform().position() - player->transform().position();
      spawned.push_back({static_cast<int>(std::lround(p.z / 10.0f)), static_cast<int>(std::lround(p.x))});
    }
    return spawned;
  }

  // How many console lines read exactly `text`.
  static int ConsoleLines(std::string_view text) {
    int count = 0;
    for (const eng::Log::Entry& entry : eng::Log::Captured()) {
      count +=
          entry.channel == eng::Log::Channel::Console && entry.level == eng::Log::Level::Info && entry.text == text;
    }
    return count;
  }

  bool LineActive(int lineNumber) const { return lines[static_cast<std::size_t>(lineNumber - 1)]->activeSelf(); }

  game::LevelData table;
  eng::Entity* player = nullptr;
  std::vector<eng::Entity*> npcs;
  std::vector<eng::Entity*> lines;
  std::vector<eng::BoxCollider*> lineColliders;
  game::GamePlayManager_Levels* manager = nullptr;
  game::NPC_Manager_Levels* spawner = nullptr;
  game::StageTrigger* trigger = nullptr;
  game::StageClearTextAnimator* banner = nullptr;
  eng::Text* bannerText = nullptr;
  eng::Text* scoreText = nullptr;
  game::BG_Gradient_Manager* background = nullptr;
  std::shared_ptr<RecordingAnalytics> analytics;
  std::shared_ptr<RecordingLevelAnalytics> levelAnalytics;

 private:
  void BuildLines() {
    for (int k = 1; k <= game::StageTrigger::kStageCount; ++k) {
      eng::Entity& line = scene().CreateEntity("stage" + std::to_string(k) + "FinishLine");
      line.SetTag("stageClear_" + std::to_string(k));
      lineColliders.push_back(&line.AddComponent<eng::BoxCollider>(glm::vec3{20.0f, 1.0f, 0.2f}));
      lines.push_back(&line);
    }
  }

  void BuildSpawner(int poolSize) {
    eng::Entity& entity = scene().CreateEntity("npcManager");
    entity.SetActive(false);
    spawner = &entity.AddComponent<game::NPC_Manager_Levels>();
    spawner->mLevelData = &table;
    for (int i = 0; i < poolSize; ++i) {
      eng::Entity& npc = scene().CreateEntity("npc_" + std::to_string(i));
      npc.SetActive(false);
      auto& ai = npc.AddComponent<game::NPC_AI_Levels>();
      ai.mLevelData = &table;
      ai.player = player;
      spawner->allNPCs.emplace_back(npc);
      npcs.push_back(&npc);
    }
  }

  void BuildManager(int level) {
    game::Manager_Menu::_levelSelectedToPlay = level;
    eng::Entity& entity = scene().CreateEntity("gameManager");
    entity.SetActive(false);
    manager = &entity.AddComponent<game::GamePlayManager_Levels>();
    manager->mLevelData = &table;
    manager->npcManager = &spawner->entity();
    manager->stage1FinishLine = lines[0];
    manager->stage2FinishLine = lines[1];
    manager->stage3FinishLine = lines[2];
    manager->stage4FinishLine = lines[3];
    scoreText = &scene().CreateEntity("gpScoreText").AddComponent<eng::Text>();
    manager->gpScoreText = scoreText;
    entity.SetActive(true);
  }

  void BuildBanner() {
    eng::Entity& entity = scene().CreateEntity("stageText");
    bannerText = &entity.AddComponent<eng::Text>();
    banner = &entity.AddComponent<game::StageClearTextAnimator>();
    banner->mText = bannerText;
  }

  void BuildTrigger() {
    eng::Entity& control = scene().CreateEntity("playerControl");
    control.SetActive(false);
    auto& playerControl = control.AddComponent<game::UserControl_Levels>();
    playerControl.mGameManager = manager;

    background = &scene().CreateEntity("bgColorManager").AddComponent<game::BG_Gradient_Manager>();

    eng::Entity& entity = scene().CreateEntity("stageTrigger");
    entity.transform().SetPosition({0.0f, -20.0f, 0.0f});
    entity.AddComponent<eng::BoxCollider>(glm::vec3{1.0f, 1.0f, 1.0f});
    trigger = &entity.AddComponent<game::StageTrigger>();
    trigger->mPlayerControl = playerControl;
    trigger->mNpcManager = spawner;
    trigger->mBgColorManager = background;
  }
};

}  // namespace testing_support
