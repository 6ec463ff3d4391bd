#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"

namespace game {

// The few sprites and the sound the widget gallery shows off.
struct GalleryArt {
  eng::SpriteRef spikedBall;
  eng::SpriteRef star;
  eng::SpriteRef chainLink;
  eng::SpriteRef spark;
  eng::SpriteRef knobBase;
  eng::SpriteRef knob;
  eng::AudioClipRef chime;
};

GalleryArt MakeGalleryArt();

}  // namespace game
