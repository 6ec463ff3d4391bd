/*
 * Checks the pair search against a brute-force answer at two levels. The first two tests pass
 * random bounds straight to FindPairs, sort what comes back and compare it with a quadratic scan.
 * The last test plays whole random scenes twice from one seed, once for each PairSearch mode, and
 * compares the logged trigger reports line by line. Scene building, Wander and Director all draw
 * from one shared generator, so the two runs stay in step only while their reports agree.
 */
#include "engine/physics/Broadphase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using physics_test::TriggerLog;

// Starting b at a + 1 lists a pair once, smaller index first and in ascending order: three bounds
// that all overlap give (0,1), (0,2), (1,2). So only the pairs from FindPairs need sorting before
// the comparison, and that sort does not swap indices inside a pair, so FindPairs must put the
// smaller index first too.
std::vector<eng::IndexPair> AllOverlappingPairs(const std::vector<eng::Aabb>& bounds) {
  std::vector<eng::IndexPair> pairs;
  for (std::uint32_t a = 0; a < bounds.size(); ++a) {
    for (std::uint32_t b = a + 1; b < bounds.size(); ++b) {
      if (bounds[a].Overlaps(bounds[b])) pairs.emplace_back(a, b);
    }
  }
  return pairs;
}

// Integer corners make many bounds touch exactly; flat and point-sized ones are allowed.
std::vector<eng::Aabb> RandomBounds(eng::Random& random, int count, const glm::ivec3& room) {
  std::vector<eng::Aabb> bounds;
  for (int i = 0; i < count; ++i) {
    // The integer Range leaves out its upper end, as Director relies on when it indexes with
    // Range(0, size). Hence the + 1: a room of 1 gives corners at 0 or 1, and the sizes below run
    // from 0 to 3.
    const glm::vec3 low(random.Range(0, room.x + 1), random.Range(0, room.y + 1), random.Range(0, room.z + 1));
    const glm::vec3 size(random.Range(0, 4), random.Range(0, 4), random.Range(0, 4));
    bounds.push_back({low, low + size});
  }
  return bounds;
}

TEST(PhysicsBroadphaseTest, FindsExactlyTheOverlappingBoundsOnAnyLayout) {
  struct Layout {
    std::string name;
    glm::ivec3 room;
  };
  // The first three layouts are long in z, x and y in turn, so no single axis separates the bounds
  // well in all of them. In the crowd, corners within 0 to 3 and sizes up to 3 make a large share
  // of the pairs overlap.
  const std::vector<Layout> layouts = {
      {"tall playfield", {10, 1, 30}}, {"wide playfield", {30, 1, 10}}, {"column", {2, 30, 2}}, {"crowd", {3, 3, 3}}};
  eng::Random random(99);
  // The same broadphase and result vector serve all layouts and rounds. A call therefore starts
  // with what a list of another length left behind, and it must replace the old pairs, not append
  // to them.
  eng::Broadphase broadphase;
  std::vector<eng::IndexPair> pairs;
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    for (int round = 0; round < 20; ++round) {
      // The count runs from 0 to 119, so empty and single-element lists can come up as well.
      const std::vector<eng::Aabb> bounds = RandomBounds(random, random.Range(0, 120), layout.room);
      broadphase.FindPairs(bounds, pairs);
      std::sort(pairs.begin(), pairs.end());
      ASSERT_EQ(pairs, AllOverlappingPairs(bounds)) << "round " << round;
    }
  }
}

// One broadphase called frame after frame keeps its last order: the pairs must stay exact whether the bounds
// drift a little (the kept order nearly right), jump about (far from it) or come back in reverse.
TEST(PhysicsBroadphaseTest, StaysExactFromCallToCallWhateverTheBoundsDoInBetween) {
  struct Motion {
    std::string name;
    int jump;  // how far a bounds may move between calls
    bool reverse;
  };
  const std::vector<Motion> motions = {
      {"still", 0, false}, {"drifting", 1, false}, {"jumping", 30, false}, {"reversed", 0, true}};
  for (const Motion& motion : motions) {
    SCOPED_TRACE(motion.name);
    // Seeding afresh for each motion gives all four the same 90 starting bounds, so they differ
    // only in what happens between calls.
    eng::Random random(5);
    eng::Broadphase broadphase;
    std::vector<eng::IndexPair> pairs;
    std::vector<eng::Aabb> bounds = RandomBounds(random, 90, {10, 1, 30});
    for (int call = 0; call < 12; ++call) {
      broadphase.FindPairs(bounds, pairs);
      std::sort(pairs.begin(), pairs.end());
      ASSERT_EQ(pairs, AllOverlappingPairs(bounds)) << "call " << call;
      for (eng::Aabb& b : bounds) {
        // With jump 0 this is Range(0, 1), which can only give 0, so the bounds stay put.
        // Whole-number steps keep the corners on integers, and exact touches stay exact after any
        // number of moves.
        const glm::vec3 step(random.Range(-motion.jump, motion.jump + 1), 0, random.Range(-motion.jump, motion.jump + 1));
        b = {b.min + step, b.max + step};
      }
      // Index i now stands for the bounds that were at 89 - i, so an order remembered by index no
      // longer fits the bounds it was made from.
      if (motion.reverse) std::reverse(bounds.begin(), bounds.end());
    }
  }
}

