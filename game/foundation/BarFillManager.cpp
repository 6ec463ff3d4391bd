/*
 * Animates a percentage bar and its label up to a target. SetTargetPercentage sets both ends of
 * the climb and plays the fill sound; Update then advances and draws it.
 */
#include "game/foundation/BarFillManager.h"

#include <locale>
#include <sstream>
#include <string>

#include "game/foundation/Prefs.h"

namespace game {
namespace {

constexpr float kClimbPoints = 20.0f;
constexpr float kFillPitch = 1.1f;

// Whole numbers without decimals ("81%"), others as short as they read ("33.5%").
std::string PercentLabel(float value) {
  std::ostringstream out;
  // The classic locale keeps the decimal point a dot whatever the global locale is.
  out.imbue(std::locale::classic());
  out << value << '%';
  return out.str();
}

}  // namespace

const eng::ClassInfo& BarFillManager::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<BarFillManager>("BarFillManager", {});
  return info;
}

void BarFillManager::SetTargetPercentage(float percentage) {
  targetPercentage = percentage;
  // Set before the audio checks, so the bar climbs even without a source. A target of 81 starts at
  // 61 and arrives after 20 updates.
  currentPercentage = percentage - kClimbPoints;
  eng::AudioSource* source = mAudSrc.Get();
  if (!source) return;
  source->SetPitch(kFillPitch);
  const float volume = Prefs::Get(PrefKeys::kSoundVolume);
  if (volume > 0.0f && barFillAudio) source->PlayOneShot(barFillAudio, volume);
}

void BarFillManager::Update() {
  if (currentPercentage < targetPercentage) {
    currentPercentage += 1.0f;
  } else {
    // Brings a last step that went beyond the target back to its exact value.
    currentPercentage = targetPercentage;
  }
  if (eng::Text* text = fillPercentageText.Get()) text->text = PercentLabel(currentPercentage);
  if (eng::Image* bar = barImage.Get()) bar->fillAmount = currentPercentage / 100.0f;
}

}  // namespace game
