#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"

namespace eng {
class Entity;
}  // namespace eng

namespace game {

// The look of a shield pickup: one of three types, no widths.
class Shield_Booster : public eng::Component {  // NOLINT(readability-identifier-naming): the game's name
 public:
  static constexpr int kTypes = 3;

  // One variant per type; type t is element t − 1.
  std::vector<eng::Weak<eng::Entity>> allTypes;

  // Shows type `curType`, or a random one of the three.
  void SelectType(int curType, bool haveRandomType);

  const eng::ClassInfo& GetClassInfo() const override;
};

}  // namespace game
