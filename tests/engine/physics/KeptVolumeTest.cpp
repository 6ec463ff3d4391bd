/*
 * Guards the reuse of collider volumes between steps. Build sets up a resting scene, then each row
 * makes one change through a different route, such as a collider field, an ancestor's transform or
 * a new parent, and the very next step must report the contact it causes. A change that went
 * unnoticed would leave the old volume in use and the log empty. The second test covers a collider
 * enabled after its entity was destroyed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using physics_test::PhysicsTest;
using Log = std::vector<std::string>;

// The world keeps each volume from step to step while nothing it is made from changes. A target, a ball
// three parents deep and a crate rest apart for a few steps (so their volumes are kept), then one change
// brings two of them together: every kind of change must be seen in the very next step.
class KeptVolumeTest : public PhysicsTest {
 protected:
  void Build() {
    // Runs again for each row, and the pointers below are set anew each time.
    engine->scenes().LoadScene("test");
    Ball("target", {0, 0, 0});
    eng::Entity& root = Make("root", {0, 0, 0});
    eng::Entity& holder = Make("holder", {0, 0, 2.5f}, &root);
    eng::Entity& pivot = Make("pivot", {0, 0, 5}, &holder);
    ball = &Ball("ball", {0, 0, 5}, 0.5f, &pivot);
    sphere = ball->GetComponent<eng::SphereCollider>();
    crate = &Crate("crate", {3, 0, 0}, {1, 1, 1});
    box = crate->GetComponent<eng::BoxCollider>();
    Step(3);
    Drain();
  }

  eng::Entity* ball = nullptr;
  eng::SphereCollider* sphere = nullptr;
  eng::Entity* crate = nullptr;
  eng::BoxCollider* box = nullptr;
};

TEST_F(KeptVolumeTest, EveryChangeAVolumeIsMadeFromIsSeenInTheNextStep) {
  struct Change {
    const char* what;
    std::function<void()> apply;
    Log reported;
  };
  // The lambdas capture only this, so they read the pointers of the latest Build. The ball starts
  // 5 from the target: a radius of 5 reaches its centre, and turning the holder at z = 2.5 by 180
  // degrees brings the ball from z = 5 to z = 0.
  const std::vector<Change> changes{
      {"the ball's radius grows", [this] { sphere->radius = 5.0f; }, {"target enter ball", "ball enter target"}},
      {"the ball's centre is offset",
       [this] {
         sphere->center = {0, 0, -5};
       },
       {"target enter ball", "ball enter target"}},
      {"the crate grows",
       [this] {
         box->size = {6, 1, 1};
       },
       {"target enter crate", "crate enter target"}},
      {"the ball's topmost ancestor moves",
       [this] {
         ball->root()->transform().SetPosition({0, 0, -5});
       },
       {"target enter ball", "ball enter target"}},
      {"a middle ancestor turns the ball round",
       [this] {
         ball->parent()->parent()->transform().SetLocalEulerAngles({0, 180, 0});
       },
       {"target enter ball", "ball enter target"}},
      {"an ancestor's scale grows the ball",
       [this] {
         ball->parent()->transform().SetLocalScale({10, 10, 10});
       },
       {"target enter ball", "ball enter target"}},
      {"the ball moves to another parent, keeping its local place",
       [this] { ball->SetParent(crate, false); },
       {"ball enter crate", "crate enter ball"}},
      {"the crate turns so that its length reaches the target",
       [this] {
         // The extra tick lets the lengthened volume become a kept one, so that the turn is the
         // only change under test. Turned, its half length of 3.25 reaches from x = 3 to x =
         // -0.25.
         box->size = {1, 1, 6.5f};
         engine->Tick();
         Drain();
         crate->transform().SetEulerAngles({0, 90, 0});
       },
       {"target enter crate", "crate enter target"}},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    Build();
    change.apply();
    Step();
    EXPECT_EQ(Drain(), change.reported);
  }
}

TEST_F(KeptVolumeTest, AVolumeTurnedOnForAnEntityAlreadyMarkedForDestructionTakesNoPart) {
  Build();
  eng::Entity& late = Ball("late", {0, 0, 0});
  eng::Collider& volume = *late.GetComponent<eng::SphereCollider>();
  // The ball sits exactly on the target, so any part it took would show in the log. It is switched
  // off before its first step and enabled only after Destroy.
  volume.SetEnabled(false);
  Step();
  Drain();
  late.Destroy();
  volume.SetEnabled(true);
  Step();
  EXPECT_TRUE(Drain().empty());
}

}  // namespace
