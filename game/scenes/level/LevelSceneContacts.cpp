/*
 * Connects the flail's contact components to their effects, sounds and player control.
 * BuildContactEffects makes the particle templates and two hidden entities, and WireContact copies
 * them into a FlailContactRules. BuildFlailContacts makes one set and shares it between ball and
 * chain, while BuildBallContacts serves a ball alone. Both need a player that already carries a
 * FlailControl, and a context with playerBody and worldEffects set. WireModeSounds stands apart
 * and only fills a mode manager's sounds.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/render/SpriteRenderer.h"
#include "game/art/EffectArt.h"
#include "game/art/GameSounds.h"
#include "game/art/UiArt.h"
#include "game/play/FlailContactRules.h"
#include "game/play/FlailControl.h"
#include "game/play/ModeManager.h"
#include "game/scenes/level/LevelSceneParts.h"

namespace game {
namespace {

// Effects both contact components share.
struct ContactEffects {
  eng::Template npcDestroyParticle;
  eng::Template powerUpParticle;
  eng::Template powerDownParticle;
  eng::Template powerBoostParticle;
  eng::Template waveBoostParticle;
  eng::Template bombPickParticle;
  // These two point to entities that live in the scene, so copying this struct shares them and
  // does not duplicate them.
  eng::Entity* lighteningEffect = nullptr;
  eng::Entity* star_3Kills = nullptr;
};

// Each call adds a new lightning and a new star to the scene, so contacts that should share them
// must be wired from one result.
ContactEffects BuildContactEffects(LevelSceneContext& context) {
  const EffectArt& effects = GetEffectArt();
  const UiArt& ui = GetUiArt();
  ContactEffects out;
  out.npcDestroyParticle =
      MakeBurst("npcDestroyParticle", effects.shards, 14, eng::Color::White(), {1, 1, 1, 0}, 0.35f, 5.0f);
  out.powerUpParticle =
      MakeBurst("powerUpParticle", effects.sparks, 16, eng::Color::FromHex(0xFFE066FF), {1, 0.9f, 0.3f, 0}, 0.3f, 4.0f);
  out.powerDownParticle =
      MakeBurst("powerDownParticle", effects.sparks, 16, eng::Color::FromHex(0xFF4040FF), {0.6f, 0, 0, 0}, 0.3f, 4.0f);
  out.powerBoostParticle = MakeBurst("powerBoostParticle", effects.sparks, 20, eng::Color::FromHex(0x66CCFFFF),
                                     {0.2f, 0.6f, 1, 0}, 0.35f, 5.0f);
  out.waveBoostParticle = MakeBurst("waveBoostParticle", effects.sparks, 20, eng::Color::FromHex(0x9DFF70FF),
                                    {0.3f, 1, 0.3f, 0}, 0.35f, 5.0f);
  out.bombPickParticle = MakeBurst("bombPickParticle", effects.dust, 24, eng::Color::FromHex(0xFF9A3CFF),
                                   {0.3f, 0.3f, 0.3f, 0}, 0.6f, 6.0f);
  // As a child of the player's body the lightning moves with it, whereas the star further down
  // hangs under worldEffects.
  eng::Entity& lightning = CreateChild(*context.playerBody, "lighteningEffect", {0.0f, 0.0f, 0.6f});
  auto& bolt = lightning.AddComponent<eng::SpriteRenderer>();
  bolt.sprite = ui.lightning;
  bolt.size = {0.6f, 1.6f};
  bolt.order = 9;
  // Both effects start inactive and wait to be shown. HideAfterShown gets 6 seconds for the
  // lightning and 1 second for the star.
  lightning.SetActive(false);
  HideAfterShown(lightning, 6.0f);
  out.lighteningEffect = &lightning;
  eng::Entity& star = CreateChild(*context.worldEffects, "star_3Kills");
  auto& starSprite = star.AddComponent<eng::SpriteRenderer>();
  starSprite.sprite = ui.killStar;
  starSprite.size = {0.9f, 0.9f};
  starSprite.order = 15;
  star.SetActive(false);
  HideAfterShown(star, 1.0f);
  out.star_3Kills = &star;
  return out;
}

void WireContact(FlailContactRules& contact, const ContactEffects& effects, FlailControl& control) {
  const GameSounds& sounds = GetGameSounds();
  contact.mPlayerControl = &control;
  // The shaker is copied from the control at this moment, so it must be set on the control before
  // the contacts are wired.
  contact.mCameraShakerScript = control.mCameraShakerScript;
  contact.npcDestroyParticle = effects.npcDestroyParticle;
  contact.powerUpParticle = effects.powerUpParticle;
  contact.powerDownParticle = effects.powerDownParticle;
  contact.powerBoostParticle = effects.powerBoostParticle;
  contact.waveBoostParticle = effects.waveBoostParticle;
  contact.bombPickParticle = effects.bombPickParticle;
  contact.lighteningEffect = effects.lighteningEffect;
  contact.star_3Kills = effects.star_3Kills;
  // Each contact gets its own audio source on its own entity. Wiring the same contact twice would
  // add a second source, so call this once per contact.
  contact.mAudSrc = &contact.entity().AddComponent<eng::AudioSource>();
  contact.plusPowerAudio = sounds.plusPower;
  contact.minusPowerAudio = sounds.minusPower;
  contact.powerBoostAudio = sounds.powerBoost;
  contact.waveBoostAudio = sounds.waveBoost;
  contact.npcKillAudios = sounds.enemyKills;
}

}  // namespace

void WireModeSounds(ModeManager& mode) {
  const GameSounds& sounds = GetGameSounds();
  mode.buttonClickAudio = sounds.buttonClick;
  mode.startButtonClickAudio = sounds.startButtonClick;
  mode.spikeBallHitAudio = sounds.spikeBallHit;
  mode.hammerHeadHitAudio = sounds.hammerHeadHit;
  mode.batHeadHitAudio = sounds.batHeadHit;
  mode.axeHitAudio = sounds.axeHit;
  mode.knifeHitAudio = sounds.knifeHit;
}

// The FlailControl lookup is dereferenced without a check, so the player must be built first.
void BuildFlailContacts(LevelSceneContext& context, FlailContactRules& ball, FlailContactRules& chain) {
  FlailControl& control = *context.player->GetComponent<FlailControl>();
  const ContactEffects effects = BuildContactEffects(context);
  WireContact(ball, effects, control);
  WireContact(chain, effects, control);
}

void BuildBallContacts(LevelSceneContext& context, FlailContactRules& ball) {
  FlailControl& control = *context.player->GetComponent<FlailControl>();
  // The effects are a temporary that ends with this statement; WireContact copies its templates
  // and pointers, so the ball keeps no reference to it.
  WireContact(ball, BuildContactEffects(context), control);
}

}  // namespace game
