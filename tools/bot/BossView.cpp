/*
 * Turns the live boss scene into a flat BossView snapshot, one per Capture call. The first call
 * walks the engine's entities and keeps pointers to the tagged ones and the camera root; later
 * calls reuse that list, so a reader must not outlive the scene it first captured. Fight state
 * comes from the level manager, while positions come from the entities, shifted by the camera's z.
 */
#include "tools/bot/BossView.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/physics/SphereCollider.h"
#include "game/boss/Boss_AI_Levels.h"
#include "game/boss/Boss_Manager_Levels.h"
#include "game/boss/Game_Manager_BossLevel.h"
#include "game/boss/UserControl_BossLevel.h"

namespace bot {
namespace {

constexpr float kDefaultBallReach = 2.55f;

// The field lies in the world's x-z plane, so height is dropped: world z 12 with the camera at z
// 10 becomes y 2.
glm::vec2 OnField(const glm::vec3& world, float cameraZ) { return {world.x, world.z - cameraZ}; }

// The largest axis scale is used, so radius 0.5 under scale (1, 2, 1) gives 1.0.
float RadiusOf(const eng::Entity& entity) {
  const auto* sphere = entity.GetComponent<eng::SphereCollider>();
  if (!sphere) return 0.3f;
  const glm::vec3 scale = entity.transform().lossyScale();
  return sphere->radius * std::max({scale.x, scale.y, scale.z});
}

BossView::Part PartOf(const eng::Entity& entity, float cameraZ) {
  return {&entity, OnField(entity.transform().position(), cameraZ), RadiusOf(entity)};
}

// Each early return leaves the remaining fields at their defaults, so with no active boss
// `bossPlaced` and `bossDown` both stay false.
void ReadManager(BossView& view) {
  const game::Game_Manager_BossLevel* manager = game::Game_Manager_BossLevel::_Instance.get();
  if (!manager) return;
  using Flow = game::LevelFlowManager;
  const int panel = manager->currentPanel;
  view.defeated = panel == Flow::kRevivePanel || panel == Flow::kGameOverPanel;
  view.inPlay = panel == Flow::kGamePlayPanel && manager->isControlEnabled && !manager->isPaused &&
                !manager->waitForPlayerRaysEntry;
  // The score runs on across levels: 12 now with 9 from earlier levels makes 3 strikes.
  view.strikes = manager->currentScore - manager->scoreOfPreviousLevels;
  const game::Boss_Manager_Levels* bosses = manager->mBossManagerScript.Get();
  const eng::Entity* boss = bosses ? bosses->ActiveBoss() : nullptr;
  const game::Boss_AI_Levels* ai = boss ? boss->GetComponent<game::Boss_AI_Levels>() : nullptr;
  if (!ai) return;
  view.bossPlaced = true;
  view.bossHealth = ai->bossHealthPoints;
  view.bossDown = ai->bossHealthPoints <= 0 || !boss->activeInHierarchy();
}

}  // namespace

// A ball less than 1 unit from the pivot gives no usable circle, so the default reach stands in.
float BossView::BallReach() const {
  const float reach = glm::length(ball - pivot);
  return reach < 1.0f ? kDefaultBallReach : reach;
}

void BossSceneReader::ListTaggedEntities() {
  static const std::map<std::string, Kind> kKinds = {
      {"Player", Kind::Player},      {"player_ball", Kind::Ball},   {"bossBody", Kind::Body},
      {"bossArm", Kind::Mace},       {"boss_Arm1", Kind::WeakSpot}, {"boss_Arm2", Kind::WeakSpot},
      {"boss_Arm3", Kind::WeakSpot}, {"boss_Arm4", Kind::WeakSpot},
  };
  engine_.ForEachEntity([&](eng::Entity& e) {
    if (e.name() == "cameraRoot") camera_ = &e;
    const auto it = kKinds.find(e.tag());
    if (it != kKinds.end()) tagged_.push_back({&e, it->second});
  });
  listed_ = true;
}

BossView BossSceneReader::Capture() {
  if (!listed_) ListTaggedEntities();
  BossView view;
  ReadManager(view);
  // Must be set before any PartOf call, which measures against it.
  view.cameraZ = camera_ ? camera_->transform().position().z : 0.0f;
  bool ballSeen = false;
  for (const Tagged& t : tagged_) {
    // Listed entities can be switched off later, so activity is checked on each capture.
    if (!t.entity->activeInHierarchy()) continue;
    const BossView::Part part = PartOf(*t.entity, view.cameraZ);
    switch (t.kind) {
      case Kind::Player:
        view.pivot = part.at;
        if (const auto* control = t.entity->GetComponent<game::UserControl_BossLevel>()) view.lives = control->lives;
        break;
      case Kind::Ball:
        view.ball = part.at;
        view.ballRadius = part.radius;
        ballSeen = true;
        break;
      case Kind::Body:
        view.body = part;
        break;
      case Kind::Mace:
        view.maces.push_back(part);
        break;
      case Kind::WeakSpot:
        view.weakSpots.push_back(part);
        break;
    }
  }
  // Done after the loop because the ball may be listed before the pivot it is placed from.
  if (!ballSeen) view.ball = view.pivot + glm::vec2(0.0f, kDefaultBallReach);
  engine_.ForEachEntity([&](eng::Entity& e) {
    if (e.tag() == "enemyflail_boss" && e.activeInHierarchy()) view.thrownFlails.push_back(PartOf(e, view.cameraZ));
  });
  return view;
}

}  // namespace bot
