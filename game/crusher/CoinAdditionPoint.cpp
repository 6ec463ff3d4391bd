/*
 * Publishes itself as the static instance in Awake, then moves to its screen corner in Start.
 * NewCoin reads that instance in its own Start to find its target.
 */
#include "game/crusher/CoinAdditionPoint.h"

#include "engine/core/Transform.h"
#include "game/crusher/CrusherRandom.h"

namespace game {

eng::Instance<CoinAdditionPoint> CoinAdditionPoint::_Instance{"CoinAdditionPoint._Instance"};

const eng::ClassInfo& CoinAdditionPoint::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<CoinAdditionPoint>("CoinAdditionPoint", {});
  return info;
}

void CoinAdditionPoint::Awake() { _Instance.Claim(*this); }

// A 3:4 screen has an aspect factor of 1.333, so x becomes about 2.968 instead of 2.226.
void CoinAdditionPoint::Start() { transform().SetLocalPosition({CornerAspect() * kCornerX, kHeight, kCornerZ}); }

}  // namespace game
