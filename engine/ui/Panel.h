#pragma once

#include "engine/ui/Image.h"

namespace eng {

// A background for a group of widgets: an image that starts as a translucent
// dark rectangle and keeps touches on it from reaching the game.
class Panel : public Image {
 public:
  Panel() { color = Color{0.0f, 0.0f, 0.0f, 0.6f}; }

  const ClassInfo& GetClassInfo() const override;
};

}  // namespace eng
