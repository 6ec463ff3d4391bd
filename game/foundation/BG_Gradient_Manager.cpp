/*
 * Chooses background colours and passes them to two gradients, the second at once and the first
 * after a delay. SetNewColor stores the choice in curColor, which the delayed SetGrag1Color reads,
 * and outside level mode it schedules itself again.
 */
#include "game/foundation/BG_Gradient_Manager.h"

#include "engine/core/Engine.h"
#include "game/foundation/GameManagerSeam.h"

namespace game {
namespace {

constexpr int kColorCount = 10;

// A colour index 0..9 other than `previous`.
std::int32_t DrawColorOtherThan(std::int32_t previous) {
  eng::Random& random = eng::Engine::Current().effectsRandom();
  std::int32_t c = random.Range(0, kColorCount);
  if (c != previous) return c;
  // A repeat moves one up, so 4 after 4 becomes 5. A repeated 9 has no successor and is redrawn
  // from 0 to 8.
  return c < kColorCount - 1 ? c + 1 : random.Range(0, kColorCount - 1);
}

}  // namespace

const eng::ClassInfo& BG_Gradient_Manager::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<BG_Gradient_Manager>(
      "BG_Gradient_Manager",
      {{"SetNewColor", &BG_Gradient_Manager::SetNewColor}, {"SetGrag1Color", &BG_Gradient_Manager::SetGrag1Color}});
  return info;
}

void BG_Gradient_Manager::Start() {
  prevCol = 0;
  SetNewColor();
}

void BG_Gradient_Manager::SetNewColor() {
  const std::int32_t c = DrawColorOtherThan(prevCol);
  curColor = c;
  prevCol = c;
  // Drops a change still pending from an earlier call, which would otherwise give the first
  // gradient the new colour too soon.
  CancelInvoke("SetGrag1Color");
  Invoke("SetGrag1Color", colorChangeDelayInBothGradients);
  if (BG_Gradient* second = mBg_2_Color.Get()) second->currentColor = c;
  // In level mode the stage trigger asks for each new colour.
  if (!GameManagerSeam::LevelModeSelected()) Invoke("SetNewColor", colorChangingDelay);
}

void BG_Gradient_Manager::SetGrag1Color() {
  if (BG_Gradient* first = mBg_1_Color.Get()) first->currentColor = curColor;
}

}  // namespace game
