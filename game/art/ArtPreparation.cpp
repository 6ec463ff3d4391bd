/*
 * Turns a list of art sets into the steps that prepare them, each pairing a name with a readiness
 * check and a build function. Nothing is built here: the getters run only when a step's build
 * function is called. StepFor picks the step for one set, and PreparationFor applies it to the
 * list in order.
 */
#include "game/art/ArtPreparation.h"

#include <algorithm>

#include "game/art/BackgroundArt.h"
#include "game/art/BossArt.h"
#include "game/art/EffectArt.h"
#include "game/art/EnemyArt.h"
#include "game/art/GameMusic.h"
#include "game/art/GameSounds.h"
#include "game/art/MenuArt.h"
#include "game/art/ShopArt.h"
#include "game/art/PickupArt.h"
#include "game/art/PlayerArt.h"
#include "game/art/UiArt.h"

namespace game {
namespace {

// Takes plain function pointers; the lambdas passed below convert to them only because they
// capture nothing.
eng::PreparationStep Step(const char* name, bool (*isReady)(), void (*build)()) {
  return eng::PreparationStep{name, isReady, build};
}

// A new set needs a case here; the compiler points at this switch until it has one.
eng::PreparationStep StepFor(ArtSet set) {
  switch (set) {
    case ArtSet::Ui:
      return Step("UiArt", &IsUiArtReady, [] { GetUiArt(); });
    case ArtSet::Background:
      return Step("BackgroundArt", &IsBackgroundArtReady, [] { GetBackgroundArt(); });
    case ArtSet::Player:
      return Step("PlayerArt", &IsPlayerArtReady, [] { GetPlayerArt(); });
    case ArtSet::Enemy:
      return Step("EnemyArt", &IsEnemyArtReady, [] { GetEnemyArt(); });
    case ArtSet::Pickup:
      return Step("PickupArt", &IsPickupArtReady, [] { GetPickupArt(); });
    case ArtSet::Effect:
      return Step("EffectArt", &IsEffectArtReady, [] { GetEffectArt(); });
    case ArtSet::Sounds:
      return Step("GameSounds", &IsGameSoundsReady, [] { GetGameSounds(); });
    case ArtSet::MenuMusic:
      return Step("MenuMusic", &IsMenuMusicReady, [] { GetMenuMusic(); });
    case ArtSet::GameplayMusic:
      return Step("GameplayMusic", &IsGameplayMusicReady, [] { GetGameplayMusic(); });
    case ArtSet::Menu:
      return Step("MenuArt", &IsMenuArtReady, [] { GetMenuArt(); });
    case ArtSet::Shop:
      return Step("ShopArt", &IsShopArtReady, [] { GetShopArt(); });
    case ArtSet::Boss:
      return Step("BossArt", &IsBossArtReady, [] { GetBossArt(); });
  }
  // Reached only by a value that matches no case, such as an integer cast to ArtSet.
  return {};
}

}  // namespace

std::vector<eng::PreparationStep> PreparationFor(const std::vector<ArtSet>& sets) {
  std::vector<eng::PreparationStep> steps;
  std::vector<ArtSet> seen;
  for (ArtSet set : sets) {
    // A repeated set keeps its first place: Ui, Enemy, Ui gives UiArt, then EnemyArt. A linear
    // search will do, as there are only a dozen sets.
    if (std::find(seen.begin(), seen.end(), set) != seen.end()) continue;
    seen.push_back(set);
    steps.push_back(StepFor(set));
  }
  return steps;
}

}  // namespace game
