#pragma once

#include <vector>

#include "engine/app/StateReporter.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/LifeToken.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace game {

// The ball and chain browser of the skin shop: previous and next arrows step through ten balls and eight chains
// (wrapping at either end), a dot along each row marks the item on screen, and an unlocked item on screen
// becomes the stored choice. A locked one shows its lock message and leaves the choice as it was.
// The two rows behave alike; each operation below is the shared row step applied to one of them.
class ShopManager : public eng::Component, public eng::StateReporter {
 public:
  static constexpr int kBallsInBrowser = 10;
  static constexpr int kChainsInBrowser = 8;
  // Dots sit this far apart along their row, centred on it (balls −180 .. 180, chains −140 .. 140).
  static constexpr float kDotSpacing = 40.0f;

  // --- Scene references.
  eng::Weak<eng::Image> spikeBallDisplay;
  eng::Weak<eng::Image> chainDisplay;
  // Index = ball or chain number; a list may hold more items than the browser steps through.
  std::vector<eng::SpriteRef> allSpikeBallSprites;
  std::vector<eng::SpriteRef> allChainSprites;
  eng::Weak<eng::Entity> selectionDotSpikeBall;
  eng::Weak<eng::Entity> selectionDotChain;
  eng::Weak<eng::Entity> spikeBallLockMessage;
  eng::Weak<eng::Entity> chainLockMesssage;  // NOLINT(readability-identifier-naming): the game's name

  // --- The items on screen.
  int currentBallOnScreen = 0;
  int currentChainOnScreen = 0;

  const eng::ClassInfo& GetClassInfo() const override;
  void ReportState(nlohmann::json& dump) const override;

  // --- Button bindings.
  void OnBallNextClick();
  void OnBallPreviousClick();
  void OnChainNextClick();
  void OnChainPreviousClick();

  void InitializeShop();
  void ShowSelectedBall();
  void ShowSelectedChain();
  void CheckAndSetSpikeBallProperties();
  void CheckAndSetChainProperties();
  void SetSpikeBallSelectionDotPosition();
  void SetChainsSelectionDotPosition();

  // The local x of a row's dot for `item` of `count`; an item outside the row takes item 0's place.
  static float SelectionDotX(int item, int count);

 protected:
  void OnEnable() override;

 private:
  struct Row;
  Row BallRow();
  Row ChainRow();
};

}  // namespace game
