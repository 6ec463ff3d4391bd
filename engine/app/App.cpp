#include "engine/app/App.h"

#include <cctype>
#include <chrono>
#include <csignal>
#include <filesystem>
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
#include "engine/core/LogFile.h"
#include "engine/core/PrintableText.h"
#include "engine/input/Input.h"
#include "engine/input/SdlEventSource.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Reachability.h"
#include "engine/render/Fonts.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/TextMetrics.h"
#include "engine/render/WindowRenderer.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiSystem.h"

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

bool WriteDumpText(const std::string& text, const std::string& target, bool append) {
  if (target == "-") {
    std::cout << text << std::flush;
    return true;
  }
  std::ofstream file(target, append ? std::ios::app : std::ios::trunc);
  file << text;
  if (!file) {
    Log::Diagnostic("cannot write the state dump to " + Printable(target));
    return false;
  }
  return true;
}

bool WriteDump(Engine& engine, const PreferenceStore* prefs, const std::string& target) {
  return WriteDumpText(StateDump::Capture(engine, prefs).dump(2) + "\n", target, false);
}

// The time series of --dump-every: one compact JSON object a line, appended as the run goes.
bool AppendDumpLine(Engine& engine, const PreferenceStore* prefs, const std::string& target) {
  return WriteDumpText(StateDump::Capture(engine, prefs).dump() + "\n", target, true);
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
      if (!parsed.ok()) {
        // Line faults read "script FILE:LINE: why", as compilers write them.
        const char* separator = std::isdigit(static_cast<unsigned char>(parsed.error[0])) ? ":" : ": ";
        return UsageError("script " + Printable(options_.script) + separator + parsed.error);
      }
      commands = std::move(parsed.commands);
    }
    const std::string dataDir = options_.dataDir.empty() ? CommandLine::DefaultDataDir() : options_.dataDir;
    prefs_ = PreferenceStore::Open(dataDir);
    if (!options_.headless) RouteConsoleToLogFile(dataDir);
    engine_ = std::make_unique<Engine>(ChooseSeed(options_));
    engine_->SetService<PreferenceStore>(prefs_);
    engine_->SetService<Reachability>(std::make_shared<Reachability>(options_.network));
    platform_ = std::make_shared<Platform>();
    if (options_.headless) {
      // Headless runs are tests and tools: a link is said on the console, no browser opens.
      platform_->SetLauncher([](const std::vector<std::string>&) { return true; });
      // No motor either: the vibrations asked for are kept for the state dump.
      platform_->SetVibrator(std::make_shared<RecordingVibrator>());
    }
    engine_->SetService<Platform>(platform_);
    auto screen = std::make_shared<Screen>();
    if (options_.headless && options_.screenSize)
      *screen = Screen{options_.screenSize->first, options_.screenSize->second};
    engine_->SetService<Screen>(screen);
    engine_->SetService<Options>(std::make_shared<Options>(options_));
    script_ = &engine_->AddSystem(std::make_unique<ScriptPlayer>(std::move(commands)));
    script_->onFocus = [this](bool focused) { platform_->SetFocus(focused); };
    engine_->AddSystem(std::make_unique<Input>());
    engine_->AddSystem(std::make_unique<UiSystem>());
    engine_->AddSystem(std::make_unique<PhysicsWorld>());
    // The window first: without one the run stops with its reason alone.
    if (int status = PreparePresentation(); status != kExitOk) return status;
    if (options_.headless) {
      engine_->AddSystem(std::make_unique<AudioSystem>());
    } else {
      engine_->AddSystem(std::make_unique<AudioSystem>(AudioBackend::OpenDevice()));
    }
    if (setup_.install) {
      if (std::string error = setup_.install(*engine_, options_); !error.empty()) return UsageError(error);
    }
    const std::string first = FirstScene();
    if (!engine_->scenes().IsRegistered(first)) {
      return UsageError("unknown scene " + Quoted(first));
    }
    engine_->scenes().LoadScene(first);
    return kExitOk;
  }

  // Windowed play keeps the rules' console lines in a log file (and on standard
  // error with --verbose); headless runs print them, for scripts and tests.
  void RouteConsoleToLogFile(const std::string& dataDir) {
    auto file = std::make_shared<LogFile>(std::filesystem::path(dataDir) / "flailrise.log");
    Log::RouteConsole([file, verbose = options_.verbose](std::string_view line) {
      file->Append(line);
      if (verbose) std::cerr << line << "\n";
    });
  }

  std::string FirstScene() const {
    if (!options_.scene.empty()) return options_.scene;
    if (setup_.chooseFirstScene) return setup_.chooseFirstScene(options_);
    return setup_.firstScene;
  }

  int PreparePresentation() {
    std::string error;
    if (!Fonts::Check(error)) {
      std::cerr << "flailrise: " << error << "\n";
      return kExitFailure;
    }
    engine_->SetService<TextMeasurer>(std::make_shared<TextMeasurer>(&TextMetrics::Measure));
    if (options_.headless) {
      if (options_.screenshots.empty()) {
        renderer_ = std::make_unique<NullRenderer>();
      } else {
        renderer_ = std::make_unique<OffscreenRenderer>();
      }
      return kExitOk;
    }
    std::unique_ptr<WindowRenderer> window = WindowRenderer::CreateForDesktop(*engine_, error);
    if (!window) {
      std::cerr << "flailrise: " << error << " (try --headless)\n";
      return kExitFailure;
    }
    events_ = std::make_unique<SdlEventSource>(*engine_);
    window->AttachEvents(*events_);
    events_->OpenFirstController();
    window_ = window.get();
    renderer_ = std::move(window);
    return kExitOk;
  }

  // One frame; false when the run must stop.
  bool Step(double seconds) {
    for (bool focused : platform_->TakeFocusChanges()) engine_->DispatchFocus(focused);
    engine_->Tick(seconds);
    RetryPendingPreferences();
    if (script_->failed()) return false;
    if (!DumpEveryFewFrames()) return false;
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

  // Game logic ticks at a fixed 60 a second; each tick is drawn, and after a
  // stall the loop catches up a few ticks at most instead of racing.
  int RunWindowed() {
    using Clock = std::chrono::steady_clock;
    constexpr auto kStep = std::chrono::microseconds(16667);
    constexpr int kMaxCatchUp = 4;
    auto previous = Clock::now();
    Clock::duration owed = kStep;
    std::int64_t frame = 0;
    while (!options_.frames || frame < *options_.frames) {
      events_->Pump();
      SyncTextInput();
      const auto now = Clock::now();
      owed += now - previous;
      previous = now;
      int ticks = 0;
      bool goOn = true;
      while (owed >= kStep && ticks < kMaxCatchUp && goOn) {
        goOn = Step(Engine::kFixedStep);
        owed -= kStep;
        ++ticks;
        if (script_->failed()) return kExitUsage;
        if (!TakeScreenshotsOf(frame++)) return kExitFailure;
      }
      if (owed > kStep * kMaxCatchUp) owed = kStep;
      if (!goOn) break;
      if (ticks > 0) {
        renderer_->Render(*engine_);
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
    return kExitOk;
  }

  // With --dump-every N: the dump after every Nth frame; the final one follows at exit unless this frame's
  // line is already it. A time series starts from an empty file.
  bool DumpEveryFewFrames() {
    if (!options_.dumpEvery) return true;
    const std::int64_t frame = engine_->time().frameCount();
    if (!dumpSeriesStarted_ && options_.dumpState != "-") {
      dumpSeriesStarted_ = true;
      if (!WriteDumpText("", options_.dumpState, false)) {
        dumpFailed_ = true;
        return false;
      }
    }
    if ((frame + 1) % *options_.dumpEvery != 0) return true;
    lastSeriesFrame_ = frame;
    if (AppendDumpLine(*engine_, prefs_.get(), options_.dumpState)) return true;
    dumpFailed_ = true;
    return false;
  }

  bool WriteFinalDump() {
    if (options_.dumpState.empty()) return true;
    if (!options_.dumpEvery) return WriteDump(*engine_, prefs_.get(), options_.dumpState);
    if (dumpFailed_) return false;
    if (lastSeriesFrame_ == engine_->time().frameCount()) return true;
    return AppendDumpLine(*engine_, prefs_.get(), options_.dumpState);
  }

  // Preference writes that could not be committed (a lock, a full disk) are tried again every few ticks.
  void RetryPendingPreferences() {
    constexpr int kTicksBetweenRetries = 15;
    if (++ticksSinceRetry_ < kTicksBetweenRetries) return;
    ticksSinceRetry_ = 0;
    prefs_->RetryPendingWrites();
  }

  // The on-screen keyboard follows the focused text field.
  void SyncTextInput() {
    const UiSystem* ui = UiSystem::Find();
    const bool wanted = ui && ui->textInputActive();
    if (wanted == textInputOn_) return;
    textInputOn_ = wanted;
    if (wanted) {
      SDL_StartTextInput();
    } else {
      SDL_StopTextInput();
    }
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
    // The library's reason may name the file again.
    Log::Diagnostic("cannot write screenshot " + Printable(path) + ": " + Printable(error));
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
    if (!WriteFinalDump()) status = kExitFailure;
    events_.reset();
    window_ = nullptr;
    renderer_.reset();
    engine_.reset();
    return status;
  }

  const Options& options_;
  const GameSetup& setup_;
  std::shared_ptr<PreferenceStore> prefs_;
  std::shared_ptr<Platform> platform_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<Renderer> renderer_;
  WindowRenderer* window_ = nullptr;
  std::unique_ptr<SdlEventSource> events_;
  bool textInputOn_ = false;
  int ticksSinceRetry_ = 0;
  bool dumpSeriesStarted_ = false;
  bool dumpFailed_ = false;
  std::int64_t lastSeriesFrame_ = -1;
  ScriptPlayer* script_ = nullptr;
};

}  // namespace

int RunApp(const std::vector<std::string>& arguments, const GameSetup& setup) {
  // A file-size limit would otherwise kill the game on a write; the write fails instead, like on a full disk.
  std::signal(SIGXFSZ, SIG_IGN);
  ParseResult parsed = CommandLine::Parse(arguments);
  if (!parsed.ok()) return UsageError(parsed.error);
  if (parsed.options.help) {
    std::cout << CommandLine::Usage();
    return kExitOk;
  }
  if (parsed.options.version) {
    std::cout << "flailrise " << CommandLine::Version() << "\n";
    return kExitOk;
  }
  Run run(parsed.options, setup);
  const int status = run.Execute();
  Log::RouteConsole({});
  return status;
}

}  // namespace eng
