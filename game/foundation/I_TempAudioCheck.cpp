/*
 * Start plays the current clip; playNext and playPrev move the index with wrap-around and hand
 * over to PlayCurrent, which swaps the clip on the shared source.
 */
#include "game/foundation/I_TempAudioCheck.h"

namespace game {

const eng::ClassInfo& I_TempAudioCheck::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<I_TempAudioCheck>(
      "I_TempAudioCheck", {{"playNext", &I_TempAudioCheck::playNext}, {"playPrev", &I_TempAudioCheck::playPrev}});
  return info;
}

void I_TempAudioCheck::Start() { PlayCurrent(false); }

void I_TempAudioCheck::playNext() {
  // An empty list would make the modulo below divide by zero.
  if (allMusicClips.empty()) return;
  currentClip = (currentClip + 1) % static_cast<int>(allMusicClips.size());
  PlayCurrent(true);
}

void I_TempAudioCheck::playPrev() {
  if (allMusicClips.empty()) return;
  const int count = static_cast<int>(allMusicClips.size());
  // Adding count keeps the sum from going negative: from clip 0 of 4, (0 + 4 - 1) % 4 gives 3.
  currentClip = (currentClip + count - 1) % count;
  PlayCurrent(true);
}

void I_TempAudioCheck::PlayCurrent(bool pauseFirst) {
  eng::AudioSource* source = mAudSrc.Get();
  const auto index = static_cast<std::size_t>(currentClip);
  if (!source || index >= allMusicClips.size()) return;
  if (pauseFirst) source->Pause();
  source->clip = allMusicClips[index];
  source->Play();
}

}  // namespace game
