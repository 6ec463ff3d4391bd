#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

// Services the game asks of the operating system: links, sharing, rumble, quitting, focus.
// Backends (window, input) install their hooks; without them each service falls back to a
// console line so headless runs still show what the game asked for.
class Platform {
 public:
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
  using ClipboardSetter = std::function<void(const std::string& text)>;
  using RumbleFunction = std::function<void(long long milliseconds)>;

  Platform();

  // Only http:, https: and mailto: addresses are opened, through "xdg-open <address>".
  bool OpenURL(const std::string& address);
  void SetLauncher(Launcher launcher);
  static bool IsOpenableAddress(const std::string& address);

  void Share(const std::string& text);
  void SetClipboard(ClipboardSetter setter);

  // Negative durations count as zero.
  void Vibrate(long long milliseconds);
  void SetRumble(RumbleFunction function);

  void Quit();
  bool QuitRequested() const;

  // Focus starts gained; only real changes are queued for the main loop.
  void SetFocus(bool focused);
  bool HasFocus() const;
  std::vector<bool> TakeFocusChanges();

  void SetRunInBackground(bool enabled);
  bool RunInBackground() const;

 private:
  Launcher launcher;
  ClipboardSetter clipboard;
  RumbleFunction rumble;
  bool quitRequested = false;
  bool focused = true;
  std::vector<bool> focusChanges;
  bool runInBackground = false;
};

}  // namespace eng
