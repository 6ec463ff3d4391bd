/*
 * Checks how a list of network interfaces turns into a reachability verdict, and how a mode can
 * override it. A parameterised suite feeds hand-made lists to the static decision, while the tests
 * of modes pass a lambda as the scanner, so their results do not depend on the host's network. The
 * last test alone scans the real interfaces, and it looks at nothing but their names.
 */
#include "engine/platform/Reachability.h"

#include <gtest/gtest.h>
#include <net/if.h>
#include <sys/socket.h>

namespace eng {
namespace {

constexpr unsigned int kUp = IFF_UP | IFF_RUNNING;
// Differs from kUp in the loopback bit alone, so a rejected loopback row cannot be explained by a
// missing up or running flag.
constexpr unsigned int kLoopback = IFF_UP | IFF_RUNNING | IFF_LOOPBACK;

struct InterfaceCase {
  // Becomes part of the test's name through the generator below, so it must be unique in the list
  // and made of letters, digits or underscores.
  const char* name;
  std::vector<NetworkInterface> interfaces;
  NetworkReachability expected;
};

class InterfaceDecisionTest : public ::testing::TestWithParam<InterfaceCase> {};

TEST_P(InterfaceDecisionTest, DecidesFromInterfaces) {
  EXPECT_EQ(Reachability::FromInterfaces(GetParam().interfaces), GetParam().expected);
}

// The rejected rows separate the reasons: loopback, not up, no IP address family. Either IP family
// is enough for a yes. OneGoodAmongMany puts three unusable entries before the good one, so a
// decision that stopped at the first entry, or at the first wlan0, would fail.
INSTANTIATE_TEST_SUITE_P(
    Interfaces, InterfaceDecisionTest,
    ::testing::Values(
        InterfaceCase{"None", {}, NetworkReachability::NotReachable},
        InterfaceCase{"LoopbackOnly",
                      {{"lo", kLoopback, AF_INET}, {"lo", kLoopback, AF_INET6}},
                      NetworkReachability::NotReachable},
        InterfaceCase{"EthernetIpv4", {{"eth0", kUp, AF_INET}}, NetworkReachability::ReachableViaLocalAreaNetwork},
        InterfaceCase{"WifiIpv6Only", {{"wlan0", kUp, AF_INET6}}, NetworkReachability::ReachableViaLocalAreaNetwork},
        InterfaceCase{"DownWithAddress", {{"eth0", IFF_BROADCAST, AF_INET}}, NetworkReachability::NotReachable},
        InterfaceCase{"UpWithoutIpAddress",
                      {{"eth0", kUp, AF_PACKET}, {"wlan0", kUp, AF_UNSPEC}},
                      NetworkReachability::NotReachable},
        InterfaceCase{"OneGoodAmongMany",
                      {{"lo", kLoopback, AF_INET}, {"eth0", IFF_BROADCAST, AF_INET}, {"wlan0", kUp, AF_PACKET},
                       {"wlan0", kUp, AF_INET6}},
                      NetworkReachability::ReachableViaLocalAreaNetwork}),
    [](const ::testing::TestParamInfo<InterfaceCase>& param) { return std::string(param.param.name); });

TEST(ReachabilityTest, ModesOnAndOffOverrideTheInterfaces) {
  int scans = 0;
  const std::vector<NetworkInterface> connected = {{"eth0", kUp, AF_INET}};
  // The lambda captures by reference, so the counter and the list are declared first and outlive
  // the object that calls it.
  Reachability reachability(NetworkMode::Off, [&] {
    ++scans;
    return connected;
  });
  EXPECT_EQ(reachability.Current(), NetworkReachability::NotReachable);
  reachability.SetMode(NetworkMode::On);
  EXPECT_EQ(reachability.Current(), NetworkReachability::ReachableViaLocalAreaNetwork);
  // On gives the same answer that the connected list would give, so this count is what shows that
  // neither Off nor On ran the scanner.
  EXPECT_EQ(scans, 0);
  reachability.SetMode(NetworkMode::Auto);
  EXPECT_EQ(reachability.Mode(), NetworkMode::Auto);
  EXPECT_EQ(reachability.Current(), NetworkReachability::ReachableViaLocalAreaNetwork);
  // Reading the mode does not scan; the one call to Current() in Auto does, taking the count from
  // 0 to 1.
  EXPECT_EQ(scans, 1);
}

TEST(ReachabilityTest, AutoFollowsInterfacesAsTheyChange) {
  std::vector<NetworkInterface> interfaces = {{"lo", kLoopback, AF_INET}};
  // Reads the vector afresh on each call, so the push_back below reaches the next Current(); an
  // answer remembered from the first call would fail.
  Reachability reachability(NetworkMode::Auto, [&] { return interfaces; });
  EXPECT_EQ(reachability.Current(), NetworkReachability::NotReachable);
  interfaces.push_back({"eth0", kUp, AF_INET});
  EXPECT_EQ(reachability.Current(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST(ReachabilityTest, ParsesModeNames) {
  // Letter case is ignored, but the whole text has to match: a trailing space, a prefix such as
  // "o" and a longer word such as "automatic" all give nullopt.
  const std::vector<std::pair<std::string, std::optional<NetworkMode>>> cases = {
      {"on", NetworkMode::On},     {"off", NetworkMode::Off}, {"auto", NetworkMode::Auto},
      {"OFF", NetworkMode::Off},   {"Auto", NetworkMode::Auto}, {"", std::nullopt},
      {"yes", std::nullopt},       {"on ", std::nullopt},     {"o", std::nullopt},
      {"automatic", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(Reachability::ParseNetworkMode(text), expected) << text;
}

TEST(ReachabilityTest, SystemScanListsNamedInterfaces) {
  // A host that lists no interfaces passes too, because the loop body then never runs.
  for (const NetworkInterface& entry : Reachability::ScanSystemInterfaces()) EXPECT_FALSE(entry.name.empty());
}

}  // namespace
}  // namespace eng
