/*
 * Drives collider overlaps through whole engine frames and compares the reports with exact,
 * ordered logs. The usual path is to place entities with Ball or Make, call Step so the world
 * finds the overlaps, then call Drain, which hands over the lines logged since the last call and
 * leaves the log empty. A line such as "a enter b" names the receiver first and the other
 * collider's entity last. Since the log is shared within a test, a skipped Drain lets old lines
 * leak into the next comparison. The last test runs the same components without a physics world.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using physics_test::PhysicsTest;
using physics_test::TriggerLog;
using Log = std::vector<std::string>;

class PhysicsTriggerTest : public PhysicsTest {};

TEST_F(PhysicsTriggerTest, EnterAndExitReachBothSidesWithTheOtherCollider) {
  eng::Entity& a = Ball("a", {0, 0, 0});
  eng::Entity& b = Ball("b", {5, 0, 0});
  std::vector<eng::Collider*> seenByA;
  a.GetComponent<TriggerLog>()->onEnter = [&](eng::Collider& other) { seenByA.push_back(&other); };
  // Both callbacks append to one vector, so the final check covers the enter and the exit together
  // and in order.
  a.GetComponent<TriggerLog>()->onExit = [&](eng::Collider& other) { seenByA.push_back(&other); };
  Step();
  EXPECT_TRUE(Drain().empty());

  // Two balls of radius 0.5 reach each other at 1.0, so 0.8 apart is an overlap.
  b.transform().SetPosition({0.8f, 0, 0});
  Step();
  EXPECT_EQ(Drain(), (Log{"a enter b", "b enter a"}));
  Step(3);
  EXPECT_TRUE(Drain().empty()) << "staying inside reports nothing";
  // A pair counts once here, though it makes two reports, one for each side.
  EXPECT_EQ(world->overlapCount(), 1u);

  b.transform().SetPosition({1.0f, 0, 0});  // touching still counts
  Step();
  EXPECT_TRUE(Drain().empty());
  b.transform().SetPosition({1.1f, 0, 0});
  Step();
  EXPECT_EQ(Drain(), (Log{"a exit b", "b exit a"}));
  EXPECT_EQ(world->overlapCount(), 0u);
  eng::Collider* bCollider = b.GetComponent<eng::Collider>();
  // Compared by address: the exit hands over the very collider that the enter did, not merely one
  // of the same entity.
  EXPECT_EQ(seenByA, (std::vector<eng::Collider*>{bCollider, bCollider}));
}

TEST_F(PhysicsTriggerTest, ReportsGoInRegistrationOrderWithExitsFirst) {
  Ball("c1", {0, 0, 0});
  eng::Entity& c2 = Ball("c2", {0.3f, 0, 0});
  Ball("c3", {0, 0, 0.3f});
  Step();
  // Pairs sort by the earlier registration, then by the later one: c1-c2, c1-c3, c2-c3. Within a
  // pair the side that registered first hears first.
  EXPECT_EQ(Drain(), (Log{"c1 enter c2", "c2 enter c1", "c1 enter c3", "c3 enter c1", "c2 enter c3", "c3 enter c2"}));

  eng::Entity& far = Ball("far", {10, 0, 0});
  // At 9.5 c2 leaves both c1 and c3 and lands 0.5 from far. The c1-c3 pair is untouched, so it
  // must stay silent among the exits and the enter.
  c2.transform().SetPosition({9.5f, 0, 0});
  Step();
  EXPECT_EQ(Drain(), (Log{"c1 exit c2", "c2 exit c1", "c2 exit c3", "c3 exit c2", "c2 enter far", "far enter c2"}));

  // Coming back makes c1 the latest registration, so its fresh pairs sort after the others.
  eng::Entity& c1 = *scene().FindEntity("c1");
  // Switching c1 off drops its standing pair with c3 without an exit, which is why the list below
  // has no "c1 exit c3" although the two enter again.
  c1.SetActive(false);
  c1.SetActive(true);
  far.transform().SetPosition({0, 0, 0.1f});
  // The registration order is now c2, c3, far, c1. The only exit, c2-far, comes first, followed by
  // the enters c3-far, c3-c1 and far-c1.
  c2.transform().SetPosition({20, 0, 0});
  Step();
  EXPECT_EQ(Drain(), (Log{"c2 exit far", "far exit c2", "c3 enter far", "far enter c3", "c3 enter c1", "c1 enter c3",
                          "far enter c1", "c1 enter far"}));
}

// A crowd whose places along the line are a shuffle of their registrations: the sweep meets the pairs in
// another order, and every place has pairs with several others, yet the reports go by registration.
TEST_F(PhysicsTriggerTest, ACrowdReportsInRegistrationOrder) {
  constexpr int kCount = 48;
  // Multiplying by a number prime to 48 gives each registration a place of its own. Registrations
  // 0, 1, 2, 3 go to places 0, 17, 34, 3, so b0 first meets b3 (0.9 apart) and not b1.
  auto placeOf = [](int registration) { return (registration * 17) % kCount; };  // 17 is prime to 48
  for (int i = 0; i < kCount; ++i) Ball("b" + std::to_string(i), {0.3f * static_cast<float>(placeOf(i)), 0, 0});
  Log expected;
  // Walking i and then j > i yields the pairs in the promised order, independent of where the
  // balls stand. The earlier registration's line goes first in each pair.
  for (int i = 0; i < kCount; ++i) {
    for (int j = i + 1; j < kCount; ++j) {
      if (std::abs(placeOf(i) - placeOf(j)) > 3) continue;  // 0.9 apart at most: the balls' reach is 1
      const std::string a = "b" + std::to_string(i);
      const std::string b = "b" + std::to_string(j);
      expected.push_back(a + " enter " + b);
      expected.push_back(b + " enter " + a);
    }
  }
  Step();
  EXPECT_EQ(Drain(), expected);
}

TEST_F(PhysicsTriggerTest, LeavingWhileOverlappingDropsThePairWithoutExit) {
  // One way to leave the world and, where there is one, the way back. A nullptr in the table
  // becomes an empty std::function, which the loop tests before calling.
  struct Case {
    std::string name;
    std::function<void(eng::Entity& b)> leave;
    std::function<void(eng::Entity& b)> comeBack;  // empty: gone for good
  };
  const std::vector<Case> cases = {
      {"collider disabled", [](eng::Entity& b) { b.GetComponent<eng::Collider>()->SetEnabled(false); },
       [](eng::Entity& b) { b.GetComponent<eng::Collider>()->SetEnabled(true); }},
      {"entity deactivated", [](eng::Entity& b) { b.SetActive(false); }, [](eng::Entity& b) { b.SetActive(true); }},
      {"parent deactivated", [](eng::Entity& b) { b.parent()->SetActive(false); },
       [](eng::Entity& b) { b.parent()->SetActive(true); }},
      {"entity destroyed", [](eng::Entity& b) { b.Destroy(); }, nullptr},
      {"parent destroyed", [](eng::Entity& b) { b.parent()->Destroy(); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Entity& a = Ball("a", {0, 0, 0});
    // The holder stands at the origin, so b's place under it is also its place in the world. It
    // exists so that the parent cases have something to switch off or destroy.
    eng::Entity& holder = Make("holder", {0, 0, 0});
    eng::Entity& b = Ball("b", {0.5f, 0, 0}, 0.5f, &holder);
    // Weak handles, because a case may destroy the holder itself; the cleanup then skips it
    // instead of using a dead reference. b needs no entry, as it goes with its parent.
    const std::vector<eng::Weak<eng::Entity>> cleanup = {a, holder};
    Step();
    EXPECT_EQ(Drain(), (Log{"a enter b", "b enter a"}));

    c.leave(b);
    Step(2);
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(world->overlapCount(), 0u);
    if (c.comeBack) {
      c.comeBack(b);
      Step();
      EXPECT_EQ(Drain(), (Log{"a enter b", "b enter a"})) << "back while overlapping: a fresh enter";
      // Second round: b leaves, moves out of reach while it is gone, and returns at 5. A pair
      // remembered from before would show up here as a late exit.
      c.leave(b);
      b.transform().SetPosition({5, 0, 0});
      Step();
      c.comeBack(b);
      Step();
      EXPECT_TRUE(Drain().empty()) << "moved away while gone: nothing to report";
    } else {
      // Only a's collider is left, also when it was the parent that was destroyed.
      EXPECT_EQ(world->colliderCount(), 1u);
    }
    for (const eng::Weak<eng::Entity>& left : cleanup) {
      if (left) left->Destroy();
    }
    Step();
    EXPECT_EQ(world->colliderCount(), 0u);
    // Empties the log whatever it holds, so the next case starts from nothing.
    Drain();
  }
}

TEST_F(PhysicsTriggerTest, AnEntityMarkedForDestructionTakesNoFurtherPart) {
  Ball("a", {0, 0, 0});
  eng::Entity& b = Ball("b", {0.5f, 0, 0});
  Step();
  Drain();
  // Marked, then moved away from a and into c before the frame's overlaps are found.
  b.Destroy();
  b.transform().SetPosition({10, 0, 0});
  // c is 0.5 from b's new place, so b would report both an exit from a and an enter with c if it
  // still took part.
  Ball("c", {10.5f, 0, 0});
  Step();
  EXPECT_TRUE(Drain().empty());
}

TEST_F(PhysicsTriggerTest, OffAndOnWithinOneFrameReportsAFreshEnter) {
  Ball("a", {0, 0, 0});
  eng::Entity& b = Ball("b", {0.5f, 0, 0});
  Step();
  Drain();
  // Both calls happen before the next step, so no step ever sees b missing. The old pair must
  // still be forgotten, otherwise the overlap would count as unchanged and nothing would be
  // logged.
  b.SetActive(false);
  b.SetActive(true);
  Step();
  EXPECT_EQ(Drain(), (Log{"a enter b", "b enter a"}));
}

TEST_F(PhysicsTriggerTest, OnlyEnabledComponentsOfTheEntityReceive) {
  eng::Entity& a = Ball("a", {0, 0, 0});
  // Both listeners log under the name "a", so a disabled one that still received would show as a
  // doubled line.
  auto& second = a.AddComponent<TriggerLog>(log);
  second.SetEnabled(false);
  Ball("b", {0.5f, 0, 0});
  Step();
  EXPECT_EQ(Drain(), (Log{"a enter b", "b enter a"}));
  // The listeners swap roles while the pair lasts. The exit goes to the second one, although it
  // was off when the enter was reported.
  a.GetComponent<TriggerLog>()->SetEnabled(false);
  second.SetEnabled(true);
  scene().FindEntity("b")->transform().SetPosition({3, 0, 0});
  Step();
  EXPECT_EQ(Drain(), (Log{"a exit b", "b exit a"})) << "the pair keeps going while a listener is off";
}

TEST_F(PhysicsTriggerTest, CollidersOfOneEntityNeverPairAndSolidPairsStaySilent) {
  eng::Entity& a = Ball("a", {0, 0, 0});
  // The box overlaps the sphere on its own entity without a report. Ball b meets both shapes,
  // which makes two pairs, and the log shows the same two lines twice because it names entities,
  // not colliders.
  a.AddComponent<eng::BoxCollider>();
  Ball("b", {0.8f, 0, 0});
  Step();
  EXPECT_EQ(Drain(), (Log{"a enter b", "b enter a", "a enter b", "b enter a"}));

  eng::Entity& solid1 = Ball("solid1", {20, 0, 0});
  eng::Entity& solid2 = Ball("solid2", {20.5f, 0, 0});
  solid1.GetComponent<eng::Collider>()->isTrigger = false;
  solid2.GetComponent<eng::Collider>()->isTrigger = false;
  Step();
  EXPECT_TRUE(Drain().empty()) << "two solid colliders make no trigger";
  // One trigger in the pair is enough. The two overlapped all along, so changing the flag alone
  // brings the enter at the next step.
  solid2.GetComponent<eng::Collider>()->isTrigger = true;
  Step();
  EXPECT_EQ(Drain(), (Log{"solid1 enter solid2", "solid2 enter solid1"}));
}

TEST_F(PhysicsTriggerTest, CompoundBodyAncestorHearsItsChildVolumes) {
  // Which of root / mid / leaf carry a Rigidbody; leaf carries the collider.
  struct Case {
    std::string name;
    bool rootBody;
    bool midBody;
    bool leafBody;
    // The collider's own entity hears first, then the entity with the body, then the other side.
    Log expected;
  };
  // The search for a body goes up from leaf and stops at the first one found. With bodies on root
  // and mid, mid hears and root does not, though both listen. With a body on leaf itself, leaf
  // hears just once.
  const std::vector<Case> cases = {
      {"no body", false, false, false, {"leaf enter ball", "ball enter leaf"}},
      {"body on the parent", false, true, false, {"leaf enter ball", "mid enter ball", "ball enter leaf"}},
      {"body on the grandparent", true, false, false, {"leaf enter ball", "root enter ball", "ball enter leaf"}},
      {"the nearest body wins", true, true, false, {"leaf enter ball", "mid enter ball", "ball enter leaf"}},
      {"a body of its own", true, true, true, {"leaf enter ball", "ball enter leaf"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Entity& root = Make("root", {0, 0, 0});
    eng::Entity& mid = Make("mid", {0, 0, 0}, &root);
    eng::Entity& leaf = Ball("leaf", {0, 0, 0}, 0.5f, &mid);
    const std::pair<eng::Entity*, bool> bodies[] = {{&root, c.rootBody}, {&mid, c.midBody}, {&leaf, c.leafBody}};
    for (auto [entity, hasBody] : bodies) {
      // Ball has already given leaf its listener; a second one would double its lines.
      if (entity != &leaf) entity->AddComponent<TriggerLog>(log);
      if (hasBody) entity->AddComponent<eng::Rigidbody>().SetKinematic(true);
    }
    eng::Entity& ball = Ball("ball", {0.5f, 0, 0});
    Step();
    EXPECT_EQ(Drain(), c.expected);
    root.Destroy();
    ball.Destroy();
    // This step's log is not drained, so a stray exit from the cleanup would spoil the next case's
    // comparison.
    Step();
  }
}

TEST_F(PhysicsTriggerTest, VolumesOfOneBodyNeverPairButMeetOtherBodies) {
  // A flail: one kinematic body, its links overlapping one another.
  eng::Entity& body = Make("body", {0, 0, 0});
  body.AddComponent<eng::Rigidbody>().SetKinematic(true);
  Ball("link1", {0, 0, 0}, 0.5f, &body);
  // The links are 0.6 apart with a reach of 1, so only their common body keeps them from pairing.
  Ball("link2", {0.6f, 0, 0}, 0.5f, &body);
  Step();
  EXPECT_TRUE(Drain().empty()) << "links of one body touch without reports";

  eng::Entity& other = Make("other", {0.3f, 0, 0});
  other.AddComponent<eng::Rigidbody>().SetKinematic(true);
  // The place is relative to other, so the ball stands at 0.3, which is 0.3 from both links and
  // within the reach of 0.7. The body entity has no listener here, so just the links' own reports
  // appear.
  Ball("stranger", {0, 0, 0}, 0.2f, &other);
  Step();
  EXPECT_EQ(Drain(), (Log{"link1 enter stranger", "stranger enter link1", "link2 enter stranger",
                          "stranger enter link2"}));
}

TEST_F(PhysicsTriggerTest, ABodyAddedToAnAncestorLaterTakesItsVolumesIn) {
  eng::Entity& holder = Make("holder", {0, 0, 0});
  holder.AddComponent<TriggerLog>(log);
  Ball("leaf", {0, 0, 0}, 0.5f, &holder);
  eng::Entity& ball = Ball("ball", {5, 0, 0});
  Step();
  Drain();
  // The leaf registered while no ancestor had a body. The holder hearing the next enter shows that
  // the link to a body is not fixed at registration.
  holder.AddComponent<eng::Rigidbody>().SetKinematic(true);
  ball.transform().SetPosition({0.5f, 0, 0});
  Step();
  EXPECT_EQ(Drain(), (Log{"leaf enter ball", "holder enter ball", "ball enter leaf"}));
}

TEST_F(PhysicsTriggerTest, CallbacksThatDestroyOrDeactivateNeverReachTheDead) {
  // "victim" overlaps both "hunter" and "bystander"; "hunter" registers first.
  struct Case {
    std::string name;
    std::function<void(eng::Entity& victim)> strike;
    // Also tells whether the entity outlives the strike; a destroyed victim's reference must not
    // be used afterwards.
    bool victimComesBack;
  };
  const std::vector<Case> cases = {
      {"destroyed", [](eng::Entity& v) { v.Destroy(); }, false},
      {"deactivated", [](eng::Entity& v) { v.SetActive(false); }, true},
      {"collider disabled", [](eng::Entity& v) { v.GetComponent<eng::Collider>()->SetEnabled(false); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Entity& hunter = Ball("hunter", {0, 0, 0});
    eng::Entity& victim = Ball("victim", {0.5f, 0, 0});
    // The smaller radius keeps the bystander out of the hunter's reach (0.9 at a distance of 1.0)
    // while it still overlaps the victim at 0.5.
    eng::Entity& bystander = Ball("bystander", {1.0f, 0, 0}, 0.4f);
    const eng::Weak<eng::Entity> victimHandle(victim);
    // The strike lands during the first report of the step, when the victim's other reports are
    // still to be delivered.
    hunter.GetComponent<TriggerLog>()->onEnter = [&](eng::Collider& other) {
      if (other.entity().name() == "victim") c.strike(other.entity());
    };
    Step();
    // The victim hears nothing more; the bystander still learns of the contact.
    EXPECT_EQ(Drain(), (Log{"hunter enter victim", "bystander enter victim"}));
    Step();
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(victimHandle.Expired(), !c.victimComesBack);
    if (c.victimComesBack) {
      // Without this the hunter would strike again as soon as the victim returns.
      hunter.GetComponent<TriggerLog>()->onEnter = nullptr;
      // These two lines together undo either strike; the one that does not apply changes nothing.
      victim.SetActive(true);
      victim.GetComponent<eng::Collider>()->SetEnabled(true);
      Step();
      // The victim has registered anew and now comes after the bystander, so the bystander hears
      // of their contact first. The hunter is still the earliest.
      EXPECT_EQ(Drain(), (Log{"hunter enter victim", "victim enter hunter", "bystander enter victim",
                              "victim enter bystander"}));
      victim.Destroy();
    }
    hunter.Destroy();
    bystander.Destroy();
    Step();
    Drain();
  }
}

TEST_F(PhysicsTriggerTest, AReceiverThatDestroysItselfHearsNoMoreButStillReachesOthers) {
  eng::Entity& bomb = Ball("bomb", {0, 0, 0});
  bomb.AddComponent<TriggerLog>(log);  // a second listener on the same entity
  Ball("left", {-0.6f, 0, 0});
  Ball("right", {0.6f, 0, 0});
  // The first listener destroys the bomb on its first report. The second listener then stays
  // silent and the bomb hears nothing of right, but left and right are still told about the bomb.
  bomb.GetComponent<TriggerLog>()->onEnter = [&](eng::Collider&) { bomb.Destroy(); };
  Step();
  EXPECT_EQ(Drain(), (Log{"bomb enter left", "left enter bomb", "right enter bomb"}));
  Step();
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(world->colliderCount(), 2u);
}

TEST_F(PhysicsTriggerTest, SceneLoadDropsPairsWithItsEntitiesSilently) {
  engine->scenes().Register("next", [](eng::Scene&) {});
  eng::Entity& keeper = Ball("keeper", {0, 0, 0});
  // The keeper survives the load, so its pair with local loses just one side. That must not leave
  // the keeper with an exit report or a stale pair.
  engine->scenes().DontDestroyOnLoad(keeper);
  Ball("local", {0.5f, 0, 0});
  Step();
  EXPECT_EQ(Drain(), (Log{"keeper enter local", "local enter keeper"}));
  engine->scenes().LoadScene("next");
  // Checked before any step: the load itself has already removed the collider and the pair.
  EXPECT_EQ(world->colliderCount(), 1u);
  EXPECT_EQ(world->overlapCount(), 0u);
  Step();
  EXPECT_TRUE(Drain().empty());
  Ball("newcomer", {-0.5f, 0, 0});
  Step();
  EXPECT_EQ(Drain(), (Log{"keeper enter newcomer", "newcomer enter keeper"}));
}

// Uses the plain engine fixture, so no physics world exists for the components to join.
class PhysicsWithoutWorldTest : public testing_support::EngineTest {};

TEST_F(PhysicsWithoutWorldTest, CollidersAndBodiesDoNothing) {
  std::vector<std::string> log;
  for (const char* name : {"a", "b"}) {
    eng::Entity& e = scene().CreateEntity(name);
    auto& collider = e.AddComponent<eng::SphereCollider>();
    e.AddComponent<TriggerLog>(log);
    // The velocity would carry the entity off the origin if anything applied it; the position
    // check at the end relies on that.
    e.AddComponent<eng::Rigidbody>().velocity = {1, 0, 0};
    EXPECT_FALSE(collider.registered());
  }
  Step(3);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(scene().FindEntity("a")->transform().position(), glm::vec3(0.0f));
}

}  // namespace
