// Cost of one engine frame on a busy playfield: 500 entities updating, 200 of them
// carrying trigger volumes that drift about a 10 x 30 field and report their overlaps.
// BM_FrameAtDepth hangs every volume that many parents deep, as the game's enemy weapons are (3 to 8).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace {

constexpr int kEntities = 500;
constexpr int kVolumes = 200;
constexpr float kHalfWidth = 5.0f;
constexpr float kLength = 30.0f;

// The trivial per-frame work every entity does.
class Pulse : public eng::Component {
 protected:
  void Update() override {
    phase_ += eng::Engine::Current().time().deltaTime();
    if (phase_ > 1.0f) phase_ -= 1.0f;
  }

 private:
  float phase_ = 0.0f;
};

// Drifts across the field, bouncing off its edges, turning as it goes.
class Drift : public eng::Component {
 public:
  Drift(const glm::vec3& velocity, float spinDegrees) : velocity_(velocity), spin_(spinDegrees) {}

 protected:
  void Update() override {
    eng::Transform& t = transform();
    glm::vec3 p = t.position() + velocity_ * eng::Engine::Current().time().deltaTime();
    if (p.x < -kHalfWidth || p.x > kHalfWidth) velocity_.x = -velocity_.x;
    if (p.z < 0.0f || p.z > kLength) velocity_.z = -velocity_.z;
    t.SetPosition(glm::clamp(p, glm::vec3(-kHalfWidth, 0, 0), glm::vec3(kHalfWidth, 0, kLength)));
    if (spin_ != 0.0f) t.Rotate({0, spin_, 0});
  }

 private:
  glm::vec3 velocity_;
  float spin_;
};

class TouchCounter : public eng::Component {
 public:
  explicit TouchCounter(std::int64_t& reports) : reports_(&reports) {}

 protected:
  void OnTriggerEnter(eng::Collider&) override { ++*reports_; }
  void OnTriggerExit(eng::Collider&) override { ++*reports_; }

 private:
  std::int64_t* reports_;
};

// A chain of `depth` still parents, each a little turned and offset, as an enemy's swing holder and pivot are.
eng::Entity* ParentChain(eng::Scene& scene, int depth) {
  eng::Entity* parent = nullptr;
  for (int level = 0; level < depth; ++level) {
    parent = &scene.CreateEntity("holder", parent);
    parent->transform().SetLocalPosition({0.0f, 0.0f, 0.01f});
    parent->transform().SetLocalEulerAngles({0.0f, level % 2 == 0 ? 90.0f : -90.0f, 0.0f});
  }
  return parent;
}

void BuildField(eng::Scene& scene, eng::Random& random, std::int64_t& reports, int depth) {
  for (int i = 0; i < kEntities; ++i) {
    std::string name = "e";
    name += std::to_string(i);
    eng::Entity& e = scene.CreateEntity(std::move(name), i < kVolumes ? ParentChain(scene, depth) : nullptr);
    e.transform().SetPosition({random.Range(-kHalfWidth, kHalfWidth), 0, random.Range(0.0f, kLength)});
    e.AddComponent<Pulse>();
    if (i >= kVolumes) continue;
    if (i % 2 == 0) {
      e.AddComponent<eng::SphereCollider>(random.Range(0.2f, 0.5f));
    } else {
      e.AddComponent<eng::BoxCollider>(glm::vec3(random.Range(0.3f, 1.0f), 1.0f, random.Range(0.3f, 1.0f)));
    }
    e.AddComponent<TouchCounter>(reports);
    const glm::vec3 velocity(random.Range(-3.0f, 3.0f), 0, random.Range(-3.0f, 3.0f));
    e.AddComponent<Drift>(velocity, i % 4 == 1 ? random.Range(-3.0f, 3.0f) : 0.0f);
  }
}

void RunFrames(benchmark::State& state, bool withPhysics, eng::PairSearch search, int depth = 0) {
  std::int64_t reports = 0;
  eng::Random random(42);
  eng::Engine engine(42);
  if (withPhysics) engine.AddSystem(std::make_unique<eng::PhysicsWorld>(search));
  engine.scenes().Register("field", [&](eng::Scene& scene) { BuildField(scene, random, reports, depth); });
  engine.scenes().LoadScene("field");
  for (int i = 0; i < 60; ++i) engine.Tick();  // past the Starts and the first crowd of enters

  reports = 0;
  for (auto _ : state) engine.Tick();
  state.counters["reports/frame"] =
      benchmark::Counter(static_cast<double>(reports), benchmark::Counter::kAvgIterations);
  if (withPhysics) {
    state.counters["overlaps"] = static_cast<double>(engine.GetSystem<eng::PhysicsWorld>()->overlapCount());
  }
}

void BM_Frame(benchmark::State& state) { RunFrames(state, true, eng::PairSearch::SortAndSweep); }
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same frame with the game's parent depths; the argument is the depth.
void BM_FrameAtDepth(benchmark::State& state) {
  RunFrames(state, true, eng::PairSearch::SortAndSweep, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_FrameAtDepth)->Arg(3)->Arg(8)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same frame with every pair tested exactly, to show what the broadphase saves.
void BM_FrameAllPairs(benchmark::State& state) { RunFrames(state, true, eng::PairSearch::AllPairs); }
BENCHMARK(BM_FrameAllPairs)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The frame without a physics world: the share of the engine's own loop.
void BM_FrameNoPhysics(benchmark::State& state) { RunFrames(state, false, eng::PairSearch::SortAndSweep); }
BENCHMARK(BM_FrameNoPhysics)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
