/*
 * Runs the gallery scene: Start sets off a spark burst that keeps rescheduling itself, while
 * Update moves the two fills in opposition and rebuilds the readout from the joystick and the
 * public widget fields.
 */
#include "game/gallery/GalleryDirector.h"

#include <cmath>
#include <cstdio>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"

namespace game {

const eng::ClassInfo& GalleryDirector::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<GalleryDirector>(
      "GalleryDirector", {{"PlayChime", &GalleryDirector::PlayChime}, {"BurstSparks", &GalleryDirector::BurstSparks}});
  return info;
}

void GalleryDirector::Start() { BurstSparks(); }

void GalleryDirector::PlayChime() {
  // Counted before the source is looked up, so the readout shows requests, even those that made no
  // sound.
  ++chimesPlayed;
  if (eng::AudioSource* source = audioSource.Get()) source->PlayOneShot(chime, 1.0f);
}

void GalleryDirector::BurstSparks() {
  // Rescheduling comes before the template check, so an empty template does not end the cycle.
  Invoke("BurstSparks", 1.0f);
  if (sparks) eng::Engine::Current().Instantiate(sparks, {2.4f, 0.0f, 4.3f}, glm::quat(1, 0, 0, 0));
}

void GalleryDirector::Update() {
  // The phase grows by 0.25 a second, so one full swing takes 4 seconds. At phase 0.25 the sine is
  // 1, giving a horizontal fill of 1 and a radial fill of 0.
  fillPhase_ += eng::Engine::Current().time().deltaTime() * 0.25f;
  const float fill = 0.5f + 0.5f * std::sin(fillPhase_ * 6.2831853f);
  if (eng::Image* image = horizontalFill.Get()) image->fillAmount = fill;
  if (eng::Image* image = radialFill.Get()) image->fillAmount = 1.0f - fill;
  eng::Text* text = readout.Get();
  if (!text) return;
  const eng::Joystick* stick = joystick.Get();
  char line[256];
  // A long typed name is cut to fit the buffer.
  std::snprintf(line, sizeof line, "slider %.2f   toggle %s   option %d\nstick %.2f, %.2f   chimes %d\nname: %s",
                static_cast<double>(sliderValue), toggleOn ? "on" : "off", dropdownIndex,
                static_cast<double>(stick ? stick->Horizontal() : 0.0f),
                static_cast<double>(stick ? stick->Vertical() : 0.0f), chimesPlayed,
                typedName.empty() ? "-" : typedName.c_str());
  text->text = line;
}

}  // namespace game
