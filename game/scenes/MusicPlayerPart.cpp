#include "game/scenes/MusicPlayerPart.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "game/art/GameMusic.h"
#include "game/foundation/I_BgMusic1.h"

namespace game {

void AddMusicPlayer(eng::Scene& scene) {
  eng::Entity& entity = scene.CreateEntity(kMusicPlayerEntityName);
  // The player first: a copy that removes itself then switches its entity off before the source wakes.
  auto& player = entity.AddComponent<I_BgMusic1>();
  auto& source = entity.AddComponent<eng::AudioSource>();
  source.loop = true;
  source.music = true;
  // The player switches from whatever the source holds; it starts on the menu music.
  source.clip = GetMenuMusic();
  player.mAudSrc = &source;
  player.menuAudio = GetMenuMusic();
  player.gamePlayAudio = GetGameplayMusic();
}

}  // namespace game
