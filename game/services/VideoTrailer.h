#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// The short trailer our local video networks play: a little playfield drawn by the game where the player's
// flail swings round its grip and cuts down the enemies falling toward it, under the name of each of the
// game's modes in turn.
class VideoTrailer : public eng::Component {
 public:
  static constexpr float kSwingSeconds = 1.6f;  // one turn of the flail
  static constexpr float kModeSeconds = 2.5f;   // each mode's name shows this long
  static constexpr float kSwingRadius = 170.0f;
  static inline const std::vector<std::string> kModes = {"60 LEVELS", "ENDLESS MODE", "SKINS TO WIN"};

  eng::Weak<eng::Image> ball;
  std::vector<eng::Weak<eng::Image>> links;
  std::vector<eng::Weak<eng::Image>> enemies;
  eng::Weak<eng::Text> modeText;
  glm::vec2 grip{0.0f};       // the grip's place in the trailer's rect (from its centre)
  float fallHeight = 400.0f;  // enemies fall from this far above the grip to as far below

  const eng::ClassInfo& GetClassInfo() const override;

  // Restarts the trailer from its first frame.
  void Restart();
  // The trailer at `seconds` from its start.
  void ShowAt(float seconds);

 protected:
  void OnEnable() override { Restart(); }
  void Update() override;

 private:
  float elapsed = 0.0f;
};

}  // namespace game
