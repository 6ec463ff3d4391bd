#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Template.h"

namespace eng {
class AudioSource;
class Entity;
}  // namespace eng

namespace game {

class GamePlayManager_Levels;
class I_CameraShake;
class UserControl_Levels;

// What the ball's and the chain's contact rules do alike.
namespace flail_contact {

// Places the burst at the touched entity's root and deactivates that root (it returns to its pool).
void Consume(eng::Entity& touched, const eng::Template& burst);
void Shake(I_CameraShake* shaker, float intensity, float amount);
// A one-shot at the stored effect volume times the factor; silent at volume 0.
void PlaySound(eng::AudioSource* source, const eng::AudioClipRef& clip, float factor = 1.0f);
void VibrateIfOn(const GamePlayManager_Levels& manager, long long milliseconds);
// One more kill of the run; every third shows the player's bubble and the star over the enemy.
void CountKill(eng::Entity& enemyRoot, GamePlayManager_Levels& manager, UserControl_Levels* player,
               eng::Entity* star3Kills);

}  // namespace flail_contact
}  // namespace game
