#pragma once

#include "engine/core/Component.h"
#include "engine/core/Statics.h"

namespace game {

// The point inside the crusher that pieces are pulled into after its mouth.
class CrusherInputPoint2 : public eng::Component {
 public:
  static eng::Instance<CrusherInputPoint2> _Instance;

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void Awake() override;
};

}  // namespace game
