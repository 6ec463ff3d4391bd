#pragma once

#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/app/StateReporter.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/LifeToken.h"
#include "engine/core/Statics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/foundation/PrefKeys.h"

namespace game {

// The disc grid of the skin shop: sixteen ball buttons in four rows of four, a lock cover over every locked
// ball, a frame round the chosen one and the video buttons that unlock balls 3, 4, 8 and 9. Choosing a ball
// stores it for the play scenes; a video watched to the end unlocks the ball its button named.
class ShopManagerDisc : public eng::Component, public eng::StateReporter {
 public:
  static constexpr int kDiscCount = PrefKeys::kBallSkinCount;
  static constexpr int kColumns = 4;
  // The grid in anchored interface positions: ball 0 top left, ball 15 bottom right.
  static constexpr glm::vec2 kFirstDiscPosition{-375.0f, 450.0f};
  static constexpr glm::vec2 kDiscSpacing{250.0f, -300.0f};
  // Turn of the chosen ball's button, degrees per second about its depth axis.
  static constexpr float kSpinSpeed = -100.0f;
  // The balls a rewarded video unlocks; their video buttons pass the ball's number counted from 1.
  static constexpr std::array<int, 4> kVideoDiscs{3, 4, 8, 9};

  // The live disc shop.
  static eng::Instance<ShopManagerDisc> Instance;  // NOLINT(readability-identifier-naming): the game's name

  // --- Scene references.
  std::array<eng::Weak<eng::Button>, kDiscCount> allDiscButtons;
  // Cover i belongs to ball i.
  std::vector<eng::Weak<eng::Entity>> allLockObjs;
  eng::Weak<eng::UiRect> selectorImage;
  glm::vec2 selectorPosition{0.0f};
  eng::Weak<eng::Text> diamondTextField;
  eng::Weak<eng::Text> videoStatusTextField;

  const eng::ClassInfo& GetClassInfo() const override;
  void ReportState(nlohmann::json& dump) const override;

  // --- Button bindings: ball buttons pass 0..15, video buttons the ball's number counted from 1.
  void SelectDisc(int discNumber);
  void ShowRewardedAD(int dtul);  // NOLINT(readability-identifier-naming): the game's name

  // The reward routing's answer for a video this shop started.
  void UnlockDiskOnSuccessfulVideo(const std::string& curStatus);

  void ShowTotalDiamonds();
  void EnableUnlockedDiscs();
  void SetSelecctorImagePosition();
  void ShowVideoStatus(const std::string& status);
  void ResetVideoStatus();

  // Where the frame goes for a stored choice: its grid place, or ball 0's for a value outside the grid.
  static glm::vec2 SelectorPositionFor(int chosenDisc);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowStatusFor(const std::string& text, float seconds);
  void UnlockDisk();

  int diskToUnlock = 4;
  bool handlerRegistered = false;
};

}  // namespace game
