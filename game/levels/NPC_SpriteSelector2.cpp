/*
 * Draws one ball sprite each time the component is enabled, from the range of the selected level,
 * and gives both heads, and on request both break balls, that same sprite.
 */
#include "game/levels/NPC_SpriteSelector2.h"

#include "game/levels/NPC_SpriteSelector.h"

namespace game {

const eng::ClassInfo& NPC_SpriteSelector2::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<NPC_SpriteSelector2>("NPC_SpriteSelector2", {});
  return info;
}

void NPC_SpriteSelector2::OnEnable() {
  const eng::SpriteRef ball =
      DrawBallSprite(allNPCSprites, BallSpriteRangeForLevel(SpriteSelectionLevel()), "NPC_SpriteSelector2");
  SetSprite(ballRend1, ball);
  SetSprite(ballRend2, ball);
  if (!setBreakObjectsSprite) return;
  SetSprite(breakBall1Rend, ball);
  SetSprite(breakBall2Rend, ball);
}

}  // namespace game
