#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The console. Game-rule lines go to standard output exactly as the rules spell
// them; engine diagnostics go to standard error. Tests may capture both.
class Log {
 public:
  enum class Level { Info, Warning, Error };
  enum class Channel { Console, Diagnostic };

  struct Entry {
    Level level;
    Channel channel;
    std::string text;
  };

  // Console lines (standard output).
  static void Line(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);

  // Engine diagnostics (standard error), prefixed with "flailrise: ".
  static void Diagnostic(std::string_view text);

  // Console lines go to this writer instead of standard output (windowed play
  // keeps them in a log file); an empty writer restores standard output.
  using ConsoleWriter = std::function<void(std::string_view)>;
  static void RouteConsole(ConsoleWriter writer);

  // Capturing keeps every entry in memory; echo decides whether they are still printed.
  static void StartCapture(bool echo = false);
  static void StopCapture();
  static const std::vector<Entry>& Captured();
  static bool CapturedContains(std::string_view fragment);
  static void ClearCaptured();

 private:
  static void Emit(Level level, Channel channel, std::string_view text);
};

}  // namespace eng
