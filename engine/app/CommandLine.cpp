/*
 * Turns the argument list into Options or a one-line error. Parse handles the plain flags itself
 * and looks up the options that take a value in a table of handlers, each of which checks its text
 * and stores the result. Checks that involve several options wait until the whole list is read.
 * The usage text, the version and the default data folder come from here too.
 */
#include "engine/app/CommandLine.h"

#include <charconv>
#include <cstdlib>
#include <functional>
#include <map>

#include "engine/core/PrintableText.h"

#ifndef FR_VERSION
// Used when the build does not define FR_VERSION.
#define FR_VERSION "unknown"
#endif

namespace eng {
namespace {

// Accepts the text only if all of it is one number that fits T: "12x", " 12", "+12" and the empty
// string give nullopt, as does "-1" for an unsigned T or a value out of range.
template <class T>
std::optional<T> ParseNumber(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

std::optional<ScreenshotRequest> ParseScreenshot(const std::string& text) {
  ScreenshotRequest request;
  const std::size_t at = text.rfind('@');
  if (at == std::string::npos) {
    request.path = text;
  } else {
    request.path = text.substr(0, at);
    auto frame = ParseNumber<std::int64_t>(text.substr(at + 1));
    if (!frame || *frame < 0) return std::nullopt;
    request.frame = *frame;
  }
  if (request.path.empty()) return std::nullopt;
  return request;
}

// WxH, each side from 16 to 8192 pixels.
std::optional<std::pair<int, int>> ParseScreenSize(const std::string& text) {
  // Splits at the first x; "540x960x2" fails because "960x2" is not a whole number.
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  auto width = ParseNumber<int>(text.substr(0, x));
  auto height = ParseNumber<int>(text.substr(x + 1));
  constexpr int kSmallest = 16;
  constexpr int kLargest = 8192;
  auto fits = [](const std::optional<int>& side) { return side && *side >= kSmallest && *side <= kLargest; };
  if (!fits(width) || !fits(height)) return std::nullopt;
  return std::make_pair(*width, *height);
}

using ValueHandler = std::function<std::string(Options&, const std::string&)>;

// An option whose value names something: an empty value would silently mean "none" or "the default".
ValueHandler Named(const char* option, const char* what, std::string Options::*member) {
  // The handler keeps the two pointers, not copies of the text, so option and what must outlive
  // it; the string literals passed in the table do.
  return [option, what, member](Options& o, const std::string& v) {
    if (v.empty()) return std::string(option) + " expects " + what + ", got \"\"";
    o.*member = v;
    return std::string();
  };
}

// The table is built on the first call and then shared. A handler returns an empty string on
// success and otherwise the error to show; it writes to the options only after its value has
// passed the check. A new option that takes a value needs an entry here and a line in Usage.
const std::map<std::string, ValueHandler>& ValueOptions() {
  static const std::map<std::string, ValueHandler> handlers = {
      {"--data-dir", Named("--data-dir", "a directory", &Options::dataDir)},
      {"--scene", Named("--scene", "a scene name", &Options::scene)},
      {"--level",
       [](Options& o, const std::string& v) {
         auto n = ParseNumber<int>(v);
         if (!n) return "--level expects a level number, got " + Quoted(v);
         o.level = *n;
         // An explicit std::string, because every return of a lambda without a declared return
         // type must have the same type; a bare "" would not compile.
         return std::string();
       }},
      {"--seed",
       [](Options& o, const std::string& v) {
         auto n = ParseNumber<std::uint64_t>(v);
         if (!n) return "--seed expects a non-negative integer, got " + Quoted(v);
         o.seed = *n;
         return std::string();
       }},
      {"--frames",
       [](Options& o, const std::string& v) {
         auto n = ParseNumber<std::int64_t>(v);
         if (!n || *n < 1) return "--frames expects a positive number of frames, got " + Quoted(v);
         o.frames = *n;
         return std::string();
       }},
      {"--script", Named("--script", "a script file", &Options::script)},
      {"--screenshot",
       [](Options& o, const std::string& v) {
         auto request = ParseScreenshot(v);
         if (!request) return "--screenshot expects FILE or FILE@FRAME, got " + Quoted(v);
         // Requests add up when the option is repeated, whereas the other handlers overwrite the
         // earlier value.
         o.screenshots.push_back(*request);
         return std::string();
       }},
      {"--screen",
       [](Options& o, const std::string& v) {
         auto size = ParseScreenSize(v);
         if (!size) return "--screen expects WIDTHxHEIGHT (16 to 8192 pixels each), got " + Quoted(v);
         o.screenSize = *size;
         return std::string();
       }},
      {"--dump-state", Named("--dump-state", "a file or -", &Options::dumpState)},
      {"--dump-every",
       [](Options& o, const std::string& v) {
         auto n = ParseNumber<std::int64_t>(v);
         if (!n || *n < 1) return "--dump-every expects a positive number of frames, got " + Quoted(v);
         o.dumpEvery = *n;
         return std::string();
       }},
      {"--content",
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("--content expects a folder");
         o.content = v;
         return std::string();
       }},
      {"--network",
       [](Options& o, const std::string& v) {
         auto mode = Reachability::ParseNetworkMode(v);
         if (!mode) return "--network expects on, off or auto, got " + Quoted(v);
         o.network = *mode;
         return std::string();
       }},
  };
  return handlers;
}

// A screenshot of a frame the run never reaches would silently not be written.
std::string ScreenshotBeyondTheRun(const Options& options) {
  // Without --frames there is no last frame to compare with. With --frames 10 the frames are 0 to
  // 9, so a request for frame 10 is refused.
  if (!options.frames) return "";
  for (const ScreenshotRequest& request : options.screenshots) {
    if (request.frame && *request.frame >= *options.frames) {
      return "--screenshot " + Quoted(request.path) + " asks for frame " + std::to_string(*request.frame) +
             ", but the run has frames 0 to " + std::to_string(*options.frames - 1) + " only";
    }
  }
  return "";
}

}  // namespace

// Reads from left to right and stops at the first error, so the options may be only partly filled
// when error is set.
ParseResult CommandLine::Parse(const std::vector<std::string>& arguments) {
  ParseResult result;
  Options& options = result.options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& arg = arguments[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
      continue;
    }
    if (arg == "--headless") {
      options.headless = true;
      continue;
    }
    if (arg == "--verbose") {
      options.verbose = true;
      continue;
    }
    if (arg == "--version") {
      options.version = true;
      continue;
    }
    std::string name = arg;
    std::optional<std::string> value;
    // Splits --name=value at the first =, so the value may contain more of them: "--data-dir=a=b"
    // gives "a=b". An empty value after = still counts as given and goes to the handler, rather
    // than the next argument being taken.
    if (const std::size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
    }
    auto handler = ValueOptions().find(name);
    if (handler == ValueOptions().end()) {
      result.error = "unknown option " + Quoted(arg) + " (see --help)";
      return result;
    }
    if (!value) {
      if (i + 1 >= arguments.size()) {
        result.error = name + " needs a value (see --help)";
        return result;
      }
      // Takes the next argument whatever it looks like, which lets "--dump-state -" through, and
      // moves i on so that it is not read again as an option.
      value = arguments[++i];
    }
    result.error = handler->second(options, *value);
    if (!result.error.empty()) return result;
  }
  // Checked after the loop because options may come in any order. Asking for help or the version
  // lifts the requirement, as no frames run then.
  if (options.headless && !options.frames && !options.help && !options.version) {
    result.error = "--headless needs --frames N";
  } else if (options.dumpEvery && options.dumpState.empty() && !options.help && !options.version) {
    result.error = "--dump-every needs --dump-state FILE";
  } else if (!options.help) {
    result.error = ScreenshotBeyondTheRun(options);
  }
  return result;
}

