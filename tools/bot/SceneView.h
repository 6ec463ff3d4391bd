#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/LifeToken.h"

namespace eng {
class Engine;
class Entity;
}  // namespace eng

namespace bot {

// What a player sees of the level scene in one frame, in playfield units relative to the camera's centre
// (x across, y up the screen): the player's flail, the enemies' pivots, chains and heads, the pickups that
// help and the hazards that hurt. Read from the live entities by their tags, as the contact rules tell them.
struct SceneView {
  // The 9:16 screen reaches this far from its centre.
  static constexpr float kScreenHalfWidth = 3.6f;
  static constexpr float kScreenHalfHeight = 7.0f;

  struct Enemy {
    const eng::Entity* id = nullptr;  // the enemy's root, stable while it is in play
    glm::vec2 pivot{0.0f};
    std::vector<glm::vec2> heads;
    std::vector<glm::vec2> chain;
    // Whether any of it shows on the screen.
    bool Shows() const;
  };
  // A pickup or hazard as the box of its contact volume on the playfield.
  struct Thing {
    const eng::Entity* id = nullptr;  // the thing's entity, stable while it is in play
    glm::vec2 at{0.0f};
    glm::vec2 halfSize{0.5f};
    // Seconds at most until a time bomb's blast, as its count shows; -1 for a thing that hurts on contact.
    float blastIn = -1.0f;
    // Health a touch takes: two for a black hole, which takes the whole flail when it has less than three left;
    // `kWholeFlail` for what ends the run whatever the health.
    int harm = 1;
    // Distance from `p` to the box's edge; 0 inside.
    float DistanceFrom(glm::vec2 p) const;
  };

  bool inPlay = false;     // the play panel is up and steering counts
  bool completed = false;  // the last finish line is crossed
  bool defeated = false;   // the revive offer or game over is up
  // Health no flail ever has: a harm of this much takes the whole of it.
  static constexpr int kWholeFlail = 100;

  // An endless run is lost as surely by letting too many enemies past as by losing the health.
  bool slipsCount = false;
  // In an endless run an enemy head that meets the ball costs health too (in a level the ball knocks it out),
  bool headsHurtTheBall = false;
  // and a bomb, a time bomb's blast or a black hole ends the run whatever the health.
  bool blastsEndTheRun = false;
  // The flail turns at its own steady pace whatever the finger does (in a level it whirls while steered), slowly
  // enough that where the ball is matters, not only its circle.
  bool steadySpin = false;
  // Enemies come in a set way ahead of the flail, so a flail high on the screen meets them with the least warning.
  bool spawnsAheadOfFlail = false;
  // A bonus flight has no enemies and nothing that hurts: its diamonds, among the helps, are all there is.
  bool flight = false;
  int lives = 0;
  float cameraZ = 0.0f;
  glm::vec2 pivot{0.0f};
  glm::vec2 ball{0.0f, -2.55f};
  float ballReach = 2.55f;   // distance of the ball from the pivot
  float ballRadius = 0.36f;  // of the ball's contact volume
  std::vector<Enemy> enemies;
  std::vector<Thing> hazards;
  std::vector<Thing> helps;

  // Whether an enemy shows on the screen.
  bool EnemyOnScreen() const;
  // Whether a pickup that helps shows on the screen.
  bool HelpOnScreen() const;
};

// Half the extent across and along the field of an entity's contact volume; 0 for one without.
glm::vec2 ContactHalfSize(const eng::Entity& entity);

// Reads SceneView from a level scene. The scene keeps its enemies and pickups in pools, so the tagged entities
// are listed when the tree changes and only their activity and places are read each frame.
class SceneReader {
 public:
  explicit SceneReader(eng::Engine& engine) : engine_(engine) {}
  SceneView Capture();

 private:
  enum class Part { Player, Ball, Head, Chain, Hazard, Bomb, BlackHole, TimeBomb, Help };
  struct Tagged {
    eng::Weak<eng::Entity> entity;
    Part part;
  };
  // Entities come and go in play (a weapon kind is built when every one of it is lent), so the list is made
  // again whenever the scene's tree changed shape since it was made.
  void ListTaggedEntities();

  eng::Engine& engine_;
  std::vector<Tagged> tagged_;
  eng::Weak<eng::Entity> camera_;
  std::uint64_t listedAtEpoch_ = 0;  // the tree's structure epoch when the list was made; 0 before
};

}  // namespace bot
