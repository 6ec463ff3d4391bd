#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiWidget.h"

namespace eng {

// A sprite (or, without one, a solid rectangle) filling its rect. Filled images
// show only fillAmount of themselves: the left or right part (Horizontal), or a
// sector of the full turn starting at fillOrigin (Radial360), for bars and
// cooldown rings.
class Image : public Component, public UiWidget, public Tintable {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Radial360 };
  // Horizontal fills grow from Left or Right (Top and Bottom count as Left);
  // radial fills start at the middle of any side.
  enum class FillOrigin { Left, Right, Top, Bottom };

  SpriteRef sprite;
  Color color = Color::White();
  // Fit the sprite's proportions inside the rect instead of stretching it.
  bool preserveAspect = false;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  bool fillClockwise = true;
  // 0..1; values outside are clamped when drawn.
  float fillAmount = 1.0f;
  bool raycastTarget = true;
  // A backdrop: when the screen shows more than the canvas's width, grown about its centre until it reaches
  // the screen's side edges too, so no bars show beside it (a sprite evenly, a plain colour across only).
  bool coversScreen = false;

  const ClassInfo& GetClassInfo() const override;
  void Draw(DrawList& list, const UiContext& context) const override;
  bool IsRaycastTarget() const override { return raycastTarget; }
  Color tint() const override { return color; }
  void SetTint(const Color& c) override { color = c; }

  // A button's pressed look: multiplies the drawn colour and shrinks the drawn
  // rect about its centre, leaving color and the layout alone.
  void SetPressFeedback(const Color& tint, float scale);
  Color DrawnColor() const { return color * feedbackTint_; }
  float ClampedFill() const;

  // The rect the sprite covers inside `rect` (reference pixels), with the
  // aspect kept when asked and the press feedback applied.
  UiBox DrawnBox(const UiBox& rect) const;
  // The rect grown to the screen's sides for a backdrop that covers the screen; `rect` otherwise.
  UiBox CoveringRect(const UiBox& rect, const UiBox& visible) const;
  // The draw item for this image in `context`, none when nothing would show.
  std::optional<DrawItem> BuildItem(const UiContext& context) const;

 private:
  DrawItem SimpleItem(const UiBox& box, const UiContext& context) const;
  std::optional<DrawItem> HorizontalItem(const UiBox& box, const UiContext& context, float fill) const;
  DrawItem RadialItem(const UiBox& box, const UiContext& context, float fill) const;
  // The texture coordinate of a point of the sprite given 0..1 across it (v down).
  glm::vec2 SpriteUv(glm::vec2 across) const;

  Color feedbackTint_ = Color::White();
  float feedbackScale_ = 1.0f;
};

}  // namespace eng
