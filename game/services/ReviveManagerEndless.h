#pragma once

#include "engine/core/Statics.h"
#include "game/services/ReviveOffer.h"

namespace game {

// The revive offer of endless mode: it ends through the endless game manager registered with GameManagerSeam.
class ReviveManagerEndless final : public ReviveOffer {
 public:
  // The live revive offer of the scene.
  static eng::Instance<ReviveManagerEndless> Instance;  // NOLINT(readability-identifier-naming): the game's name

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  int CallingPoint() const override;
  bool ClaimInstance() override;
  void CallDisplayGameOverPanel() override;
  void CallOnSuccesfullRevival() override;
};

}  // namespace game
