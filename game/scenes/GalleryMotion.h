#pragma once

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"

namespace game {

struct GalleryArt;

// The gallery's previews of the small motion behaviours: a face that stays upright on the spinning ball, a
// follower circling it, a pointer turning to the bobbing star, a bouncer, a late starter, a row of previews
// stepped through by a button and a plus-one diamond shown by another. Needs the world sprites.
void AddMotionPreviews(eng::Scene& scene, eng::Entity& panel, const GalleryArt& art);

}  // namespace game
