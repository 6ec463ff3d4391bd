/*
 * Turns the ball's trigger contacts into strikes on the boss or blows to the player.
 * OnTriggerEnter filters the contact and sorts it by tag: the body scores through the manager, a
 * numbered weak spot adds to its arm's count, and harmful parts go to OnHarm. Hits are passed to
 * the boss as messages to the struck part's root entity, so the ball needs no reference to the
 * boss itself.
 */
#include "game/boss/UserBallCollisionManager_BossLevel.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/boss/Game_Manager_BossLevel.h"
#include "game/play/FlailControl.h"

namespace game {

// Slot N - 1 belongs to arm N and to the static named healthcounter_N, so the order of the entries
// matters.
std::array<eng::Static<int>, UserBallCollisionManager_BossLevel::kArmCount>
    UserBallCollisionManager_BossLevel::armStrikes{{{"UserBallCollisionManager_BossLevel.healthcounter_1", 0},
                                                    {"UserBallCollisionManager_BossLevel.healthcounter_2", 0},
                                                    {"UserBallCollisionManager_BossLevel.healthcounter_3", 0},
                                                    {"UserBallCollisionManager_BossLevel.healthcounter_4", 0}}};

namespace {

constexpr long long kBlowVibrationMs = 250;
constexpr const char* kArmTagPrefix = "boss_Arm";

}  // namespace

const eng::ClassInfo& UserBallCollisionManager_BossLevel::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<UserBallCollisionManager_BossLevel>(
      "UserBallCollisionManager_BossLevel", {}, &RulesClassInfo());
  return info;
}

// Accepts the prefix plus exactly one digit from 1 to 4: "boss_Arm3" gives 3, while "boss_Arm7",
// "boss_Arm12" and the bare prefix give 0.
int UserBallCollisionManager_BossLevel::ArmOfTag(const std::string& tag) {
  const std::string prefix = kArmTagPrefix;
  if (tag.size() != prefix.size() + 1 || tag.compare(0, prefix.size(), prefix) != 0) return 0;
  const int number = tag.back() - '0';
  return number >= 1 && number <= kArmCount ? number : 0;
}

// Starting from 0 makes the first body contact of the fight register. The arm counts are left as
// they are.
void UserBallCollisionManager_BossLevel::Start() { bossHitCounter = 0; }

void UserBallCollisionManager_BossLevel::OnTriggerEnter(eng::Collider& other) {
  Game_Manager_BossLevel* manager = mGameManager.Get();
  // With no manager there is nobody to score for, so the contact is dropped just as it is during
  // the exit.
  if (!manager || manager->waitForPlayerRaysEntry) return;
  eng::Entity* touched = StillInPlay(other);
  if (!touched) return;
  const std::string& tag = touched->tag();
  if (tag == "bossBody") {
    OnBody(*touched, *manager);
  } else if (const int arm = ArmOfTag(tag); arm != 0) {
    OnArm(*touched, arm);
  } else if (tag == "bossArm") {
    OnHarm(*touched, *manager, false);
  } else if (tag == "enemyflail_boss") {
    OnHarm(*touched, *manager, true);
  }
}

// Only every fifth contact registers: the ball sweeps the body several times in one pass.
void UserBallCollisionManager_BossLevel::OnBody(eng::Entity& body, Game_Manager_BossLevel& manager) {
  // The counter runs 1, 2, 3, 4, 0 after a strike, so four contacts are swallowed and the next one
  // counts: contacts 1, 6 and 11 register.
  if (bossHitCounter != 0) {
    bossHitCounter = (bossHitCounter + 1) % kBodyContactsPerStrike;
    return;
  }
  body.root()->SendMessage("OnBossHit");
  eng::Log::Line("Destroy Enemy!");
  manager.UpdateCurrentScore(manager.currentScore + 1);
  StrikeEffect(body.transform().position());
  Shake(0.02f, 0.2f);
  bossHitCounter = 1;
}

void UserBallCollisionManager_BossLevel::OnArm(eng::Entity& arm, int number) {
  arm.root()->SendMessage("OnBossArmHit");
  // Arm numbers start at 1 and array slots at 0. ArmOfTag has already limited the number to 1..4,
  // which keeps the index in range.
  eng::Static<int>& strikes = armStrikes[static_cast<std::size_t>(number - 1)];
  strikes = strikes + 1;
  StrikeEffect(arm.transform().position());
  // The test is a minimum, not an exact match: an arm that enters the fight with six strikes or
  // more breaks on its first hit.
  if (strikes < kStrikesThatBreakAnArm) return;
  ++BrealArm_boss3;
  eng::Entity* segment = arm.parent();
  // The weak spot sits two levels below the whole arm, so its grandparent is the entity to hide.
  // Each step up is checked for null.
  if (eng::Entity* wholeArm = segment ? segment->parent() : nullptr) wholeArm->SetActive(false);
  eng::Log::Line("Boss arm " + std::to_string(number) + " broken; broken arms: " + std::to_string(BrealArm_boss3));
}

void UserBallCollisionManager_BossLevel::OnHarm(eng::Entity& touched, Game_Manager_BossLevel& manager, bool removeIt) {
  if (powerDownParticle) {
    eng::Engine::Current().Instantiate(powerDownParticle, touched.root()->transform().position(), {});
  }
  if (removeIt) touched.SetActive(false);
  // A frozen player is spared the blow, vibration, sound and hint, but the particle has already
  // been shown and a touched flail has already been removed.
  if (PlayerFrozen()) return;
  VibrateIfOn(manager, kBlowVibrationMs);
  PlaySound(minusPowerAudio);
  manager.DisplayHint("Hint : Red Spiky objects reduces power.");
  if (FlailControl* player = Player()) player->OnHit();
}

void UserBallCollisionManager_BossLevel::StrikeEffect(const glm::vec3& at) {
  // Which burst shows is only the look, so it comes from the effects stream.
  const bool bossBurst = eng::Engine::Current().effectsRandom().Range(0.0f, 1.0f) < 0.5f;
  const eng::Template& burst = bossBurst ? bossHitParticle : npcDestroyParticle;
  // An unset template only drops the burst; the sound plays either way.
  if (burst) eng::Engine::Current().Instantiate(burst, at, {});
  PlayKillSound();
}

void UserBallCollisionManager_BossLevel::ReportState(nlohmann::json& dump) const {
  nlohmann::json arms = nlohmann::json::array();
  for (const eng::Static<int>& strikes : armStrikes) arms.push_back(strikes.get());
  dump["bossBall"] = {{"bossHitCounter", bossHitCounter}, {"BrealArm_boss3", BrealArm_boss3}, {"armStrikes", arms}};
}

}  // namespace game
