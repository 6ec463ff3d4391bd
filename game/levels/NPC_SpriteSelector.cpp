/*
 * Gives an enemy a random ball and chain look each time it is enabled. In level mode the level
 * narrows the ball choice to a pair of sprites; otherwise the full range is open. Each sprite is
 * drawn once and then shared by the whole weapon and, if asked for, its break pieces.
 */
#include "game/levels/NPC_SpriteSelector.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/menu/Manager_Menu.h"

namespace game {
namespace {

constexpr int kCycledLevels = 20;
constexpr int kPairsInCycle = 5;
constexpr BallSpriteRange kAllSchemes{0, 12};

}  // namespace

// The end of a range is exclusive, and the five pairs repeat over levels 1..20. Level 7 gives pair
// 6 % 5 = 1, so sprites 2 and 3; level 21 gets the full range.
BallSpriteRange BallSpriteRangeForLevel(int level) {
  if (level < 1 || level > kCycledLevels) return kAllSchemes;
  const int pair = (level - 1) % kPairsInCycle;
  return {2 * pair, 2 * pair + 2};
}

int SpriteSelectionLevel() { return Manager_Menu::_levelSelectedToPlay.get(); }

eng::SpriteRef DrawBallSprite(const std::vector<eng::SpriteRef>& sprites, const BallSpriteRange& range,
                              const char* owner) {
  const int index = eng::Engine::Current().effectsRandom().Range(range.first, range.end);
  // The range does not depend on the list's length, so a short list can miss the drawn index.
  if (index < 0 || static_cast<std::size_t>(index) >= sprites.size()) {
    eng::Log::Diagnostic(std::string(owner) + ": no ball sprite " + std::to_string(index) + " (it holds " +
                         std::to_string(sprites.size()) + ")");
    return nullptr;
  }
  return sprites[static_cast<std::size_t>(index)];
}

void SetSprite(const eng::Weak<eng::SpriteRenderer>& renderer, const eng::SpriteRef& sprite) {
  eng::SpriteRenderer* target = renderer.Get();
  // A null sprite leaves the renderer's present one in place.
  if (target && sprite) target->sprite = sprite;
}

const eng::ClassInfo& NPC_SpriteSelector::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<NPC_SpriteSelector>("NPC_SpriteSelector", {});
  return info;
}

void NPC_SpriteSelector::OnEnable() {
  const BallSpriteRange range =
      Manager_Menu::_IsLevelModeSelected.get() ? BallSpriteRangeForLevel(SpriteSelectionLevel()) : kAllSchemes;
  const eng::SpriteRef ball = DrawBallSprite(allNPCSprites, range, "NPC_SpriteSelector");
  SetSprite(ballRend, ball);

  eng::SpriteRef chain;
  if (!allChainSprites.empty()) {
    const int index = eng::Engine::Current().effectsRandom().Range(0, static_cast<int>(allChainSprites.size()));
    chain = allChainSprites[static_cast<std::size_t>(index)];
  }
  for (const auto& piece : allChainPiecesRend) SetSprite(piece, chain);

  if (!setBreakObjectsSprite) return;
  // Reuses the sprites drawn above, so the broken pieces match the weapon.
  SetSprite(breakBallRend, ball);
  for (const auto& piece : allBreakChainPiecesRend) SetSprite(piece, chain);
}

}  // namespace game
