#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"
#include "engine/core/Template.h"

namespace eng {
class AudioSource;
class Image;
class Joystick;
class Slider;
class Text;
}  // namespace eng

namespace game {

// Keeps the widget gallery alive: cycles the fill images, bursts sparks every
// second, shows what the widgets report and plays the chime on request.
class GalleryDirector : public eng::Component {
 public:
  eng::Weak<eng::Image> horizontalFill;
  eng::Weak<eng::Image> radialFill;
  eng::Weak<eng::Joystick> joystick;
  eng::Weak<eng::Text> readout;
  eng::Weak<eng::AudioSource> audioSource;
  eng::AudioClipRef chime;
  eng::Template sparks;
  float sliderValue = 0.5f;
  bool toggleOn = true;
  int dropdownIndex = 0;
  std::string typedName;
  int chimesPlayed = 0;

  const eng::ClassInfo& GetClassInfo() const override;
  void PlayChime();
  void BurstSparks();

 protected:
  void Start() override;
  void Update() override;

 private:
  float fillPhase_ = 0.0f;
};

}  // namespace game
