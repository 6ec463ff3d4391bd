#pragma once

#include <array>
#include <string>

#include "engine/app/StateReporter.h"
#include "engine/core/Statics.h"
#include "engine/core/Template.h"
#include "game/play/FlailContactRules.h"

namespace game {

class Game_Manager_BossLevel;

// On the player's ball in the boss scene. One contact in five with the boss's body registers a strike (a point
// and "OnBossHit"); every strike on an arm's weak spot wounds the boss ("OnBossArmHit") and the sixth breaks
// that arm; the boss's harmful arms and flails cost the player a blow. Nothing counts during the exit carry.
class UserBallCollisionManager_BossLevel : public FlailContactRules,  // NOLINT(readability-identifier-naming)
                                           public eng::StateReporter {
 public:
  static constexpr int kArmCount = 4;
  static constexpr int kStrikesThatBreakAnArm = 6;
  // Contacts with the body from one registered strike to the next.
  static constexpr int kBodyContactsPerStrike = 5;

  // Strikes each arm has taken; process-wide, so an arm struck in an earlier fight breaks sooner.
  static std::array<eng::Static<int>, kArmCount> armStrikes;

  eng::Template bossHitParticle;
  eng::Weak<Game_Manager_BossLevel> mGameManager;
  int BrealArm_boss3 = 0;  // NOLINT(readability-identifier-naming): the game's name

  const eng::ClassInfo& GetClassInfo() const override;
  void ReportState(nlohmann::json& dump) const override;

  // The 1-based arm of a "boss_ArmN" tag, or 0.
  static int ArmOfTag(const std::string& tag);

 protected:
  void Start() override;
  void OnTriggerEnter(eng::Collider& other) override;

 private:
  void OnBody(eng::Entity& body, Game_Manager_BossLevel& manager);
  void OnArm(eng::Entity& arm, int number);
  void OnHarm(eng::Entity& touched, Game_Manager_BossLevel& manager, bool removeIt);
  void StrikeEffect(const glm::vec3& at);

  int bossHitCounter = 0;
};

}  // namespace game
