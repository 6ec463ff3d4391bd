#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/LifeToken.h"

namespace game {

// Shows the crusher's plates one after another, a tenth of a second apart, the first time the crusher is shown.
class CrusherPlatesActivator : public eng::Component {
 public:
  static constexpr int kPlateCount = 10;
  static constexpr float kPlateDelay = 0.1f;

  // At least kPlateCount plates; the ones past it stay hidden.
  std::vector<eng::Weak<eng::Entity>> allPlates;

  void ActivateDisc();

  int nextPlate() const { return discNum; }
  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void Start() override;

 private:
  int discNum = 0;
};

}  // namespace game
