/*
 * Picks one ball sprite for the selected level whenever the component is enabled and hands it to
 * all four heads; the four break balls get the same sprite, but only when setBreakObjectsSprite is
 * set, so pieces match heads.
 */
#include "game/levels/NPC_SpriteSelector4.h"

#include "game/levels/NPC_SpriteSelector.h"

namespace game {

const eng::ClassInfo& NPC_SpriteSelector4::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<NPC_SpriteSelector4>("NPC_SpriteSelector4", {});
  return info;
}

void NPC_SpriteSelector4::OnEnable() {
  const eng::SpriteRef ball =
      DrawBallSprite(allNPCSprites, BallSpriteRangeForLevel(SpriteSelectionLevel()), "NPC_SpriteSelector4");
  SetSprite(ballRend1, ball);
  SetSprite(ballRend2, ball);
  SetSprite(ballRend3, ball);
  SetSprite(ballRend4, ball);
  if (!setBreakObjectsSprite) return;
  SetSprite(breakBall1Rend, ball);
  SetSprite(breakBall2Rend, ball);
  SetSprite(breakBall3Rend, ball);
  SetSprite(breakBall4Rend, ball);
}

}  // namespace game
