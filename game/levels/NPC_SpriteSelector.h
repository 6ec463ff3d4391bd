#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"
#include "engine/render/Sprite.h"

namespace eng {
class SpriteRenderer;
}

namespace game {

// Ball sprite indices [first, end) an enemy weapon draws from in a level.
struct BallSpriteRange {
  int first = 0;
  int end = 12;
};

// Levels 1..20 cycle through five pairs of colour schemes; from level 21 on (and without a level) all twelve.
BallSpriteRange BallSpriteRangeForLevel(int level);
// The level being played, as the enemy sprites see it: the one selected to play.
int SpriteSelectionLevel();
// A sprite drawn from `range` of `sprites`; nullptr (with a diagnostic naming `owner`) when the list is too
// short for the draw. Looks only: drawn from the effects stream.
eng::SpriteRef DrawBallSprite(const std::vector<eng::SpriteRef>& sprites, const BallSpriteRange& range,
                              const char* owner);
// Puts `sprite` on the renderer when both exist.
void SetSprite(const eng::Weak<eng::SpriteRenderer>& renderer, const eng::SpriteRef& sprite);

// Dresses a one-headed weapon when it is shown: a ball sprite by level and a chain sprite for every link.
class NPC_SpriteSelector : public eng::Component {  // NOLINT(readability-identifier-naming): the game's name
 public:
  eng::Weak<eng::SpriteRenderer> ballRend;
  std::vector<eng::SpriteRef> allNPCSprites;  // ball sprites; the level ranges need at least 12
  std::vector<eng::SpriteRef> allChainSprites;
  std::vector<eng::Weak<eng::SpriteRenderer>> allChainPiecesRend;
  bool setBreakObjectsSprite = false;
  eng::Weak<eng::SpriteRenderer> breakBallRend;
  std::vector<eng::Weak<eng::SpriteRenderer>> allBreakChainPiecesRend;

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void OnEnable() override;
};

}  // namespace game
