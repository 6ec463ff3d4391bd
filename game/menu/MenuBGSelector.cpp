/*
 * Carries a background choice from the loading screen to the next menu through two preferences, an
 * index and a one-shot flag. Awake settles currentBG and has to come first. ChooseRandomBG, called
 * from Start, draws nothing at random itself and only turns that index into one active entity.
 */
#include "game/menu/MenuBGSelector.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"

namespace game {

const eng::ClassInfo& MenuBGSelector::GetClassInfo() const {
  using M = MenuBGSelector;
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<M>("MenuBGSelector", {{"ChooseRandomBG", &M::ChooseRandomBG}});
  return info;
}

void MenuBGSelector::Awake() {
  if (isLoadingScreen) {
    currentBG = RandomIndex();
    Prefs::Set(PrefKeys::kCurrentBg, currentBG);
    Prefs::Set(PrefKeys::kComingFromLoading, 1);
    return;
  }
  if (Prefs::Get(PrefKeys::kComingFromLoading) == 1) {
    // Clearing the flag uses up the handover, so a later visit to the menu without a loading
    // screen draws a new index.
    Prefs::Set(PrefKeys::kComingFromLoading, 0);
    currentBG = Prefs::Get(PrefKeys::kCurrentBg);
  } else {
    currentBG = RandomIndex();
  }
}

int MenuBGSelector::RandomIndex() const {
  if (allBgs.empty()) return 0;
  return eng::Engine::Current().random().Range(0, static_cast<int>(allBgs.size()));
}

void MenuBGSelector::ChooseRandomBG() {
  for (const eng::Weak<eng::Entity>& bg : allBgs) {
    if (eng::Entity* e = bg.Get()) e->SetActive(false);
  }
  if (currentBG < 0 || currentBG >= static_cast<int>(allBgs.size())) {
    // A damaged "current_bg" would leave the screen bare; the first background stands in.
    eng::Log::Diagnostic("MenuBGSelector: background " + std::to_string(currentBG) +
                         " does not exist; showing the first");
    currentBG = 0;
  }
  // An empty list gets past the reset above with index 0, which it does not have.
  if (allBgs.empty()) return;
  if (eng::Entity* e = allBgs[static_cast<std::size_t>(currentBG)].Get()) e->SetActive(true);
}

}  // namespace game
