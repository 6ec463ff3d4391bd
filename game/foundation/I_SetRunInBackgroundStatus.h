#pragma once

#include "engine/core/Component.h"

namespace game {

// Keeps the app from running while it is in the background: set when its scene starts.
class I_SetRunInBackgroundStatus : public eng::Component {  // NOLINT(readability-identifier-naming): the game's name
 public:
  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void Start() override;
};

}  // namespace game
