#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"

namespace game {

// A clip browser for listening through the music: it plays the first clip, and the buttons step through the rest.
class I_TempAudioCheck : public eng::Component {
 public:
  eng::Weak<eng::AudioSource> mAudSrc;
  std::vector<eng::AudioClipRef> allMusicClips;

  void playNext();  // NOLINT(readability-identifier-naming): the game's name
  void playPrev();  // NOLINT(readability-identifier-naming): the game's name

  int clipPlaying() const { return currentClip; }
  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void Start() override;

 private:
  void PlayCurrent(bool pauseFirst);

  int currentClip = 0;
};

}  // namespace game
