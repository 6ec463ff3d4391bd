/*
 * Plays whole runs of the game without a window and sums each up in a RunResult. A run opens a
 * fresh engine on the right scene, presses start, then repeats one cycle: read the field, let the
 * pilot choose a velocity, queue the finger's touch, tick. Levels, boss fights, endless play and
 * bonus flights share that cycle and differ in the scene opened and the results gathered. The game
 * keeps state in statics that are reset around a run, so runs must follow one another and results
 * must be read before the session ends.
 */
#include "tools/bot/LevelRun.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <iostream>
#include <memory>
#include <optional>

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
#include "game/bonus/UserBallCollisionManager_BonusLevel.h"
#include "game/endless/GamePlayManager.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/levels/LevelData.h"
#include "game/menu/Manager_Menu.h"
#include "game/play/FlailControl.h"
#include "game/play/SceneRoutes.h"
#include "game/scenes/BonusScene.h"
#include "game/scenes/BossScene.h"
#include "game/scenes/EndlessScene.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/LevelScene.h"
#include "tools/bot/BossPilot.h"
#include "tools/bot/BossView.h"
#include "tools/bot/BotPilot.h"
#include "tools/bot/Finger.h"
#include "tools/bot/FlightPatterns.h"
#include "tools/bot/SceneView.h"

namespace bot {
namespace {

// Times in a result are frames multiplied by this step, not time on a clock, so they do not depend
// on how fast the machine plays.
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kMostFramesToStart = 60 * 10;

// A headless engine with the systems play needs and nothing stored from before.
std::unique_ptr<eng::Engine> NewEngine(std::uint64_t seed) {
  // The reset comes before the engine is made, so that nothing the engine or its scenes set up
  // afterwards is wiped.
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
  return engine;
}

// One of the scenes the game opens for a level, `scene`, with the level selected.
std::unique_ptr<eng::Engine> OpenLevelFlowScene(const game::LevelData& table, int level, std::uint64_t seed,
                                                const char* scene) {
  auto engine = NewEngine(seed);
  // The builders hold the level table by reference, so the caller must keep it alive as long as
  // the engine may load a scene.
  engine->scenes().Register(game::kLevelSceneName, [&table](eng::Scene& s) { game::BuildLevelScene(s, table); });
  engine->scenes().Register(game::scene_routes::kBoss, [&table](eng::Scene& s) { game::BuildBossScene(s, table); });
  engine->scenes().Register(game::scene_routes::kBonus, [&table](eng::Scene& s) { game::BuildBonusScene(s, table); });
  // Chosen after NewEngine, which resets the statics, and before the load, so the scene is built
  // with the level in place.
  game::Manager_Menu::_levelSelectedToPlay = level;
  engine->scenes().LoadScene(scene);
  return engine;
}

// The scene the game opens for the level: the boss fight for a boss level, the level scene for the others.
std::unique_ptr<eng::Engine> OpenPlayScene(const game::LevelData& table, int level, std::uint64_t seed) {
  return OpenLevelFlowScene(table, level, seed, game::scene_routes::SceneForLevel(&table, level));
}

// The flight before the level, built but not yet started: its pattern is still to be drawn.
std::unique_ptr<eng::Engine> OpenBonusScene(const game::LevelData& table, int level, std::uint64_t seed) {
  return OpenLevelFlowScene(table, level, seed, game::scene_routes::kBonus);
}

// A tap on a button the player sees, as the script's `click` makes it.
bool Tap(eng::Engine& engine, const char* name) {
  eng::Entity* entity = engine.FindActiveEntity(name);
  eng::Button* button = entity ? entity->GetComponent<eng::Button>() : nullptr;
  // False when no active entity has the name, when it is no button, or when the press is not
  // taken; callers can therefore try on any frame.
  return button && button->Press();
}

// Tries before it ticks, so a button that is ready at once costs no frame. It gives up after 600
// ticks, and the run is then not played.
bool PressStart(eng::Engine& engine) {
  for (int frame = 0; frame < kMostFramesToStart; ++frame) {
    if (Tap(engine, "startButton")) return true;
    engine.Tick();
  }
  return false;
}

// Follows health and empty screens over the frames of a run.
class RunRecord {
 public:
  RunRecord(RunResult& result, bool trace) : result_(result), trace_(trace) {}

