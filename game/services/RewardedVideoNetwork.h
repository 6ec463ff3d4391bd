#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace game {

// One advertising network as the ad manager sees it: it is initialised once, loads one rewarded video at a time,
// says whether that video is loaded, and shows it. Opening is reported while Show runs; every outcome (loaded,
// failed to load, failed to show, ended) comes back through the events after the call that caused it has
// returned, as a real network's callbacks do. The ad manager turns them into each network's own callback style.
class RewardedVideoNetwork : public eng::Component {
 public:
  enum class Ending { WatchedToEnd, ClosedEarly };

  struct Events {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void(const std::string& message)> failedToShow;
    std::function<void(Ending ending)> ended;
  };

  virtual void Initialize(const std::string& appId, bool testMode) = 0;
  // Replaces the events a previous subscriber set.
  virtual void SetEvents(Events events) = 0;
  // Starts loading a fresh video for the ad unit (or placement), dropping one loaded or loading before.
  virtual void Load(const std::string& adUnitId) = 0;
  virtual bool IsLoaded() const = 0;
  // Starts showing the loaded video; false, doing nothing, when none is loaded.
  virtual bool Show() = 0;

  virtual const std::string& NetworkName() const = 0;
  virtual bool IsShowing() const = 0;
  // Seconds of the showing video still to play; 0 when none shows.
  virtual float SecondsLeft() const = 0;
};

}  // namespace game
