/*
 * Drives two rows of a skin browser, balls and chains, through one shared set of steps. BallRow
 * and ChainRow bundle a row's widgets, sprites, length and preference keys into a temporary Row,
 * on which the component's row methods run their step. InitializeShop loads the stored choices; an
 * arrow then moves the index on screen, and CheckAndSet redraws the row and stores the item if it
 * is unlocked. The ball choice is the same preference that ShopManagerDisc reads and writes.
 */
#include "game/menu/ShopManager.h"

#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"

namespace game {

// One browser row: its widgets, its item on screen, its length and its keys.
struct ShopManager::Row {
  const eng::Weak<eng::Image>& display;
  const std::vector<eng::SpriteRef>& sprites;
  const eng::Weak<eng::Entity>& dot;
  const eng::Weak<eng::Entity>& lockMessage;
  // Refers to the component's own index, so const methods can move it and the next Row built sees
  // the move.
  int& onScreen;
  int count;
  IntKey choiceKey;
  IntKey (*lockedKey)(int);

  bool OnScreenInRow() const { return onScreen >= 0 && onScreen < count; }

  void ShowItem() const {
    eng::Image* image = display.Get();
    if (!image) return;
    // A stored choice the scene has no picture for shows nothing rather than the wrong item.
    const bool drawn = onScreen >= 0 && static_cast<std::size_t>(onScreen) < sprites.size();
    if (drawn) image->sprite = sprites[static_cast<std::size_t>(onScreen)];
    image->SetEnabled(drawn);
  }

  void ShowLockMessage(bool shown) const {
    if (eng::Entity* message = lockMessage.Get()) message->SetActive(shown);
  }

  void PlaceDot() const {
    if (eng::Entity* marker = dot.Get()) marker->transform().SetLocalPosition({SelectionDotX(onScreen, count), 0, 0});
  }

  void ShowSelected() const {
    // The stored number is taken without a range check; ShowItem copes with one that has no
    // picture, SelectionDotX with one that has no place.
    onScreen = Prefs::Get(choiceKey);
    ShowItem();
    ShowLockMessage(false);
    PlaceDot();
  }

  // Past either end the row wraps; from an item outside the row, next goes to the first and previous to the last.
  void Next() const { onScreen = OnScreenInRow() && onScreen < count - 1 ? onScreen + 1 : 0; }
  // With ten balls, both 0 and an outside 12 lead to 9.
  void Previous() const { onScreen = OnScreenInRow() && onScreen > 0 ? onScreen - 1 : count - 1; }

  void CheckAndSet() const {
    ShowItem();
    PlaceDot();
    // The range test comes first so that no lock key is requested for an item outside the row. A
    // lock value of 0 means unlocked.
    const bool unlocked = OnScreenInRow() && Prefs::Get(lockedKey(onScreen)) == 0;
    if (unlocked) Prefs::Set(choiceKey, onScreen);
    ShowLockMessage(!unlocked);
  }
};

// The values are matched to Row's fields by position. The dot and the lock message have the same
// type, so swapping them would still compile.
ShopManager::Row ShopManager::BallRow() {
  return {spikeBallDisplay,    allSpikeBallSprites, selectionDotSpikeBall,           spikeBallLockMessage,
          currentBallOnScreen, kBallsInBrowser,     PrefKeys::kCurrentPlayerBallTex, &PrefKeys::BallLocked};
}

ShopManager::Row ShopManager::ChainRow() {
  return {chainDisplay,
          allChainSprites,
          selectionDotChain,
          chainLockMesssage,
          currentChainOnScreen,
          kChainsInBrowser,
          PrefKeys::kCurrentPlayerChainTex,
          &PrefKeys::ChainLocked};
}

const eng::ClassInfo& ShopManager::GetClassInfo() const {
  using S = ShopManager;
  static const eng::ClassInfo info = eng::ClassInfo::Make<S>(
      "ShopManager", {{"OnBallNextClick", &S::OnBallNextClick},
                      {"OnBallPreviousClick", &S::OnBallPreviousClick},
                      {"OnChainNextClick", &S::OnChainNextClick},
                      {"OnChainPreviousClick", &S::OnChainPreviousClick},
                      {"InitializeShop", &S::InitializeShop},
                      {"ShowSelectedBall", &S::ShowSelectedBall},
                      {"ShowSelectedChain", &S::ShowSelectedChain},
                      {"CheckAndSetSpikeBallProperties", &S::CheckAndSetSpikeBallProperties},
                      {"CheckAndSetChainProperties", &S::CheckAndSetChainProperties},
                      {"SetSpikeBallSelectionDotPosition", &S::SetSpikeBallSelectionDotPosition},
                      {"SetChainsSelectionDotPosition", &S::SetChainsSelectionDotPosition}});
  return info;
}

float ShopManager::SelectionDotX(int item, int count) {
  const int place = item >= 0 && item < count ? item : 0;
  // Subtracting half of count - 1 centres the row on 0: item 3 of 10 lies at 40 * (3 - 4.5) = -60.
  return kDotSpacing * (static_cast<float>(place) - 0.5f * static_cast<float>(count - 1));
}

// Each enabling returns to the stored choices, so a locked item left on screen is forgotten.
void ShopManager::OnEnable() { InitializeShop(); }

void ShopManager::InitializeShop() {
  ShowSelectedBall();
  ShowSelectedChain();
}

void ShopManager::ShowSelectedBall() { BallRow().ShowSelected(); }
void ShopManager::ShowSelectedChain() { ChainRow().ShowSelected(); }

void ShopManager::OnBallNextClick() {
  BallRow().Next();
  CheckAndSetSpikeBallProperties();
}

void ShopManager::OnBallPreviousClick() {
  BallRow().Previous();
  CheckAndSetSpikeBallProperties();
}

void ShopManager::OnChainNextClick() {
  ChainRow().Next();
  CheckAndSetChainProperties();
}

void ShopManager::OnChainPreviousClick() {
  ChainRow().Previous();
  CheckAndSetChainProperties();
}

void ShopManager::CheckAndSetSpikeBallProperties() { BallRow().CheckAndSet(); }
void ShopManager::CheckAndSetChainProperties() { ChainRow().CheckAndSet(); }
void ShopManager::SetSpikeBallSelectionDotPosition() { BallRow().PlaceDot(); }
void ShopManager::SetChainsSelectionDotPosition() { ChainRow().PlaceDot(); }

void ShopManager::ReportState(nlohmann::json& dump) const {
  // Only keys inside "shop" are set, because ShopManagerDisc adds its own keys to the same object.
  dump["shop"]["chain"] = Prefs::Get(PrefKeys::kCurrentPlayerChainTex);
  dump["shop"]["ballOnScreen"] = currentBallOnScreen;
}

}  // namespace game
