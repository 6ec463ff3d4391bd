#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Vibrator.h"

namespace eng {

// Services the game asks of the operating system: links, sharing, vibration, quitting, focus.
// Backends (window, input) install their hooks; without them links and sharing fall back to a
// console line so headless runs still show what the game asked for, and vibration does nothing.
class Platform {
 public:
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
  using ClipboardSetter = std::function<void(const std::string& text)>;

  Platform();

  // Only http:, https: and mailto: addresses are opened, through "xdg-open <address>".
  bool OpenURL(const std::string& address);
  void SetLauncher(Launcher launcher);
  static bool IsOpenableAddress(const std::string& address);

  void Share(const std::string& text);
  void SetClipboard(ClipboardSetter setter);

  // Negative durations count as zero.
  void Vibrate(long long milliseconds);
  // The motor vibrations go to; null puts back the one that does nothing.
  void SetVibrator(std::shared_ptr<Vibrator> newVibrator);
  Vibrator& vibrator() const { return *vibrator_; }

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
  std::shared_ptr<Vibrator> vibrator_;
  bool quitRequested = false;
  bool focused = true;
  std::vector<bool> focusChanges;
  bool runInBackground = false;
};

}  // namespace eng
