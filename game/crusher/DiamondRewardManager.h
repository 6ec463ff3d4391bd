#pragma once

#include "engine/core/Component.h"

namespace game {

// A marker the scenes may carry beside the diamond counter; it does nothing.
class DiamondRewardManager : public eng::Component {
 public:
  const eng::ClassInfo& GetClassInfo() const override;
};

}  // namespace game
