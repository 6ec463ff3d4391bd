#include "game/scenes/LevelScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "game/art/EffectArt.h"
#include "game/art/GameSounds.h"
#include "game/art/UiArt.h"
#include "game/play/FlailContactRules.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/levels/UserBallCollisionManager_Levels.h"
#include "game/levels/UserChainCollisionManager_Levels.h"
#include "game/levels/UserControl_Levels.h"
#include "game/scenes/MusicPlayerPart.h"
#include "game/scenes/level/LevelSceneParts.h"

namespace game {
namespace {

const std::vector<std::string> kRandomHints = {
    "Hint : Hit chain of enemies.",
    "Hint : Guard your chain from all Opponents.",
    "Hint : Collecting Stars help you regain health.",
    "Hint : Collecting Boosters helps you to clear stage.",
};

GamePlayManager_Levels& BuildManager(eng::Scene& scene, const LevelData& levelData) {
  eng::Entity& entity = scene.CreateEntity("GamePlayManager_Levels");
  auto& manager = entity.AddComponent<GamePlayManager_Levels>();
  manager.mLevelData = &levelData;
  manager.allRandomHints = kRandomHints;
  manager.intro2AnimName = "PlayerIntro2";
  manager.mAudSrc = &entity.AddComponent<eng::AudioSource>();
  const GameSounds& sounds = GetGameSounds();
  manager.buttonClickAudio = sounds.buttonClick;
  manager.startButtonClickAudio = sounds.startButtonClick;
  manager.spikeBallHitAudio = sounds.spikeBallHit;
  manager.hammerHeadHitAudio = sounds.hammerHeadHit;
  manager.batHeadHitAudio = sounds.batHeadHit;
  manager.axeHitAudio = sounds.axeHit;
  manager.knifeHitAudio = sounds.knifeHit;
  return manager;
}

// Effects both contact components share.
struct ContactEffects {
  eng::Template npcDestroyParticle;
  eng::Template powerUpParticle;
  eng::Template powerDownParticle;
  eng::Template powerBoostParticle;
  eng::Template waveBoostParticle;
  eng::Template bombPickParticle;
  eng::Entity* lighteningEffect = nullptr;
  eng::Entity* star_3Kills = nullptr;
};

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
  eng::Entity& lightning = CreateChild(*context.playerBody, "lighteningEffect", {0.0f, 0.0f, 0.6f});
  auto& bolt = lightning.AddComponent<eng::SpriteRenderer>();
  bolt.sprite = ui.lightning;
  bolt.size = {0.6f, 1.6f};
  bolt.order = 9;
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

void WireContact(FlailContactRules& contact, const ContactEffects& effects, UserControl_Levels& control) {
  const GameSounds& sounds = GetGameSounds();
  contact.mPlayerControl = &control;
  contact.mCameraShakerScript = control.mCameraShakerScript;
  contact.npcDestroyParticle = effects.npcDestroyParticle;
  contact.powerUpParticle = effects.powerUpParticle;
  contact.powerDownParticle = effects.powerDownParticle;
  contact.powerBoostParticle = effects.powerBoostParticle;
  contact.waveBoostParticle = effects.waveBoostParticle;
  contact.bombPickParticle = effects.bombPickParticle;
  contact.lighteningEffect = effects.lighteningEffect;
  contact.star_3Kills = effects.star_3Kills;
  contact.mAudSrc = &contact.entity().AddComponent<eng::AudioSource>();
  contact.plusPowerAudio = sounds.plusPower;
  contact.minusPowerAudio = sounds.minusPower;
  contact.powerBoostAudio = sounds.powerBoost;
  contact.waveBoostAudio = sounds.waveBoost;
}

void BuildContacts(LevelSceneContext& context) {
  UserControl_Levels& control = *context.player->GetComponent<UserControl_Levels>();
  const ContactEffects effects = BuildContactEffects(context);

  eng::Entity& ball = *context.player->FindInDescendants("playerBall");
  auto& ballContact = ball.AddComponent<UserBallCollisionManager_Levels>();
  WireContact(ballContact, effects, control);
  if (eng::Entity* bar = context.canvas->FindInDescendants("healthBarGroup")) {
    ballContact.healthBarFHAnim = bar->GetComponent<eng::Animation>();
  }
  if (eng::Entity* firstKill = context.canvas->FindInDescendants("enemyFirstHitUIAnimObj")) {
    ballContact.enemyFirstHitUIAnimObj = firstKill;
  }

  eng::Entity& chain = *context.player->FindInDescendants("chain");
  auto& chainContact = chain.AddComponent<UserChainCollisionManager_Levels>();
  WireContact(chainContact, effects, control);
  chainContact.npcKillAudios = GetGameSounds().enemyKills;
}

}  // namespace

void BuildLevelScene(eng::Scene& scene, const LevelData& levelData) {
  AddMusicPlayer(scene);
  LevelSceneContext context;
  context.scene = &scene;
  context.levelData = &levelData;
  context.manager = &BuildManager(scene, levelData);
  BuildCameraRig(context);
  BuildBackground(context);
  BuildPlayer(context);
  BuildEnemies(context);
  BuildFinishLines(context);
  BuildInterface(context);
  BuildContacts(context);
  BuildPickups(context);
}

}  // namespace game
