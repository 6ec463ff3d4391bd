/*
 * Answers whether the network counts as reachable. A forced mode decides alone; in Auto the
 * injected scanner, or the system scan if none is set, runs anew on each query and its list is
 * searched for one usable address. Only local interface state is examined, so a positive answer
 * does not prove that a remote host responds.
 */
#include "engine/platform/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>

namespace eng {
namespace {

// The second argument must already be lower case, since only the first is folded: "ON" matches
// "on". Comparing sizes first keeps std::equal inside both views.
bool EqualsIgnoringCase(std::string_view text, std::string_view lowercase) {
  return text.size() == lowercase.size() &&
         std::equal(text.begin(), text.end(), lowercase.begin(), [](char a, char b) {
           // Without the cast, a negative char passed to tolower would be undefined behaviour.
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

bool CarriesTraffic(const NetworkInterface& entry) {
  const bool up = (entry.flags & IFF_UP) != 0;
  const bool loopback = (entry.flags & IFF_LOOPBACK) != 0;
  const bool internet = entry.family == AF_INET || entry.family == AF_INET6;
  return up && !loopback && internet;
}

}  // namespace

Reachability::Reachability(NetworkMode initialMode, InterfaceScanner interfaceScanner)
    : mode(initialMode), scanner(std::move(interfaceScanner)) {}

NetworkReachability Reachability::Current() const {
  switch (mode) {
    case NetworkMode::On:
      return NetworkReachability::ReachableViaLocalAreaNetwork;
    case NetworkMode::Off:
      return NetworkReachability::NotReachable;
    case NetworkMode::Auto:
      break;
  }
  return FromInterfaces(scanner ? scanner() : ScanSystemInterfaces());
}

NetworkMode Reachability::Mode() const { return mode; }

void Reachability::SetMode(NetworkMode newMode) { mode = newMode; }

std::optional<NetworkMode> Reachability::ParseNetworkMode(std::string_view text) {
  if (EqualsIgnoringCase(text, "auto")) return NetworkMode::Auto;
  if (EqualsIgnoringCase(text, "on")) return NetworkMode::On;
  if (EqualsIgnoringCase(text, "off")) return NetworkMode::Off;
  return std::nullopt;
}

NetworkReachability Reachability::FromInterfaces(const std::vector<NetworkInterface>& interfaces) {
  const bool any = std::any_of(interfaces.begin(), interfaces.end(), CarriesTraffic);
  return any ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

std::vector<NetworkInterface> Reachability::ScanSystemInterfaces() {
  std::vector<NetworkInterface> interfaces;
  ifaddrs* list = nullptr;
  // A failed scan yields an empty list, which FromInterfaces turns into NotReachable.
  if (getifaddrs(&list) != 0) return interfaces;
  for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    // An interface may have no address; AF_UNSPEC keeps it in the list, and CarriesTraffic then
    // rejects it.
    const int family = entry->ifa_addr != nullptr ? entry->ifa_addr->sa_family : AF_UNSPEC;
    interfaces.push_back({entry->ifa_name != nullptr ? entry->ifa_name : "", entry->ifa_flags, family});
  }
  freeifaddrs(list);
  return interfaces;
}

}  // namespace eng
