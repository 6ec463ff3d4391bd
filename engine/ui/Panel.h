#pragma once

#include "engine/core/LifeToken.h"
#include "engine/ui/Image.h"

namespace eng {

// A background for a group of widgets: an image that starts as a translucent
// dark rectangle and keeps touches on it from reaching the game.
class Button;

class Panel : public Image {
 public:
  Panel() { color = Color{0.0f, 0.0f, 0.0f, 0.6f}; }

  // Pressed by Enter, Space or a pad's A while this is the topmost panel with one shown.
  Weak<Button> defaultButton;

  const ClassInfo& GetClassInfo() const override;
};

}  // namespace eng
