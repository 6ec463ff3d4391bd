#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

// Types `textContent` into a text widget, `typingSpeed` characters per second.
class I_TypeWriterEffect : public eng::Component {
 public:
  eng::Weak<eng::Text> mTextField;
  float typingSpeed = 1.0f;  // characters per second
  std::string textContent = "Write text here!";
  eng::Weak<eng::AudioSource> mAudSrc;
  eng::AudioClipRef typingAudio;

  void TypeText();

  const std::string& typed() const { return contentHolderString; }

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  std::vector<std::string> mContentList;  // one UTF-8 character each
  std::int32_t currentIndexToType = 0;
  std::string contentHolderString;
};

}  // namespace game
