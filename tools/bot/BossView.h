#pragma once

#include <glm/vec2.hpp>
#include <vector>

namespace eng {
class Engine;
class Entity;
}  // namespace eng

namespace bot {

// What a player sees of the boss scene in one frame, in playfield units relative to the camera's centre (x
// across, y up the screen): the player's pivot and ball, the boss's body, the ends of its arms that hurt (maces)
// or wound it (weak spots), the flails it throws, and its health. Read from the live entities by their tags.
struct BossView {
  // A round contact volume on the playfield.
  struct Part {
    const eng::Entity* id = nullptr;  // stable while the part is in play
    glm::vec2 at{0.0f};
    float radius = 0.3f;
  };

  bool inPlay = false;      // the play panel is up and steering counts
  bool bossPlaced = false;  // the fight has begun: the level's boss is on the field
  bool bossDown = false;    // the boss is killed
  bool defeated = false;    // the revive offer or game over is up
  int lives = 0;
  int bossHealth = 0;
  int strikes = 0;  // registered strikes on the boss, as the score counts them
  float cameraZ = 0.0f;
  glm::vec2 pivot{0.0f};
  glm::vec2 ball{0.0f};
  float ballRadius = 0.3f;
  Part body;
  std::vector<Part> maces;
  std::vector<Part> weakSpots;
  std::vector<Part> thrownFlails;

  float BallReach() const;
};

// Reads BossView from a boss scene. Everything but the thrown flails is built with the scene, so those tagged
// entities are listed once; the thrown flails come and go, and are looked for each frame.
class BossSceneReader {
 public:
  explicit BossSceneReader(eng::Engine& engine) : engine_(engine) {}
  BossView Capture();

 private:
  enum class Kind { Player, Ball, Body, Mace, WeakSpot };
  struct Tagged {
    eng::Entity* entity;
    Kind kind;
  };
  void ListTaggedEntities();

  eng::Engine& engine_;
  std::vector<Tagged> tagged_;
  eng::Entity* camera_ = nullptr;
  bool listed_ = false;
};

}  // namespace bot
