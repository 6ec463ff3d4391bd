#pragma once

#include <string>

#include "engine/app/StateReporter.h"
#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"
#include "engine/core/Statics.h"
#include "engine/ui/Text.h"

namespace game {

// The offer on the level scene's "unlock more levels" panel, shown after level 30 while the later levels are
// locked: they open for 1000 diamonds or a rewarded video (calling point 6), and play goes straight on to level
// 31. An offer unlocks once: presses that follow, while level 31 loads, change nothing.
class UnlockLevel_Manager : public eng::Component,  // NOLINT(readability-identifier-naming): the game's name
                            public eng::StateReporter {
 public:
  static constexpr int kUnlockPrice = 1000;

  // The live offer of the scene.
  static eng::Instance<UnlockLevel_Manager> Instance;  // NOLINT(readability-identifier-naming): the game's name

  eng::Weak<eng::Text> videostatusTextfield;

  const eng::ClassInfo& GetClassInfo() const override;
  void ReportState(nlohmann::json& dump) const override;

  void ReviveThroughDiamonds();
  void ShowRewardedAD();  // NOLINT(readability-identifier-naming): the game's name
  // The reward routing's answer for a video this offer started.
  void OnRewardedAdFinish(const std::string& curStatus);
  void ShowVideoStatus(const std::string& status);
  void ResetVideoStatus();

  bool unlocked() const { return unlockDone; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Unlock();

  bool handlerRegistered = false;
  bool unlockDone = false;
};

}  // namespace game
