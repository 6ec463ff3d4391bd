/*
 * Passes the game's requests to hooks that backends may replace, and records state for the main
 * loop to collect. OpenURL checks the address before it reaches the launcher, while Quit and
 * SetFocus only note what happened until QuitRequested and TakeFocusChanges ask. A launcher and a
 * do-nothing vibrator are in place from the start; the clipboard hook is empty until set.
 */
#include "engine/platform/Platform.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/ProcessLauncher.h"

namespace eng {
namespace {

bool StartsWithIgnoringCase(const std::string& text, std::string_view lowercasePrefix) {
  return text.size() >= lowercasePrefix.size() &&
         std::equal(lowercasePrefix.begin(), lowercasePrefix.end(), text.begin(), [](char expected, char actual) {
           // std::tolower is undefined for negative values other than EOF, which a signed char can
           // hold, hence the cast.
           return std::tolower(static_cast<unsigned char>(actual)) == expected;
         });
}

bool HasControlCharacter(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return std::iscntrl(static_cast<unsigned char>(c)); });
}

}  // namespace

Platform::Platform() : launcher(ProcessLauncher::LaunchDetached), vibrator_(std::make_shared<NullVibrator>()) {}

bool Platform::IsOpenableAddress(const std::string& address) {
  const bool knownScheme = StartsWithIgnoringCase(address, "http:") || StartsWithIgnoringCase(address, "https:") ||
                           StartsWithIgnoringCase(address, "mailto:");
  return knownScheme && !HasControlCharacter(address);
}

bool Platform::OpenURL(const std::string& address) {
  if (!IsOpenableAddress(address)) {
    Log::Diagnostic("refusing to open \"" + address + "\": only http, https and mailto addresses are opened");
    return false;
  }
  Log::Line("Opening " + address);
  // An empty launcher counts as failure instead of throwing std::bad_function_call.
  return launcher && launcher({"xdg-open", address});
}

void Platform::SetLauncher(Launcher newLauncher) { launcher = std::move(newLauncher); }

void Platform::Share(const std::string& text) {
  if (clipboard) clipboard(text);
  Log::Line("Share: " + text);
}

void Platform::SetClipboard(ClipboardSetter setter) { clipboard = std::move(setter); }

void Platform::Vibrate(long long milliseconds) { vibrator_->Vibrate(std::max(milliseconds, 0LL)); }

void Platform::SetVibrator(std::shared_ptr<Vibrator> newVibrator) {
  // vibrator_ must never be null, since Vibrate and vibrator() dereference it unchecked.
  vibrator_ = newVibrator ? std::move(newVibrator) : std::make_shared<NullVibrator>();
}

void Platform::Quit() { quitRequested = true; }

bool Platform::QuitRequested() const { return quitRequested; }

void Platform::SetFocus(bool nowFocused) {
  // Dropping repeats keeps the queue alternating: from the start, false, false, true queues only
  // false and true.
  if (nowFocused == focused) return;
  focused = nowFocused;
  focusChanges.push_back(nowFocused);
}

bool Platform::HasFocus() const { return focused; }

std::vector<bool> Platform::TakeFocusChanges() { return std::exchange(focusChanges, {}); }

void Platform::SetRunInBackground(bool enabled) { runInBackground = enabled; }

bool Platform::RunInBackground() const { return runInBackground; }

}  // namespace eng