  void Note(const SceneView& view, int frame) {
    // Health is followed even while the field is not in play; empty time is judged in play alone.
    NoteLives(view.lives, frame);
    if (!view.inPlay) return;
    // A flight has diamonds to reach where a level has enemies.
    if (view.flight ? view.HelpOnScreen() : view.EnemyOnScreen()) {
      // The trace measures from the old `emptySince_`, so it has to come before that is moved to
      // this frame.
      TraceEndOfLongEmptyStretch(frame);
      emptySince_ = Second(frame);
    } else {
      TraceStartOfLongEmptyStretch(frame);
      // Raised on every empty frame rather than when the stretch ends, so one still open when the
      // run stops counts too.
      result_.longestEmptySeconds = std::max(result_.longestEmptySeconds, Second(frame) - emptySince_);
    }
  }
  // The boss is on the screen from the start of the fight to its end.
  void Note(const BossView& view, int frame) {
    NoteLives(view.lives, frame);
    result_.kills = view.strikes;
  }

 private:
  static double Second(int frame) { return frame * kFrameSeconds; }
  // The frame at which the screen has been empty for longer than a player should wait, and the frame it ends.
  void TraceStartOfLongEmptyStretch(int frame) const {
    // True on the one frame that passes the limit, so a stretch is reported once: empty from frame
    // 0, frame 180 is at 3 s and not yet beyond it, and frame 181 is the one.
    const bool crossed =
        Second(frame) - emptySince_ > kLongEmptySeconds && Second(frame - 1) - emptySince_ <= kLongEmptySeconds;
    if (trace_ && crossed) {
      std::cerr << "frame " << frame << ": the screen has been empty since frame "
                << std::lround(emptySince_ / kFrameSeconds) << "\n";
    }
  }
  void TraceEndOfLongEmptyStretch(int frame) const {
    const double empty = Second(frame) - emptySince_;
    if (trace_ && empty > kLongEmptySeconds) {
      std::cerr << "frame " << frame << ": the screen was empty for " << empty << " s\n";
    }
  }
  void NoteLives(int lives, int frame) {
    // The first reading has nothing to compare with, as `lastLives_` starts at -1. Losses add up
    // and gains are not taken off: 3, 1, 2, 1 makes 2 + 1 = 3 health lost.
    if (lastLives_ >= 0 && lives < lastLives_) {
      result_.healthLost += lastLives_ - lives;
      // A negative second stands for no hit so far, so later blows leave the first one's time
      // alone.
      if (result_.firstHitSecond < 0.0) result_.firstHitSecond = Second(frame);
    }
    lastLives_ = lives;
  }

