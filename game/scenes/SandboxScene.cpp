/*
 * Builds a small test scene in which a ball on a pivot can meet twelve tagged targets. The
 * director is created first because the ball's hit counter keeps a pointer to it and each target
 * is added to its list.
 */
#include "game/scenes/SandboxScene.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/sandbox/SandboxDirector.h"
#include "game/sandbox/SandboxDrifter.h"
#include "game/sandbox/SandboxHitCounter.h"
#include "game/sandbox/SandboxSpinner.h"

namespace game {
namespace {

constexpr int kTargetCount = 12;
constexpr float kChainLength = 2.5f;

}  // namespace

void BuildSandboxScene(eng::Scene& scene) {
  eng::Entity& director = scene.CreateEntity("director");
  auto& directorComponent = director.AddComponent<SandboxDirector>();

  eng::Entity& pivot = scene.CreateEntity("pivot");
  pivot.SetTag("Player");
  pivot.AddComponent<SandboxSpinner>();
  eng::Entity& ball = scene.CreateEntity("ball", &pivot);
  ball.SetTag("player_ball");
  // The ball is a child of the pivot, 2.5 units out along its local z, so turning the pivot about
  // y carries it round a circle of that radius.
  ball.transform().SetLocalPosition({0.0f, 0.0f, kChainLength});
  ball.AddComponent<eng::SphereCollider>().radius = 0.4f;
  ball.AddComponent<SandboxHitCounter>().director = &directorComponent;

  for (int i = 0; i < kTargetCount; ++i) {
    eng::Entity& target = scene.CreateEntity("target");
    target.SetTag("sandbox_target");
    target.AddComponent<eng::BoxCollider>().size = {0.6f, 0.6f, 0.6f};
    target.AddComponent<SandboxDrifter>();
    directorComponent.targets.Add(target);
  }
}

}  // namespace game