// --- The whole world against the all-pairs reference, on random scenes. ---

struct SceneRun {
  // Kept in the order the callbacks ran, so comparing two runs checks the order of reports as well
  // as their content.
  std::vector<std::string> events;
  int enters = 0;
  int exits = 0;
};

// Records every trigger report as "<frame> <receiver> <enter|exit> <other>"; some
// entities also knock things out from inside their callbacks.
class Witness : public eng::Component {
 public:
  Witness(SceneRun& run, int index) : run_(&run), index_(index) {}

 protected:
  void OnTriggerEnter(eng::Collider& other) override {
    // Recorded before the mischief below, while both entities are still untouched.
    Record("enter", other);
    ++run_->enters;
    const std::string& otherName = other.entity().name();
    // Deterministic mischief, the same in both runs if the reports are.
    if (index_ % 17 == 0) entity().SetActive(false);
    // Witness 23 destroys e15 on meeting it but leaves e14 alone. Index 0 passes all three modulus
    // tests, so e0 can do all three things in one callback.
    if (index_ % 23 == 0 && otherName.back() == '5') other.entity().Destroy();
    if (index_ % 29 == 0) other.SetEnabled(false);
  }
  void OnTriggerExit(eng::Collider& other) override {
    Record("exit", other);
    ++run_->exits;
  }

 private:
  void Record(const char* what, eng::Collider& other) {
    // The frame number makes a report that comes one frame late count as a difference.
    run_->events.push_back(std::to_string(eng::Engine::Current().time().frameCount()) + " " + entity().name() + " " +
                           what + " " + other.entity().name());
  }
  SceneRun* run_;
  int index_;
};

// Moves its entity about the playfield, turning boxes as it goes.
class Wander : public eng::Component {
 public:
  Wander(eng::Random& random, const glm::vec3& velocity, const glm::vec3& spin)
      : random_(&random), velocity_(velocity), spin_(spin) {}

 protected:
  void Update() override {
    eng::Transform& t = transform();
    if (random_->Value() < 0.1f) velocity_ = {random_->Range(-4.0f, 4.0f), 0, random_->Range(-4.0f, 4.0f)};
    glm::vec3 p = t.position() + velocity_ * eng::Engine::Current().time().deltaTime();
    // The direction flips on the unclamped position, then the clamp brings the entity back: a move
    // to x = 5.02 reverses velocity.x and ends at x = 5, so the next frame leads inward unless a
    // new velocity is drawn.
    if (p.x < -5 || p.x > 5) velocity_.x = -velocity_.x;
    if (p.z < 0 || p.z > 30) velocity_.z = -velocity_.z;
    p = glm::clamp(p, glm::vec3(-5, -1, 0), glm::vec3(5, 1, 30));
    t.SetPosition(p);
    // The spin is applied per frame and is not scaled by deltaTime, unlike the velocity.
    t.Rotate(spin_);
  }

 private:
  eng::Random* random_;
  glm::vec3 velocity_;
  glm::vec3 spin_;
};

// Each frame, switches a few entities and colliders off or on and destroys the odd one.
class Director : public eng::Component {
 public:
  // Keeps a pointer to the cast because Populate creates the director first and fills the vector
  // afterwards.
  Director(eng::Random& random, std::vector<eng::Weak<eng::Entity>>& cast) : random_(&random), cast_(&cast) {}

 protected:
  void Update() override {
    for (int n = 0; n < 6; ++n) {
      eng::Entity* e = (*cast_)[random_->Range(0, static_cast<int>(cast_->size()))].Get();
      // A destroyed entity leaves an empty weak reference. Skipping it also skips the roll, so the
      // sequence of draws depends on who is still alive.
      if (!e) continue;
      // One roll picks the action: 45% toggle the entity, 45% toggle its collider, 5% destroy it
      // and 5% resize it. A box that lands in the last band is left as it is.
      const float roll = random_->Value();
      if (roll < 0.45f) {
        e->SetActive(!e->activeSelf());
      } else if (roll < 0.9f) {
        // Used without a null check because Populate gives every member of the cast a sphere or a
        // box.
        eng::Collider* c = e->GetComponent<eng::Collider>();
        c->SetEnabled(!c->enabled());
      } else if (roll < 0.95f) {
        e->Destroy();
      } else if (auto* sphere = e->GetComponent<eng::SphereCollider>()) {
        sphere->radius = random_->Range(0.2f, 1.2f);
      }
    }
  }

