#pragma once

#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"

namespace game {

// On a path tile's boundary volume: when the volume is switched off (the path
// re-centred on it), the path's trigger state re-arms every boundary.
class Boundary : public eng::Component {
 public:
  // The path trigger state; reached by its "EnableAllTriggers". Without one nothing happens.
  eng::Weak<eng::Component> mPathTriggerer;

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void OnDisable() override;
};

}  // namespace game
