/*
 * Checks the table that links a calling point to the handler for its video result. Register ties a
 * handler to an owning component, Route delivers a result and tells whether a live handler took
 * it, and the entry goes by Unregister, by the owner's death or by a reset of the statics.
 * Handlers here write to one shared log, which shows who was called and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "game/services/RewardedVideoRouting.h"
#include "tests/support/EngineFixture.h"

namespace {

using game::RewardedVideoRouting;

class RewardedVideoRoutingTest : public testing_support::EngineTest {
 protected:
  eng::Component& Owner(const std::string& name) { return scene().CreateEntity(name).AddComponent<eng::Component>(); }
  RewardedVideoRouting::Handler Writer(const std::string& label) {
    // The label is copied into the handler, which outlives this call; the log is reached through
    // the fixture.
    return [this, label](const std::string& result) { log.push_back(label + ":" + result); };
  }
  std::vector<std::string> log;
};

TEST_F(RewardedVideoRoutingTest, TheNewestRegistrationOfACallingPointWins) {
  eng::Component& older = Owner("older");
  eng::Component& newer = Owner("newer");
  RewardedVideoRouting::Register(0, older, Writer("older"));
  RewardedVideoRouting::Register(0, newer, Writer("newer"));
  EXPECT_TRUE(RewardedVideoRouting::Route(0, "Skipped"));
  EXPECT_EQ(log, std::vector<std::string>{"newer:Skipped"});

  // The older owner no longer holds the point, so its late Unregister must not remove the newer
  // handler.
  RewardedVideoRouting::Unregister(0, older);
  EXPECT_TRUE(RewardedVideoRouting::HasLiveHandler(0)) << "only its own registration goes";
  RewardedVideoRouting::Unregister(0, newer);
  EXPECT_FALSE(RewardedVideoRouting::Route(0, "Skipped"));
}

TEST_F(RewardedVideoRoutingTest, AHandlerDiesWithItsOwner) {
  eng::Component& owner = Owner("owner");
  RewardedVideoRouting::Register(1, owner, Writer("owner"));
  // No Unregister follows: the owner's death alone must end the entry, once a frame has passed.
  owner.entity().Destroy();
  Step();
  EXPECT_FALSE(RewardedVideoRouting::HasLiveHandler(1));
  EXPECT_FALSE(RewardedVideoRouting::Route(1, "Finished playing"));
  EXPECT_TRUE(log.empty());
}

TEST_F(RewardedVideoRoutingTest, AHandlerMayReplaceItselfWhileItRuns) {
  eng::Component& owner = Owner("owner");
  RewardedVideoRouting::Register(5, owner, [this, &owner](const std::string& result) {
    log.push_back("first:" + result);
    // This replaces the stored handler while it is still running, so Route must keep the running
    // one alive until it returns. The new one takes effect from the next Route.
    RewardedVideoRouting::Register(5, owner, Writer("second"));
  });
  EXPECT_TRUE(RewardedVideoRouting::Route(5, "Failed"));
  EXPECT_TRUE(RewardedVideoRouting::Route(5, "Failed"));
  EXPECT_EQ(log, (std::vector<std::string>{"first:Failed", "second:Failed"}));
}

TEST_F(RewardedVideoRoutingTest, ResettingTheStaticsForgetsEveryHandler) {
  RewardedVideoRouting::Register(3, Owner("owner"), Writer("owner"));
  // The owner is still alive here, so the handler can only have gone through the reset.
  eng::StaticRegistry::Get().ResetAll();
  EXPECT_FALSE(RewardedVideoRouting::HasLiveHandler(3));
}

}  // namespace
