/*
 * Shared base for the physics tests: an engine with a physics world, helpers that create entities
 * with trigger volumes, and a log of what those triggers report. A test makes its entities, steps
 * the engine and compares Drain with the lines it expects. Since Drain empties the log, each
 * comparison covers only the steps since the one before.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineFixture.h"

namespace physics_test {

// Writes "<entity> enter <other entity>" / "<entity> exit <other entity>" to a shared log,
// then runs the optional hook.
class TriggerLog : public eng::Component {
 public:
  explicit TriggerLog(std::vector<std::string>& log) : log_(&log) {}
  std::function<void(eng::Collider&)> onEnter;
  std::function<void(eng::Collider&)> onExit;

 protected:
  void OnTriggerEnter(eng::Collider& other) override {
    // Logged before the hook runs, so anything the hook itself adds to the log comes after this
    // line.
    log_->push_back(entity().name() + " enter " + other.entity().name());
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit(eng::Collider& other) override {
    log_->push_back(entity().name() + " exit " + other.entity().name());
    if (onExit) onExit(other);
  }

 private:
  std::vector<std::string>* log_;
};

// An engine with a PhysicsWorld and one empty scene.
class PhysicsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    // Must come first, because the next line already uses the engine.
    EngineTest::SetUp();
    // The engine takes ownership of the world; the fixture keeps only a plain pointer to the
    // object inside it.
    world = &engine->AddSystem(std::make_unique<eng::PhysicsWorld>());
  }

  eng::Entity& Make(const std::string& name, const glm::vec3& position, eng::Entity* parent = nullptr) {
    eng::Entity& e = scene().CreateEntity(name, parent);
    // Set after parenting and as a world position, so a child lands at the given point wherever
    // its parent is.
    e.transform().SetPosition(position);
    return e;
  }
  // A logged entity carrying a sphere trigger.
  eng::Entity& Ball(const std::string& name, const glm::vec3& position, float radius = 0.5f,
                    eng::Entity* parent = nullptr) {
    eng::Entity& e = Make(name, position, parent);
    e.AddComponent<eng::SphereCollider>(radius);
    e.AddComponent<TriggerLog>(log);
    return e;
  }
  eng::Entity& Crate(const std::string& name, const glm::vec3& position, const glm::vec3& size = glm::vec3(1.0f)) {
    eng::Entity& e = Make(name, position);
    e.AddComponent<eng::BoxCollider>(size);
    e.AddComponent<TriggerLog>(log);
    return e;
  }
  // The log since the last call.
  std::vector<std::string> Drain() { return std::exchange(log, {}); }

  eng::PhysicsWorld* world = nullptr;
  // Shared by the loggers that Ball and Crate add, so its order is the order of callbacks across
  // all of them.
  std::vector<std::string> log;
};

}  // namespace physics_test
