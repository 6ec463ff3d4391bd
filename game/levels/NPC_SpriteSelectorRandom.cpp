/*
 * Draws one sprite from the whole list on enabling and puts it on every listed renderer, and on
 * the break renderers when asked.
 */
#include "game/levels/NPC_SpriteSelectorRandom.h"

#include "engine/core/Engine.h"
#include "game/levels/NPC_SpriteSelector.h"

namespace game {

const eng::ClassInfo& NPC_SpriteSelectorRandom::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<NPC_SpriteSelectorRandom>("NPC_SpriteSelectorRandom", {});
  return info;
}

void NPC_SpriteSelectorRandom::OnEnable() {
  // An empty list leaves the renderers as they are; past this point there is at least one sprite
  // to index.
  if (allNPCSprites.empty()) return;
  const int index = eng::Engine::Current().effectsRandom().Range(0, static_cast<int>(allNPCSprites.size()));
  const eng::SpriteRef sprite = allNPCSprites[static_cast<std::size_t>(index)];
  for (const auto& renderer : allNPC_ObjsRend) SetSprite(renderer, sprite);
  if (!setBreakObjectsSprite) return;
  for (const auto& renderer : allNPC_BreakObjsRend) SetSprite(renderer, sprite);
}

}  // namespace game
