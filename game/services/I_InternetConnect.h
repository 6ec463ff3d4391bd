#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Statics.h"
#include "engine/platform/Reachability.h"

namespace game {

// Tests the internet reachability once, when created. The menu's online buttons, every rewarded-video button
// and the rating offer read the result from isInternetAvailable for the rest of the run.
class I_InternetConnect : public eng::Component {  // NOLINT(readability-identifier-naming): the game's name
 public:
  static eng::Instance<I_InternetConnect> instance;
  static eng::Static<bool> isInternetAvailable;

  std::string m_ReachabilityText = "Null";  // NOLINT(readability-identifier-naming): the game's name

  const eng::ClassInfo& GetClassInfo() const override;

  // Text and flag for a reachability state.
  void ApplyReachability(eng::NetworkReachability state);

  // What the engine's reachability service reports; empty when the engine has none.
  static std::optional<eng::NetworkReachability> DeviceReachability();

 protected:
  void Awake() override;
};

}  // namespace game