std::string CommandLine::Usage() {
  return "usage: flailrise [options]\n"
         "  --headless            no window and no audio device; renders offscreen only for screenshots\n"
         "  --data-dir DIR        preferences, leaderboard and analytics files (default: " +
         DefaultDataDir() +
         ")\n"
         "  --scene NAME          start in this scene instead of the start-up scenes\n"
         "  --level N             the level to play when a play scene is opened directly\n"
         "  --seed S              random seed (default: from the clock; headless default 1)\n"
         "  --frames N            stop after N frames (headless: required)\n"
         "  --script FILE         timed input, one command a line (see README.md)\n"
         "  --screenshot FILE     write a PNG of the last frame (FILE@N: of frame N; may repeat)\n"
         "  --screen WxH          headless: the screen's size in pixels (default 540x960)\n"
         "  --dump-state FILE     write the state dump at exit (- for stdout)\n"
         "  --dump-every N        with --dump-state: a dump every N frames, one JSON object a line\n"
         "  --network on|off|auto internet reachability seen by the game (default auto)\n"
         "  --content DIR         game data (levels, config) instead of the lookup order (also FLAILRISE_CONTENT)\n"
         "  --verbose             the rules' console lines also on standard error in windowed play\n"
         "  --version             the version\n"
         "  --help                this text\n";
}

std::string CommandLine::Version() { return FR_VERSION; }

std::string CommandLine::DefaultDataDir() {
  // A variable that is set but empty counts as unset and falls through to the next choice; the
  // last one is relative to the working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/flailrise";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/flailrise";
  return "flailrise-data";
}

}  // namespace eng
