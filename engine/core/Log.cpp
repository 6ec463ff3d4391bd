/*
 * Sends each log text through Emit, which can record it, print it, or do both. The capture
 * settings, the recorded entries and the console writer share one static state, so they apply to
 * the whole process. The level is kept in the recorded entry but does not alter what is printed.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace eng {
namespace {

struct CaptureState {
  bool capturing = false;
  bool echo = true;
  std::vector<Log::Entry> entries;
  Log::ConsoleWriter consoleWriter;
};

// Built on first use, so logging also works from the constructors of other static objects.
CaptureState& captureState() {
  static CaptureState state;
  return state;
}

}  // namespace

void Log::Line(std::string_view text) { Emit(Level::Info, Channel::Console, text); }
void Log::Warning(std::string_view text) { Emit(Level::Warning, Channel::Console, text); }
void Log::Error(std::string_view text) { Emit(Level::Error, Channel::Console, text); }

void Log::Diagnostic(std::string_view text) { Emit(Level::Error, Channel::Diagnostic, text); }

void Log::Emit(Level level, Channel channel, std::string_view text) {
  CaptureState& state = captureState();
  if (state.capturing) state.entries.push_back({level, channel, std::string(text)});
  // Echo matters only while capturing; recording comes first, so a silenced line is still kept.
  if (state.capturing && !state.echo) return;
  if (channel == Channel::Console && state.consoleWriter) {
    state.consoleWriter(text);
  } else if (channel == Channel::Console) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  } else {
    // A string_view need not end in a null character, hence the explicit length.
    std::fprintf(stderr, "flailrise: %.*s\n", static_cast<int>(text.size()), text.data());
  }
}

void Log::RouteConsole(ConsoleWriter writer) { captureState().consoleWriter = std::move(writer); }

void Log::StartCapture(bool echo) {
  CaptureState& state = captureState();
  state.capturing = true;
  state.echo = echo;
  state.entries.clear();
}

// The entries stay readable after this, until the next StartCapture or ClearCaptured.
void Log::StopCapture() { captureState().capturing = false; }

const std::vector<Log::Entry>& Log::Captured() { return captureState().entries; }

bool Log::CapturedContains(std::string_view fragment) {
  for (const Entry& entry : captureState().entries) {
    if (entry.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

void Log::ClearCaptured() { captureState().entries.clear(); }

}  // namespace eng
