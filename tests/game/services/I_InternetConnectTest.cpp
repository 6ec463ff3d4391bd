/*
 * Checks how I_InternetConnect turns the engine's reachability into a text and a static flag. The
 * component asks the Reachability service while it is being created, so a test installs the
 * service before calling Make(). The text belongs to the component, while the flag is shared and
 * can be set before a component exists. One test skips the service and calls ApplyReachability
 * directly to cover each state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/Reachability.h"
#include "game/services/I_InternetConnect.h"
#include "tests/support/EngineFixture.h"

namespace {

using game::I_InternetConnect;

// NOLINTNEXTLINE(readability-identifier-naming): named after the component
class I_InternetConnectTest : public testing_support::EngineTest {
 protected:
  I_InternetConnect& Make() { return scene().CreateEntity("internet").AddComponent<I_InternetConnect>(); }
};

TEST_F(I_InternetConnectTest, EachReachabilityStateHasItsTextAndFlag) {
  const struct {
    eng::NetworkReachability state;
    const char* text;
    bool available;
  } cases[] = {
      {eng::NetworkReachability::ReachableViaCarrierDataNetwork, "Reachable via carrier data network.", true},
      {eng::NetworkReachability::ReachableViaLocalAreaNetwork, "Reachable via Local Area Network.", true},
      {eng::NetworkReachability::NotReachable, "Not Reachable.", false},
  };
  I_InternetConnect& check = Make();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts from the opposite value, so the check below passes just when ApplyReachability really
    // wrote the flag.
    I_InternetConnect::isInternetAvailable = !c.available;
    check.ApplyReachability(c.state);
    EXPECT_EQ(check.m_ReachabilityText, c.text);
    EXPECT_EQ(I_InternetConnect::isInternetAvailable.get(), c.available);
  }
}

TEST_F(I_InternetConnectTest, CreationLogsTheOldTextThenAsksTheEngine) {
  const struct {
    eng::NetworkMode mode;
    const char* text;
    bool available;
  } cases[] = {
      {eng::NetworkMode::On, "Reachable via Local Area Network.", true},
      {eng::NetworkMode::Off, "Not Reachable.", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The framework has already run SetUp for the first row, so each row tears down first. A
    // rebuilt engine also gives a fresh log, which front() below relies on.
    TearDown();
    SetUp();
    engine->SetService<eng::Reachability>(std::make_shared<eng::Reachability>(c.mode));
    I_InternetConnect& check = Make();
    ASSERT_FALSE(eng::Log::Captured().empty());
    // The first line still shows "Null", the text from before the engine was asked, so logging
    // comes before the update.
    EXPECT_EQ(eng::Log::Captured().front().text, "Internet : Null");
    EXPECT_EQ(check.m_ReachabilityText, c.text);
    EXPECT_EQ(I_InternetConnect::isInternetAvailable.get(), c.available);
    EXPECT_EQ(I_InternetConnect::instance.get(), &check);
  }
}

TEST_F(I_InternetConnectTest, TheFlagIsKeptWhenLaterChangesAreNotNoticed) {
  auto reachability = std::make_shared<eng::Reachability>(eng::NetworkMode::On);
  engine->SetService<eng::Reachability>(reachability);
  Make();
  // Changes the same service object the component has asked. The flag still stays true through a
  // scene load and two frames, as nothing asks again.
  reachability->SetMode(eng::NetworkMode::Off);
  engine->scenes().Register("next", [](eng::Scene&) {});
  engine->scenes().LoadScene("next");
  Step(2);
  EXPECT_TRUE(I_InternetConnect::isInternetAvailable.get());
}

TEST_F(I_InternetConnectTest, WithoutAReachabilityServiceTextAndFlagStayAsTheyWere) {
  // Set to true beforehand, so that a component writing false for a lacking service would be
  // noticed.
  I_InternetConnect::isInternetAvailable = true;
  I_InternetConnect& check = Make();
  EXPECT_EQ(check.m_ReachabilityText, "Null");
  EXPECT_TRUE(I_InternetConnect::isInternetAvailable.get());
}

}  // namespace
