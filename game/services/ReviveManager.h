#pragma once

#include "engine/core/Statics.h"
#include "game/services/ReviveOffer.h"

namespace game {

// The revive offer of level mode: it ends through GamePlayManager_Levels.
class ReviveManager final : public ReviveOffer {
 public:
  // The live revive offer of the scene.
  static eng::Instance<ReviveManager> Instance;  // NOLINT(readability-identifier-naming): the game's name

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  int CallingPoint() const override;
  bool ClaimInstance() override;
  void CallDisplayGameOverPanel() override;
  void CallOnSuccesfullRevival() override;
};

}  // namespace game
