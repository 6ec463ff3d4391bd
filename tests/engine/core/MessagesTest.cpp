/*
 * Exercises calling component methods by name, on one entity or on it and its descendants. The
 * fixture's tree mixes enabled and disabled components, active and inactive entities, and
 * components without the method. Probes write each call they receive to a shared log, so a test
 * compares who was reached and in which order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "tests/support/CallLog.h"
#include "tests/support/EngineFixture.h"

namespace {

using testing_support::Mute;
using testing_support::Probe;
using Lines = std::vector<std::string>;

// root [root, Mute]
//   a [a1, a2 (disabled)]
//     deep [deep]
//     sleeper (inactive) [sleeper]
//   off (inactive) [off]
//     offChild [offChild]
//   quiet [Mute]
class MessagesTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root = &scene().CreateEntity("root");
    rootProbe = &root->AddComponent<Probe>("root", log);
    root->AddComponent<Mute>();
    a = &scene().CreateEntity("a", root);
    a->AddComponent<Probe>("a1", log);
    // Disabled on purpose: messages go by the entity's active state, so a2 is still expected to
    // receive them.
    a->AddComponent<Probe>("a2", log).SetEnabled(false);
    scene().CreateEntity("deep", a).AddComponent<Probe>("deep", log);
    eng::Entity& sleeper = scene().CreateEntity("sleeper", a);
    sleeper.AddComponent<Probe>("sleeper", log);
    sleeper.SetActive(false);
    off = &scene().CreateEntity("off", root);
    off->AddComponent<Probe>("off", log);
    scene().CreateEntity("offChild", off).AddComponent<Probe>("offChild", log);
    // offChild keeps its own active flag and is unreachable only because its parent is off.
    off->SetActive(false);
    scene().CreateEntity("quiet", root).AddComponent<Mute>();
    Step();
    // Drops whatever set-up and the first step recorded, so the tests can compare the log exactly.
    log.clear();
    eng::Log::ClearCaptured();
  }

  Lines log;
  eng::Entity* root = nullptr;
  eng::Entity* a = nullptr;
  eng::Entity* off = nullptr;
  // Kept so that a test can hook its onPing and act in the middle of a broadcast.
  Probe* rootProbe = nullptr;
};

TEST_F(MessagesTest, MessagesReachEveryComponentWithTheMethodOnActiveEntitiesOnly) {
  struct Case {
    const char* what;
    const char* target;
    bool broadcast;
    const char* method;
    eng::MethodArg arg;
    Lines received;
  };
  const std::vector<Case> cases = {
      {"send stays on the entity", "root", false, "Ping", {}, {"root.Ping"}},
      {"send reaches every component, enabled or not", "a", false, "Count", 7, {"a1.Count(7)", "a2.Count(7)"}},
      {"broadcast walks active descendants",
       "root",
       true,
       "Say",
       std::string("hi"),
       {"root.Say(hi)", "a1.Say(hi)", "a2.Say(hi)", "deep.Say(hi)"}},
      {"broadcast from the middle of the tree", "a", true, "Ping", {}, {"a1.Ping", "a2.Ping", "deep.Ping"}},
      {"send to an inactive entity", "off", false, "Ping", {}, {}},
      {"broadcast from an inactive entity", "off", true, "Ping", {}, {}},
      {"send to an active child of an inactive parent", "offChild", false, "Ping", {}, {}},
      {"no receiver anywhere", "root", true, "Explode", {}, {}},
      {"an entity whose components lack the method", "quiet", false, "Ping", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    // FindInDescendants does not look at its starting entity, so root needs its own branch. It
    // does find inactive entities, which the "off" cases rely on. The std::string makes this a
    // comparison of text, not of pointers.
    eng::Entity* target = c.target == std::string("root") ? root : root->FindInDescendants(c.target);
    ASSERT_NE(target, nullptr);
    if (c.broadcast) {
      target->BroadcastMessage(c.method, c.arg);
    } else {
      target->SendMessage(c.method, c.arg);
    }
    EXPECT_EQ(log, c.received);
  }
  // A missing receiver is not an error.
  EXPECT_TRUE(eng::Log::Captured().empty());
}

TEST_F(MessagesTest, ReceiverReshapingTheTreeDuringABroadcastTakesEffectAtOnce) {
  // The first receiver switches a's subtree off and the inactive one on.
  rootProbe->onPing = [this] {
    // Switching a off logs OnDisable for a1 and deep only, since a2 was already disabled and
    // sleeper already inactive.
    a->SetActive(false);
    off->SetActive(true);
  };
  root->BroadcastMessage("Ping");
  // The active state is tested when the walk gets to an entity, not gathered beforehand. So a's
  // subtree gets no Ping although it was active when the broadcast began, and off and offChild get
  // one although they were not.
  EXPECT_EQ(log, (Lines{"root.Ping", "a1.OnDisable", "deep.OnDisable", "off.Ping", "offChild.Ping"}));
}

}  // namespace