 private:
  eng::Random* random_;
  std::vector<eng::Weak<eng::Entity>>* cast_;
};

void Populate(eng::Scene& scene, eng::Random& random, SceneRun& run, std::vector<eng::Weak<eng::Entity>>& cast) {
  constexpr int kColliders = 150;
  scene.CreateEntity("director").AddComponent<Director>(random, cast);
  for (int i = 0; i < kColliders; ++i) {
    // A quarter hang under an earlier entity; some of those parents carry a body.
    eng::Entity* parent = nullptr;
    // At this point cast holds exactly the i earlier entities, so the index is in range and an
    // entity cannot become its own parent.
    if (i > 10 && random.Value() < 0.25f) parent = cast[random.Range(0, i)].Get();
    eng::Entity& e = scene.CreateEntity("e" + std::to_string(i), parent);
    const glm::vec3 spot(random.Range(-5.0f, 5.0f), random.Range(-0.5f, 0.5f), random.Range(0.0f, 30.0f));
    // A child is placed close to its parent: the spot is centred in z and shrunk to a tenth,
    // giving offsets of up to 0.5 in x, 0.05 in y and 1.5 in z.
    e.transform().SetPosition(parent ? parent->transform().position() + (spot - glm::vec3(0, 0, 15)) * 0.1f : spot);
    if (random.Value() < 0.3f) e.transform().SetLocalScale(glm::vec3(random.Range(0.5f, 2.0f), random.Range(0.5f, 2.0f),
                                                                    random.Range(0.5f, 2.0f)));
    const bool tilted = random.Value() < 0.3f;
    e.transform().SetEulerAngles({tilted ? random.Range(0.0f, 360.0f) : 0.0f, random.Range(0.0f, 360.0f),
                                  tilted ? random.Range(0.0f, 360.0f) : 0.0f});
    eng::Collider* collider = nullptr;
    if (random.Value() < 0.5f) {
      collider = &e.AddComponent<eng::SphereCollider>(random.Range(0.2f, 1.0f));
    } else {
      collider = &e.AddComponent<eng::BoxCollider>(
          glm::vec3(random.Range(0.2f, 2.0f), random.Range(0.2f, 2.0f), random.Range(0.2f, 2.0f)));
    }
    if (random.Value() < 0.2f) collider->center = {random.Range(-0.5f, 0.5f), 0, random.Range(-0.5f, 0.5f)};
    if (random.Value() < 0.1f) collider->isTrigger = false;
    // Kinematic, so gravity does not pull the body out of the playfield.
    if (random.Value() < 0.15f) e.AddComponent<eng::Rigidbody>().SetKinematic(true);
    e.AddComponent<Witness>(run, i);
    // Only roots wander by themselves; children are carried along by their parents.
    if (!parent) {
      const glm::vec3 velocity(random.Range(-4.0f, 4.0f), 0, random.Range(-4.0f, 4.0f));
      const glm::vec3 spin(0, random.Range(-5.0f, 5.0f), tilted ? random.Range(-5.0f, 5.0f) : 0.0f);
      e.AddComponent<Wander>(random, velocity, spin);
    }
    cast.emplace_back(e);
  }
}

SceneRun RunRandomScene(std::uint64_t seed, eng::PairSearch search) {
  constexpr int kFrames = 40;
  // The run, the generator and the cast are declared before the engine and so are destroyed after
  // it. The components and the scene builder hold pointers or references to them.
  SceneRun run;
  eng::Random random(seed);
  std::vector<eng::Weak<eng::Entity>> cast;
  eng::Engine engine(seed);
  // The search mode is the only thing that differs between the two runs of a seed.
  engine.AddSystem(std::make_unique<eng::PhysicsWorld>(search));
  engine.scenes().Register("arena", [&](eng::Scene& scene) { Populate(scene, random, run, cast); });
  engine.scenes().LoadScene("arena");
  for (int frame = 0; frame < kFrames; ++frame) engine.Tick();
  return run;
}

TEST(PhysicsBroadphaseTest, ReportsTheSameAsAllPairsOnRandomScenes) {
  // Totals over the 20 seeds, taken from the swept runs only, since the reference has just been
  // found equal. The floors at the end amount to an average of 100 enters and 50 exits a seed.
  int enters = 0;
  int exits = 0;
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const SceneRun swept = RunRandomScene(seed, eng::PairSearch::SortAndSweep);
    const SceneRun reference = RunRandomScene(seed, eng::PairSearch::AllPairs);
    ASSERT_EQ(swept.events, reference.events);
    enters += swept.enters;
    exits += swept.exits;
  }
  // The scenes must actually exercise both kinds of report.
  EXPECT_GT(enters, 2000);
  EXPECT_GT(exits, 1000);
}

}  // namespace
