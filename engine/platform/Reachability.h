#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Auto follows the machine's interfaces; On and Off force the answer (for offline play and tests).
enum class NetworkMode { Auto, On, Off };

// One address of one interface, as getifaddrs() lists it.
struct NetworkInterface {
  std::string name;
  unsigned int flags = 0;  // IFF_* bits
  int family = 0;          // AF_INET, AF_INET6, AF_PACKET, ... or AF_UNSPEC without an address
};

class Reachability {
 public:
  using InterfaceScanner = std::function<std::vector<NetworkInterface>()>;

  explicit Reachability(NetworkMode mode = NetworkMode::Auto, InterfaceScanner scanner = ScanSystemInterfaces);

  NetworkReachability Current() const;
  NetworkMode Mode() const;
  void SetMode(NetworkMode mode);

  // Accepts "on", "off" and "auto" in any letter case.
  static std::optional<NetworkMode> ParseNetworkMode(std::string_view text);

  // Reachable when any interface other than loopback is up with an IPv4 or IPv6 address.
  static NetworkReachability FromInterfaces(const std::vector<NetworkInterface>& interfaces);
  static std::vector<NetworkInterface> ScanSystemInterfaces();

 private:
  NetworkMode mode;
  InterfaceScanner scanner;
};

}  // namespace eng
