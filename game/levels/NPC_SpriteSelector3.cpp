/*
 * Draws a single ball sprite on enabling, from the range of the selected level, and shares it
 * among the three heads so that they match, and among the three break balls when
 * setBreakObjectsSprite is set.
 */
#include "game/levels/NPC_SpriteSelector3.h"

#include "game/levels/NPC_SpriteSelector.h"

namespace game {

const eng::ClassInfo& NPC_SpriteSelector3::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<NPC_SpriteSelector3>("NPC_SpriteSelector3", {});
  return info;
}

void NPC_SpriteSelector3::OnEnable() {
  const eng::SpriteRef ball =
      DrawBallSprite(allNPCSprites, BallSpriteRangeForLevel(SpriteSelectionLevel()), "NPC_SpriteSelector3");
  SetSprite(ballRend1, ball);
  SetSprite(ballRend2, ball);
  SetSprite(ballRend3, ball);
  if (!setBreakObjectsSprite) return;
  SetSprite(breakBall1Rend, ball);
  SetSprite(breakBall2Rend, ball);
  SetSprite(breakBall3Rend, ball);
}

}  // namespace game
