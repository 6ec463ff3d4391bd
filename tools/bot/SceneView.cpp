#include "tools/bot/SceneView.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "game/bonus/GameManager_BonusLevel.h"
#include "game/endless/GamePlayManager.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/pickups/TimeBomb.h"
#include "game/play/FlailControl.h"

namespace bot {
namespace {

constexpr float kPickupRadius = 0.5f;
// A time bomb without a volume of its own is taken to hurt from a little farther than a pickup touches.
constexpr float kTimeBombBlast = 1.2f;
constexpr float kDefaultBallReach = 2.55f;
constexpr float kLinkLength = 0.2f;
constexpr float kLinkPitch = 0.26f;
constexpr int kBlackHoleHarm = 2;

glm::vec2 OnField(const glm::vec3& world, float cameraZ) { return {world.x, world.z - cameraZ}; }

// Where an entity's contact volume is: a weapon's head may carry its volume well past its own place.
glm::vec3 VolumeCentre(const eng::Entity& entity) {
  if (const auto* volume = entity.GetComponent<eng::Collider>())
    return entity.transform().TransformPoint(volume->center);
  return entity.transform().position();
}

// Half the extent across and along the field of an entity's contact volume.
glm::vec2 HalfSizeOf(const eng::Entity& entity, float fallback) {
  const glm::vec3 scale = entity.transform().lossyScale();
  if (const auto* box = entity.GetComponent<eng::BoxCollider>())
    return 0.5f * glm::vec2(box->size.x * scale.x, box->size.z * scale.z);
  if (const auto* sphere = entity.GetComponent<eng::SphereCollider>()) {
    return glm::vec2(sphere->radius * std::max({scale.x, scale.y, scale.z}));
  }
  return glm::vec2(fallback);
}

// A chain's volume sits on its first link and reaches out along the others: it is read as the links' centres, a
// pitch apart, the end ones half a link inside the volume's ends. Any other volume, a rod's, is read as one point
// at its middle.
void AddChainPoints(const eng::Entity& entity, float cameraZ, std::vector<glm::vec2>& points) {
  const auto* box = entity.GetComponent<eng::BoxCollider>();
  if (!box || box->center == glm::vec3(0.0f)) {
    points.push_back(OnField(VolumeCentre(entity), cameraZ));
    return;
  }
  const float span = std::max(0.0f, box->size.z - kLinkLength);
  const int gaps = static_cast<int>(std::lround(span / kLinkPitch));
  for (int i = 0; i <= gaps; ++i) {
    const float along = gaps == 0 ? 0.0f : span * (static_cast<float>(i) / static_cast<float>(gaps) - 0.5f);
    points.push_back(OnField(entity.transform().TransformPoint(box->center + glm::vec3(0.0f, 0.0f, along)), cameraZ));
  }
}

// The count on a time bomb steps down once a second and the bomb blasts when it runs out.
float BlastIn(const eng::Entity& entity) {
  const auto* bomb = entity.GetComponent<game::TimeBomb>();
  return bomb ? static_cast<float>(bomb->counter) : 0.0f;
}

// Both modes number their revive offer and game over panels, each its own way.
template <class Manager>
bool Defeated(const Manager& manager) {
  return manager.currentPanel == Manager::kRevivePanel || manager.currentPanel == Manager::kGameOverPanel;
}

// The level scene's and the bonus flight's managers share the level flow: play, then the exit carry after the end.
void ReadLevelManager(const game::LevelFlowManager& manager, SceneView& view) {
  view.completed = manager.waitForPlayerRaysEntry;
  view.defeated = Defeated(manager);
  view.inPlay = manager.InPlay() && manager.isControlEnabled && !manager.isPaused && !view.completed;
}

// An endless run has no end to reach: only its defeat.
void ReadEndlessManager(const game::GamePlayManager& manager, SceneView& view) {
  view.defeated = Defeated(manager);
  view.inPlay = manager.InPlay() && !manager.isPaused;
  view.slipsCount = true;
  view.headsHurtTheBall = true;
  view.blastsEndTheRun = true;
  view.steadySpin = true;
  view.spawnsAheadOfFlail = true;
}

void ReadManager(SceneView& view) {
  if (const auto* levels = game::GamePlayManager_Levels::_Instance.get()) ReadLevelManager(*levels, view);
  if (const auto* endless = game::GamePlayManager::_Instance.get()) ReadEndlessManager(*endless, view);
  if (const auto* bonus = game::GameManager_BonusLevel::_Instance.get()) {
    ReadLevelManager(*bonus, view);
    view.flight = true;
  }
}

}  // namespace

glm::vec2 ContactHalfSize(const eng::Entity& entity) { return HalfSizeOf(entity, 0.0f); }

float SceneView::Thing::DistanceFrom(glm::vec2 p) const {
  return glm::length(glm::max(glm::abs(p - at) - halfSize, glm::vec2(0.0f)));
}

bool SceneView::Enemy::Shows() const {
  const auto onScreen = [](const glm::vec2& p) {
    return std::abs(p.x) <= kScreenHalfWidth && std::abs(p.y) <= kScreenHalfHeight;
  };
  return onScreen(pivot) || std::ranges::any_of(heads, onScreen) || std::ranges::any_of(chain, onScreen);
}

bool SceneView::EnemyOnScreen() const {
  return std::ranges::any_of(enemies, [](const Enemy& enemy) { return enemy.Shows(); });
}

bool SceneView::HelpOnScreen() const {
  return std::ranges::any_of(helps, [](const Thing& help) {
    return std::abs(help.at.x) - help.halfSize.x <= kScreenHalfWidth &&
           std::abs(help.at.y) - help.halfSize.y <= kScreenHalfHeight;
  });
}

void SceneReader::ListTaggedEntities() {
  static const std::map<std::string, Part> kParts = {
      {"Player", Part::Player},       {"player_ball", Part::Ball},      {"npc_ball", Part::Head},
      {"npc_chain", Part::Chain},     {"minus_power", Part::Hazard},    {"pick_bomb", Part::Bomb},
      {"blackHole", Part::BlackHole}, {"timeBomb", Part::TimeBomb},     {"plus_power", Part::Help},
      {"pick_power", Part::Help},     {"pick_waveBooster", Part::Help}, {"pick_diamond", Part::Help},
  };
  tagged_.clear();
  engine_.ForEachEntity([&](eng::Entity& e) {
    if (e.name() == "cameraRoot") camera_ = e;
    const auto it = kParts.find(e.tag());
    if (it != kParts.end()) tagged_.push_back({&e, it->second});
  });
  listedAtEpoch_ = eng::Entity::structureEpoch();
}

SceneView SceneReader::Capture() {
  if (listedAtEpoch_ != eng::Entity::structureEpoch()) ListTaggedEntities();
  SceneView view;
  ReadManager(view);
  const eng::Entity* camera = camera_.Get();
  view.cameraZ = camera ? camera->transform().position().z : 0.0f;
  std::unordered_map<const eng::Entity*, std::size_t> enemyIndex;
  const auto enemyOf = [&](eng::Entity& part) -> SceneView::Enemy& {
    eng::Entity& root = *part.root();
    auto [it, added] = enemyIndex.try_emplace(&root, view.enemies.size());
    if (added) {
      SceneView::Enemy enemy;
      enemy.id = &root;
      enemy.pivot = OnField(root.transform().position(), view.cameraZ);
      view.enemies.push_back(enemy);
    }
    return view.enemies[it->second];
  };
  const auto blastHarm = [&view](int levelHarm) { return view.blastsEndTheRun ? SceneView::kWholeFlail : levelHarm; };
  std::optional<glm::vec2> ball;
  for (const Tagged& tagged : tagged_) {
    eng::Entity* entity = tagged.entity.Get();
    if (!entity || !entity->activeInHierarchy()) continue;
    const glm::vec2 at =
        OnField(tagged.part == Part::Player ? entity->transform().position() : VolumeCentre(*entity), view.cameraZ);
    switch (tagged.part) {
      case Part::Player:
        view.pivot = at;
        if (const auto* control = entity->GetComponent<game::FlailControl>()) view.lives = control->lives;
        break;
      case Part::Ball:
        ball = at;
        view.ballRadius = HalfSizeOf(*entity, view.ballRadius).x;
        break;
      case Part::Head:
        enemyOf(*entity).heads.push_back(at);
        break;
      case Part::Chain:
        AddChainPoints(*entity, view.cameraZ, enemyOf(*entity).chain);
        break;
      case Part::Hazard:
        view.hazards.push_back({entity, at, HalfSizeOf(*entity, kPickupRadius)});
        break;
      case Part::Bomb:
        view.hazards.push_back({entity, at, HalfSizeOf(*entity, kPickupRadius), -1.0f, blastHarm(1)});
        break;
      case Part::BlackHole:
        view.hazards.push_back({entity, at, HalfSizeOf(*entity, kPickupRadius), -1.0f, blastHarm(kBlackHoleHarm)});
        break;
      case Part::TimeBomb:
        // The bomb's own volume is the reach of its blast.
        view.hazards.push_back({entity, at, HalfSizeOf(*entity, kTimeBombBlast), BlastIn(*entity), blastHarm(1)});
        break;
      case Part::Help:
        view.helps.push_back({entity, at, HalfSizeOf(*entity, kPickupRadius)});
        break;
    }
  }
  view.ball = ball.value_or(view.pivot + glm::vec2(0.0f, -kDefaultBallReach));
  view.ballReach = ball ? glm::length(*ball - view.pivot) : kDefaultBallReach;
  if (view.ballReach < 1.0f) view.ballReach = kDefaultBallReach;
  return view;
}

}  // namespace bot