  static constexpr double kLongEmptySeconds = 3.0;
  RunResult& result_;
  bool trace_ = false;
  int lastLives_ = -1;
  double emptySince_ = 0.0;
};

// The two overloads let the one frame loop ask either kind of view whether the run is won.
bool Won(const SceneView& view) { return view.completed; }
bool Won(const BossView& view) { return view.bossDown; }

// Distance from the pivot to the nearest enemy head and to the nearest hazard's edge; -1 when there is none.
float NearestHead(const SceneView& view) {
  // The negative start also marks that nothing has been measured yet, so the first head is taken
  // whatever its distance.
  float nearest = -1.0f;
  for (const SceneView::Enemy& enemy : view.enemies) {
    for (const glm::vec2& head : enemy.heads) {
      const float d = glm::length(head - view.pivot);
      if (nearest < 0.0f || d < nearest) nearest = d;
    }
  }
  return nearest;
}

float NearestHazard(const SceneView& view) {
  float nearest = -1.0f;
  for (const SceneView::Thing& hazard : view.hazards) {
    const float d = hazard.DistanceFrom(view.pivot);
    if (nearest < 0.0f || d < nearest) nearest = d;
  }
  return nearest;
}

void TraceSteering(int frame, const SceneView& view, glm::vec2 velocity) {
  std::cerr << "frame " << frame << ": pivot " << view.pivot.x << ", " << view.pivot.y << " steering " << velocity.x
            << ", " << velocity.y << ", " << view.enemies.size() << " enemies, " << view.hazards.size()
            << " hazards, camera " << view.cameraZ << ", nearest head " << NearestHead(view) << " and hazard "
            << NearestHazard(view) << " (-1: none)\n";
}

float NearestTo(glm::vec2 p, const std::vector<BossView::Part>& parts) {
  float nearest = -1.0f;
  for (const BossView::Part& part : parts) {
    const float d = glm::length(part.at - p);
    if (nearest < 0.0f || d < nearest) nearest = d;
  }
  return nearest;
}

void TraceSteering(int frame, const BossView& view, glm::vec2 velocity) {
  std::cerr << "frame " << frame << ": pivot " << view.pivot.x << ", " << view.pivot.y << " steering " << velocity.x
            << ", " << velocity.y << ", boss at " << view.body.at.x << ", " << view.body.at.y << " health "
            << view.bossHealth << ", ball to the nearest mace " << NearestTo(view.ball, view.maces)
            << " and thrown flail " << NearestTo(view.ball, view.thrownFlails) << " (-1: none)\n";
}

// Steers every frame from the start button to the level's end (the last finish line or the boss's death) or to
// defeat, whichever comes first, or until the run's time is up. Returns the frames played.
template <class Reader, class Pilot>
int PlayFrames(eng::Engine& engine, const RunSettings& settings, Reader& reader, Pilot& pilot, RunResult& result) {
  eng::Input& input = *eng::Input::Get();
  const eng::Screen& screen = *engine.GetService<eng::Screen>();
  Finger finger(screen.width, screen.height, settings.skill.landsAgainstTravel);
  RunRecord record(result, settings.trace);
  // PlayEndless works out the same number to tell whether time ran out; the two must stay alike.
  const int mostFrames = static_cast<int>(settings.mostSeconds / kFrameSeconds);
  int frame = 0;
  int lastLives = -1;
  // What struck may be gone with the blow (a thrown flail is), so a blow is traced with the frame before it too.
  auto previous = reader.Capture();
  glm::vec2 previousVelocity(0.0f);
  // A run that ends leaves before its tick, so `frame` is the number of ticks played; a run out of
  // time returns `mostFrames`.
  for (; frame < mostFrames; ++frame) {
    const auto view = reader.Capture();
    if (settings.trace && view.lives != lastLives) {
      std::cerr << "frame " << frame << ": lives " << lastLives << " -> " << view.lives << " at " << view.pivot.x
                << ", " << view.pivot.y << "\n";
      // The first frame also counts as a change of lives, from -1, but there is no blow behind it
      // to trace.
      if (lastLives >= 0 && settings.skill.policy == BotSkill::Policy::Steer) {
        std::cerr << "  before the blow: ";
        TraceSteering(frame - 1, previous, previousVelocity);
      }
    }
    // Kept because `lastLives` is overwritten before the steering is traced, and a frame where
    // lives changed is traced even off the `traceEvery` beat.
    const int livesBefore = lastLives;
    lastLives = view.lives;
    // Noted before the end is checked, so the blow that ends a run is still counted as health
    // lost.
    record.Note(view, frame);
    if (Won(view) || view.defeated) {
      // A view that is both won and defeated counts as completed.
      result.completed = Won(view);
      break;
    }
    // Tried every frame, whatever the policy, since the button may come up at any time; without it
    // the tap does nothing.
    Tap(engine, "gotItButton");
    switch (settings.skill.policy) {
      case BotSkill::Policy::Steer: {
        const glm::vec2 velocity = pilot.Decide(view);
        if (settings.trace && (frame % settings.traceEvery == 0 || view.lives != livesBefore))
          TraceSteering(frame, view, velocity);
        // Queued before the tick, so the touch is there for the frame about to be played. The
        // first call puts the finger down, and the drag starts on the next.
        finger.Steer(input, velocity);
        previousVelocity = velocity;
        break;
      }
      case BotSkill::Policy::StillFinger:
        // Puts the finger down on the first frame; after that it is already down and the call does
        // nothing.
        finger.Hold(input);
        break;
      case BotSkill::Policy::NoInput:
        break;
    }
    previous = view;
    engine.Tick();
  }
  return frame;
}

std::unique_ptr<eng::Engine> OpenEndlessScene(const game::EndlessSettings& endless, std::uint64_t seed) {
  auto engine = NewEngine(seed);
  engine->scenes().Register(game::scene_routes::kEndless,
                            [&endless](eng::Scene& s) { game::BuildEndlessScene(s, endless); });
  engine->scenes().LoadScene(game::scene_routes::kEndless);
  // The intro's start button is built showing and the manager's start puts the splash over it: a tap before
  // that first frame would be undone.
  engine->Tick();
  return engine;
}

// While it lasts the game's console lines are traced or silenced; it leaves no state behind for the next run.
class HeadlessSession {
 public:
  // The console route belongs to the whole process, so sessions must not overlap: the end of one
  // would drop the route of the other.
  explicit HeadlessSession(bool trace) {
    if (trace) {
      eng::Log::RouteConsole([](std::string_view line) { std::cerr << line << "\n"; });
    } else {
      eng::Log::RouteConsole([](std::string_view) {});
    }
  }
  ~HeadlessSession() {
    // Clears what the run left in the statics, so any result taken from them has to be copied out
    // before this.
    eng::StaticRegistry::Get().ResetAll();
    eng::Log::RouteConsole({});
  }
  // A copy would reset the statics and the console a second time when it went, perhaps in the
  // middle of a run.
  HeadlessSession(const HeadlessSession&) = delete;
  HeadlessSession& operator=(const HeadlessSession&) = delete;
};

// Runs `play` on the engine `open` makes, once its start button is pressed.
template <class Open, class Play>
RunResult PlayHeadless(const RunSettings& settings, Open open, Play play) {
  RunResult result;
  result.skill = settings.skill.name;
  result.seed = settings.seed;
  // Declared before the engine so that it is destroyed after it: the engine goes while the statics
  // and the console route still stand, and then they are reset.
  const HeadlessSession session(settings.trace);
  std::unique_ptr<eng::Engine> engine = open();
  // When start cannot be pressed, the result comes back with its skill and seed but no play in it.
  if (PressStart(*engine)) play(*engine, result);
  return result;
}

// The pilot's aim errs from a stream of its own, which differs from level to level at one seed.
std::uint64_t PilotSeed(const RunSettings& settings) {
  // The level goes into the upper half and leaves the lower 32 bits of the seed as they are: seed
  // 7 at level 2 gives 8589934599, at level 3 12884901895.
  return settings.seed ^ (static_cast<std::uint64_t>(settings.level) << 32);
}

RunEnd EndOfEndlessRun(const game::GamePlayManager* manager, bool timeUp) {
  // Time is asked first, so a run stopped by the clock is not put down to missed enemies or
  // health. Without a manager to ask, the end is taken as health.
  if (timeUp) return RunEnd::TimeLimit;
  if (manager && manager->MissedNPCs() >= game::GamePlayManager::kMissedEnemyLimit) return RunEnd::Slipped;
  return RunEnd::Health;
}

}  // namespace

const char* RunEndName(RunEnd end) {
  switch (end) {
    case RunEnd::Health:
      return "health";
    case RunEnd::Slipped:
      return "slipped";
    case RunEnd::TimeLimit:
      return "time";
  }
  // Reached for a value outside the enum.
  return "time";
}

RunResult PlayLevel(const game::LevelData& table, const RunSettings& settings) {
  const auto open = [&] { return OpenPlayScene(table, settings.level, settings.seed); };
  RunResult result = PlayHeadless(settings, open, [&](eng::Engine& engine, RunResult& run) {
    const std::uint64_t pilotSeed = PilotSeed(settings);
    int frames = 0;
    // Boss fights need a reader and pilot of their own types, so the loop is instantiated for each
    // pair. The boss's kills are noted from its view as the frames go by; a level's are read from
    // the game's counter below.
    if (table.IsBossLevel(settings.level)) {
      BossSceneReader reader(engine);
      BossPilot pilot(settings.skill, pilotSeed);
      frames = PlayFrames(engine, settings, reader, pilot, run);
    } else {
      SceneReader reader(engine);
      BotPilot pilot(settings.skill, pilotSeed);
      frames = PlayFrames(engine, settings, reader, pilot, run);
      // Copied while the session lasts, since its end resets the counter.
      run.kills = game::GamePlayManager_Levels::totalKills.get();
    }
    run.seconds = frames * kFrameSeconds;
  });
  // Set outside the play step, so it is filled in even when the run never started.
  result.level = settings.level;
  return result;
}

RunResult PlayEndless(const game::EndlessSettings& endless, const RunSettings& settings) {
  const auto open = [&] { return OpenEndlessScene(endless, settings.seed); };
  RunResult result = PlayHeadless(settings, open, [&](eng::Engine& engine, RunResult& run) {
    SceneReader reader(engine);
    BotPilot pilot(settings.skill, settings.seed);
    const int frames = PlayFrames(engine, settings, reader, pilot, run);
    const game::GamePlayManager* manager = game::GamePlayManager::_Instance.get();
    run.seconds = frames * kFrameSeconds;
    run.kills = game::GamePlayManager::totalKills.get();
    run.score = manager ? manager->RunScoreNow() : 0;
    // A run that ended by itself returns fewer frames than the limit, so reaching the limit means
    // that time ran out.
    run.end = EndOfEndlessRun(manager, frames >= static_cast<int>(settings.mostSeconds / kFrameSeconds));
  });
  result.endless = true;
  return result;
}

RunResult PlayBonus(const game::LevelData& table, const RunSettings& settings) {
  // Empty until `open` has made the engine whose scene it reads; it lives out here because the
  // play step needs it as well.
  std::optional<FlightPatterns> patterns;
  const auto open = [&] {
    auto engine = OpenBonusScene(table, settings.level, settings.seed);
    patterns.emplace(*engine);
    // This must happen before start is pressed, while the pattern is undrawn. 0 leaves the draw
    // among all patterns, and so does a number the scene has no pattern for.
    if (settings.pattern != 0) patterns->Keep(settings.pattern);
    return engine;
  };
  RunResult result = PlayHeadless(settings, open, [&](eng::Engine& engine, RunResult& run) {
    // Read after the start, as `open` runs before the draw. Should none be showing, the number is
    // 0, the name empty and the diamonds offered 0.
    run.pattern = patterns->Shown();
    run.patternName = patterns->Name(run.pattern);
    run.diamondsOffered = static_cast<int>(patterns->Diamonds(run.pattern).size());
    SceneReader reader(engine);
    BotPilot pilot(settings.skill, PilotSeed(settings));
    run.seconds = PlayFrames(engine, settings, reader, pilot, run) * kFrameSeconds;
    const eng::Entity* ball = engine.FindActiveEntity("playerBall");
    const auto* collector = ball ? ball->GetComponent<game::UserBallCollisionManager_BonusLevel>() : nullptr;
    // Taken after the last frame, when the collector's count is final for the run.
    run.diamonds = collector ? collector->DiamondsCollected() : 0;
  });
  result.bonus = true;
  result.level = settings.level;
  return result;
}

FlightLayout ReadFlightLayout(const game::LevelData& table) {
  const HeadlessSession session(false);
  // The flight is built but never started: sizes and places are read from the scene as it stands,
  // before anything has moved or been collected.
  const std::unique_ptr<eng::Engine> engine = OpenBonusScene(table, game::LevelFlowManager::kFirstLevel, 1);
  FlightLayout layout;
  const FlightPatterns patterns(*engine);
  for (int number = 1; number <= patterns.Count(); ++number) {
    layout.patternNames.push_back(patterns.Name(number));
    layout.diamonds.push_back(patterns.Diamonds(number));
  }
  const eng::Entity* player = nullptr;
  const eng::Entity* diamond = nullptr;
  engine->ForEachEntity([&](eng::Entity& e) {
    if (e.tag() == "Player") player = &e;
    // The first diamond met stands for all of them, so the layout has a single radius.
    if (e.tag() == "pick_diamond" && !diamond) diamond = &e;
  });
  if (diamond) layout.diamondRadius = ContactHalfSize(*diamond).x;
  if (const auto* control = player ? player->GetComponent<game::FlailControl>() : nullptr)
    layout.pivotHalfWidth = control->XLimit();
  if (player) layout.pivotStartZ = player->transform().position().z;
  // Looked for beneath the player, so that a ball elsewhere in the scene is not measured. A part
  // that is not found leaves its fields at their defaults.
  if (const eng::Entity* ball = player ? player->FindInDescendants("playerBall") : nullptr) {
    const glm::vec3 arm = ball->transform().position() - player->transform().position();
    // The height between pivot and ball is dropped, as the layout lies in x and z: an arm of 3, 1,
    // 4 has a reach of 5.
    layout.ballReach = glm::length(glm::vec2(arm.x, arm.z));
    layout.ballRadius = ContactHalfSize(*ball).x;
  }
  if (const eng::Entity* line = engine->FindActiveEntity("bonusFinishLine"))
    layout.finishLineZ = line->transform().position().z - ContactHalfSize(*line).y;
  return layout;
}

}  // namespace bot
