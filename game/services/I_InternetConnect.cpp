/*
 * Takes a reading of the network state at creation and turns it into a text and a shared flag.
 * Awake asks DeviceReachability and, if there is an answer, hands it to ApplyReachability, which
 * sets both. Nothing here polls, so a later change goes unnoticed unless ApplyReachability is
 * called again.
 */
#include "game/services/I_InternetConnect.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace game {

eng::Instance<I_InternetConnect> I_InternetConnect::instance{"I_InternetConnect.instance"};
// Starts false, so until a reading is applied readers treat the device as offline.
eng::Static<bool> I_InternetConnect::isInternetAvailable{"I_InternetConnect.isInternetAvailable", false};

const eng::ClassInfo& I_InternetConnect::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<I_InternetConnect>("I_InternetConnect", {});
  return info;
}

void I_InternetConnect::Awake() {
  instance.Claim(*this);
  eng::Log::Line("Internet : " + m_ReachabilityText);
  if (const std::optional<eng::NetworkReachability> state = DeviceReachability()) {
    ApplyReachability(*state);
  } else {
    eng::Log::Diagnostic("I_InternetConnect: the engine has no reachability service; the internet flag stays as it is");
  }
}

// Carrier data and a local network both set the flag to true; only the text tells them apart.
void I_InternetConnect::ApplyReachability(eng::NetworkReachability state) {
  switch (state) {
    case eng::NetworkReachability::ReachableViaCarrierDataNetwork:
      m_ReachabilityText = "Reachable via carrier data network.";
      isInternetAvailable = true;
      break;
    case eng::NetworkReachability::ReachableViaLocalAreaNetwork:
      m_ReachabilityText = "Reachable via Local Area Network.";
      isInternetAvailable = true;
      break;
    case eng::NetworkReachability::NotReachable:
      m_ReachabilityText = "Not Reachable.";
      isInternetAvailable = false;
      break;
  }
}

// Empty means unknown, which is distinct from NotReachable: there is no current engine, or it has
// no such service.
std::optional<eng::NetworkReachability> I_InternetConnect::DeviceReachability() {
  if (!eng::Engine::HasCurrent()) return std::nullopt;
  const eng::Reachability* reachability = eng::Engine::Current().GetService<eng::Reachability>();
  if (!reachability) return std::nullopt;
  return reachability->Current();
}

}  // namespace game
