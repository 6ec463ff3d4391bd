/*
 * Turns the ball's contact with a diamond into a pickup. Contacts are filtered by the state of the
 * flight and by tag, the shared CollectDiamond handles the diamond itself, and this class then
 * updates the flight's own count and its label.
 */
#include "game/bonus/UserBallCollisionManager_BonusLevel.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Entity.h"
#include "game/bonus/GameManager_BonusLevel.h"

namespace game {

const eng::ClassInfo& UserBallCollisionManager_BonusLevel::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<UserBallCollisionManager_BonusLevel>(
      "UserBallCollisionManager_BonusLevel", {}, &RulesClassInfo());
  return info;
}

// Each diamond's trigger sits under the diamond, which sits in its pattern: the diamond goes, the pattern stays.
void UserBallCollisionManager_BonusLevel::OnTriggerEnter(eng::Collider& other) {
  const GameManager_BonusLevel* manager = mGameManager.Get();
  if (!manager || manager->waitForPlayerRaysEntry) return;
  eng::Entity* touched = StillInPlay(other);
  if (!touched || touched->tag() != "pick_diamond") return;
  // A touched entity without a parent is taken as the diamond itself.
  eng::Entity* diamond = touched->parent() ? touched->parent() : touched;
  CollectDiamond(*diamond, touched->transform().position(), diamondPickParticle, diamondPickAudio,
                 diamondBarAnim.Get());
  // The count is kept apart from the label, so it stays right for the state dump even when no
  // label is set.
  ++diamondsCollected;
  if (eng::Text* count = diamondCountText.Get()) count->text = std::to_string(diamondsCollected);
}

void UserBallCollisionManager_BonusLevel::ReportState(nlohmann::json& dump) const {
  dump["bonus"]["diamondsCollected"] = diamondsCollected;
}

}  // namespace game
