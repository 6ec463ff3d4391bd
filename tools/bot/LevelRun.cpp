#include "tools/bot/LevelRun.h"

#include <iostream>
#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Reachability.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/menu/Manager_Menu.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/LevelScene.h"
#include "tools/bot/BotPilot.h"
#include "tools/bot/Finger.h"
#include "tools/bot/SceneView.h"

namespace bot {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kMostFramesToStart = 60 * 10;

std::unique_ptr<eng::Engine> OpenLevelScene(const game::LevelData& table, int level, std::uint64_t seed) {
  eng::StaticRegistry::Get().ResetAll();
  auto engine = std::make_unique<eng::Engine>(seed);
  engine->SetService<eng::PreferenceStore>(std::shared_ptr<eng::PreferenceStore>(eng::PreferenceStore::OpenInMemory()));
  engine->SetService<eng::Screen>(std::make_shared<eng::Screen>());
  engine->SetService<eng::Reachability>(std::make_shared<eng::Reachability>(eng::NetworkMode::Off));
  engine->AddSystem(std::make_unique<eng::Input>());
  engine->AddSystem(std::make_unique<eng::UiSystem>());
  engine->AddSystem(std::make_unique<eng::PhysicsWorld>());
  engine->AddSystem(std::make_unique<eng::AudioSystem>());
  game::InstallFirstSceneComponents(engine->scenes());
  engine->scenes().Register(game::kLevelSceneName, [&table](eng::Scene& s) { game::BuildLevelScene(s, table); });
  game::Manager_Menu::_levelSelectedToPlay = level;
  engine->scenes().LoadScene(game::kLevelSceneName);
  return engine;
}

// A tap on a button the player sees, as the script's `click` makes it.
bool Tap(eng::Engine& engine, const char* name) {
  eng::Entity* entity = engine.FindActiveEntity(name);
  eng::Button* button = entity ? entity->GetComponent<eng::Button>() : nullptr;
  return button && button->Press();
}

bool PressStart(eng::Engine& engine) {
  for (int frame = 0; frame < kMostFramesToStart; ++frame) {
    if (Tap(engine, "startButton")) return true;
    engine.Tick();
  }
  return false;
}

// Follows health, kills and empty screens over the frames of a run.
class RunRecord {
 public:
  explicit RunRecord(RunResult& result) : result_(result) {}

  void Note(const SceneView& view, int frame) {
    const double second = frame * kFrameSeconds;
    if (lastLives_ >= 0 && view.lives < lastLives_) {
      result_.healthLost += lastLives_ - view.lives;
      if (result_.firstHitSecond < 0.0) result_.firstHitSecond = second;
    }
    lastLives_ = view.lives;
    if (!view.inPlay) return;
    if (view.EnemyOnScreen()) {
      emptySince_ = second;
    } else {
      result_.longestEmptySeconds = std::max(result_.longestEmptySeconds, second - emptySince_);
    }
  }

 private:
  RunResult& result_;
  int lastLives_ = -1;
  double emptySince_ = 0.0;
};

}  // namespace

RunResult PlayLevel(const game::LevelData& table, const RunSettings& settings) {
  RunResult result;
  result.level = settings.level;
  result.skill = settings.skill.name;
  result.seed = settings.seed;
  if (settings.trace) {
    eng::Log::RouteConsole([](std::string_view line) { std::cerr << line << "\n"; });
  } else {
    eng::Log::RouteConsole([](std::string_view) {});
  }
  {
    std::unique_ptr<eng::Engine> engine = OpenLevelScene(table, settings.level, settings.seed);
    eng::Input& input = *eng::Input::Get();
    const eng::Screen& screen = *engine->GetService<eng::Screen>();
    if (PressStart(*engine)) {
      SceneReader reader(*engine);
      BotPilot pilot(settings.skill, settings.seed ^ (static_cast<std::uint64_t>(settings.level) << 32));
      Finger finger(screen.width, screen.height);
      RunRecord record(result);
      const int mostFrames = static_cast<int>(settings.mostSeconds / kFrameSeconds);
      int frame = 0;
      int lastLives = -1;
      for (; frame < mostFrames; ++frame) {
        const SceneView view = reader.Capture();
        if (settings.trace && view.lives != lastLives) {
          std::cerr << "frame " << frame << ": lives " << lastLives << " -> " << view.lives << " at " << view.pivot.x
                    << ", " << view.pivot.y << "\n";
        }
        lastLives = view.lives;
        record.Note(view, frame);
        if (view.completed || view.defeated) {
          result.completed = view.completed;
          break;
        }
        Tap(*engine, "gotItButton");
        switch (settings.skill.policy) {
          case BotSkill::Policy::Steer: {
            const glm::vec2 velocity = pilot.Decide(view);
            if (settings.trace && frame % 30 == 0) {
              std::cerr << "frame " << frame << ": pivot " << view.pivot.x << ", " << view.pivot.y << " steering "
                        << velocity.x << ", " << velocity.y << ", " << view.enemies.size() << " enemies, "
                        << view.hazards.size() << " hazards\n";
            }
            finger.Steer(input, velocity);
            break;
          }
          case BotSkill::Policy::StillFinger:
            finger.Hold(input);
            break;
          case BotSkill::Policy::NoInput:
            break;
        }
        engine->Tick();
      }
      result.seconds = frame * kFrameSeconds;
      result.kills = game::GamePlayManager_Levels::totalKills.get();
    }
    engine.reset();
  }
  eng::StaticRegistry::Get().ResetAll();
  eng::Log::RouteConsole({});
  return result;
}

}  // namespace bot
