#include "engine/app/App.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <thread>

#include "engine/app/ScriptPlayer.h"
#include "engine/app/StateDump.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Reachability.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace eng {
namespace {

int UsageError(const std::string& message) {
  std::cerr << "flailrise: " << message << "\n";
  return kExitUsage;
}

std::uint64_t ChooseSeed(const Options& options) {
  if (options.seed) return *options.seed;
  if (options.headless) return 1;
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

bool WriteDump(Engine& engine, const PreferenceStore* prefs, const std::string& target) {
  const std::string text = StateDump::Capture(engine, prefs).dump(2) + "\n";
  if (target == "-") {
    std::cout << text << std::flush;
    return true;
  }
  std::ofstream file(target);
  file << text;
  if (!file) {
    Log::Diagnostic("cannot write the state dump to " + target);
    return false;
  }
  return true;
}

// One run of the game: the engine with its systems and services.
class Run {
 public:
  Run(const Options& options, const GameSetup& setup) : options_(options), setup_(setup) {}

  int Execute() {
    if (int status = Prepare(); status != kExitOk) return status;
    const int status = options_.headless ? RunHeadless() : RunWindowed();
    return Finish(status);
  }

 private:
  int Prepare() {
    std::vector<ScriptCommand> commands;
    if (!options_.script.empty()) {
      ScriptParseResult parsed = Script::Load(options_.script);
      if (!parsed.ok()) return UsageError("script " + options_.script + ":" + parsed.error);
      commands = std::move(parsed.commands);
    }
    const std::string dataDir = options_.dataDir.empty() ? CommandLine::DefaultDataDir() : options_.dataDir;
    prefs_ = PreferenceStore::Open(dataDir);
    engine_ = std::make_unique<Engine>(ChooseSeed(options_));
    engine_->SetService<PreferenceStore>(prefs_);
    engine_->SetService<Reachability>(std::make_shared<Reachability>(options_.network));
    platform_ = std::make_shared<Platform>();
    engine_->SetService<Platform>(platform_);
    engine_->SetService<Screen>(std::make_shared<Screen>());
    engine_->SetService<Options>(std::make_shared<Options>(options_));
    script_ = &engine_->AddSystem(std::make_unique<ScriptPlayer>(std::move(commands)));
    script_->onFocus = [this](bool focused) { platform_->SetFocus(focused); };
    engine_->AddSystem(std::make_unique<Input>());
    engine_->AddSystem(std::make_unique<UiSystem>());
    engine_->AddSystem(std::make_unique<PhysicsWorld>());
    if (options_.headless) {
      engine_->AddSystem(std::make_unique<AudioSystem>());
    } else {
      engine_->AddSystem(std::make_unique<AudioSystem>(AudioBackend::OpenDevice()));
    }
    renderer_ = std::make_unique<NullRenderer>();
    if (setup_.install) {
      if (std::string error = setup_.install(*engine_, options_); !error.empty()) return UsageError(error);
    }
    const std::string first = options_.scene.empty() ? setup_.firstScene : options_.scene;
    if (!engine_->scenes().IsRegistered(first)) {
      return UsageError("unknown scene \"" + first + "\"");
    }
    engine_->scenes().LoadScene(first);
    return kExitOk;
  }

  // One frame; false when the run must stop.
  bool Step(double seconds) {
    for (bool focused : platform_->TakeFocusChanges()) engine_->DispatchFocus(focused);
    engine_->Tick(seconds);
    if (script_->failed()) return false;
    for (bool focused : platform_->TakeFocusChanges()) engine_->DispatchFocus(focused);
    return !engine_->quitRequested() && !platform_->QuitRequested();
  }

  int RunHeadless() {
    const std::int64_t frames = options_.frames.value_or(1);
    for (std::int64_t frame = 0; frame < frames; ++frame) {
      const bool goOn = Step(Engine::kFixedStep);
      if (script_->failed()) return kExitUsage;
      if (!TakeScreenshotsOf(frame)) return kExitFailure;
      if (!goOn) break;
    }
    return kExitOk;
  }

  int RunWindowed() {
    // The window arrives with the presentation layer; until then the loop runs
    // at real-time pace without one.
    using Clock = std::chrono::steady_clock;
    auto next = Clock::now();
    for (std::int64_t frame = 0; !options_.frames || frame < *options_.frames; ++frame) {
      const bool goOn = Step(Engine::kFixedStep);
      if (script_->failed()) return kExitUsage;
      if (!goOn) break;
      next += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(next);
    }
    return kExitOk;
  }

  bool TakeScreenshotsOf(std::int64_t frame) {
    for (const ScreenshotRequest& request : options_.screenshots) {
      if (request.frame && *request.frame == frame && !Screenshot(request.path)) return false;
    }
    return true;
  }

  bool Screenshot(const std::string& path) {
    renderer_->Render(*engine_);
    std::string error;
    if (renderer_->SaveScreenshot(path, error)) return true;
    Log::Diagnostic("cannot write screenshot " + path + ": " + error);
    return false;
  }

  int Finish(int status) {
    if (status == kExitUsage) {
      std::cerr << "flailrise: " << script_->error() << "\n";
    }
    if (status == kExitOk) {
      for (const ScreenshotRequest& request : options_.screenshots) {
        if (!request.frame && !Screenshot(request.path)) status = kExitFailure;
      }
    }
    if (!options_.dumpState.empty() && !WriteDump(*engine_, prefs_.get(), options_.dumpState)) status = kExitFailure;
    engine_.reset();
    return status;
  }

  const Options& options_;
  const GameSetup& setup_;
  std::shared_ptr<PreferenceStore> prefs_;
  std::shared_ptr<Platform> platform_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<Renderer> renderer_;
  ScriptPlayer* script_ = nullptr;
};

}  // namespace

int RunApp(const std::vector<std::string>& arguments, const GameSetup& setup) {
  ParseResult parsed = CommandLine::Parse(arguments);
  if (!parsed.ok()) return UsageError(parsed.error);
  if (parsed.options.help) {
    std::cout << CommandLine::Usage();
    return kExitOk;
  }
  Run run(parsed.options, setup);
  return run.Execute();
}

}  // namespace eng
