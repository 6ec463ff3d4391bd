#include "game/play/LoadingProgress.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

constexpr float kLoadedProgress = 0.9f;
constexpr float kBarLead = 1.05f;
constexpr float kPercentLead = 105.0f;

}  // namespace

LoadingDisplay LoadingDisplayFor(float progress) {
  if (progress >= kLoadedProgress) return {1.0f, "Done"};
  // A load never reports less than nothing; this also keeps the percentage conversion defined.
  if (!(progress > 0.0f)) progress = 0.0f;
  const int percent = static_cast<int>(progress * kPercentLead);
  return {progress * kBarLead, "Loading " + std::to_string(percent) + "%"};
}

void ApplyLoadingProgress(float progress, eng::Image* bar, eng::Text* label) {
  const LoadingDisplay display = LoadingDisplayFor(progress);
  if (bar) bar->fillAmount = display.fillAmount;
  if (label) label->text = display.text;
}

}  // namespace game
