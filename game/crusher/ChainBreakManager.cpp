/*
 * Detaches a chain's break object when it is shown and returns it to its owner after a delay.
 * Awake records the local rest pose, OnEnable leaves the owner and schedules ResetRootObj, and
 * that call hides, reattaches and restores the object.
 */
#include "game/crusher/ChainBreakManager.h"

#include "engine/core/Transform.h"
#include "game/crusher/ChainPieceAnimator.h"

namespace game {

const eng::ClassInfo& ChainBreakManager::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<ChainBreakManager>(
      "ChainBreakManager", {{"ResetRootObj", &ChainBreakManager::ResetRootObj}});
  return info;
}

void ChainBreakManager::Awake() {
  restPosition = transform().localPosition();
  restRotation = transform().localRotation();
}

void ChainBreakManager::OnEnable() {
  entity().SetParent(nullptr, true);
  // A reset still pending from an earlier showing would cut this one short.
  CancelInvoke("ResetRootObj");
  Invoke("ResetRootObj", kResetDelay);
}

void ChainBreakManager::ResetRootObj() {
  entity().SetActive(false);
  entity().SetParent(parentObjTran.Get(), true);
  // The rest pose is relative to the owner, so it can only be applied after the reattachment.
  transform().SetLocalPosition(restPosition);
  transform().SetLocalRotation(restRotation);
  for (const eng::Weak<ChainPieceAnimator>& piece : allChainPiecesAnimator) {
    if (ChainPieceAnimator* p = piece.Get()) p->ResetPosition();
  }
}

}  // namespace game
