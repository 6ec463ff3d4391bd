/*
 * Counts crushed pieces, drops a coin for each full count and later starts the payout of the coins
 * below its entity. The payout is only a broadcast: each NewCoin flies and pays itself, then
 * reports back through OnCoinPaid. The state report reads the same counters and asks the coins
 * below for their flags.
 */
#include "game/crusher/CoinGenerator.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/crusher/CrusherRandom.h"
#include "game/crusher/NewCoin.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"

namespace game {
namespace {

std::vector<NewCoin*> CoinsBelow(const eng::Entity& root) {
  std::vector<NewCoin*> coins;
  root.GetComponentsInChildren(coins, true);
  return coins;
}

}  // namespace

eng::Instance<CoinGenerator> CoinGenerator::_Instance{"CoinGenerator._Instance"};

const eng::ClassInfo& CoinGenerator::GetClassInfo() const {
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<CoinGenerator>("CoinGenerator", {{"GenerateCoin", &CoinGenerator::GenerateCoin},
                                                            {"AddCoins", &CoinGenerator::AddCoins},
                                                            {"PlayCoinSound", &CoinGenerator::PlayCoinSound}});
  return info;
}

// Claimed in Start rather than Awake, so code that runs earlier may find no instance; NewCoin and
// EndlessCoinPayout both check for null.
void CoinGenerator::Start() { _Instance.Claim(*this); }

void CoinGenerator::GenerateCoin() {
  // Starting at 10, call 1 drops a coin and sets the counter to 1, calls 2 to 10 raise it to 10,
  // and call 11 drops the next.
  if (coinCounter != kPiecesPerCoin) {
    ++coinCounter;
    return;
  }
  coinCounter = 1;
  eng::Entity* drop = refTransform.Get();
  if (!coinPrefab || !drop) return;
  const glm::vec3 at = drop->transform().position() + glm::vec3(CrusherRandom().Range(-kDropSpread, kDropSpread), 0, 0);
  eng::Entity* coin = eng::Engine::Current().Instantiate(coinPrefab, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  PlayCoinSound();
  if (coin) coin->SetParent(drop->parent(), true);
}

void CoinGenerator::AddCoins() {
  // Zeroed before the broadcast, so that payments it leads to count towards this payout.
  paidSinceLastPayout = 0;
  ++payouts;
  entity().BroadcastMessage("AddCoinToTotal");
}

void CoinGenerator::PlayCoinSound() {
  const float volume = Prefs::Get(PrefKeys::kSoundVolume);
  if (volume <= 0.0f || !coinAudio) return;
  if (eng::AudioSource* source = mAudSrc.Get()) source->PlayOneShot(coinAudio, volume);
}

// A coin leaves its parent when it starts to fly, so coins in flight are not counted here.
int CoinGenerator::CoinsWaiting() const {
  int waiting = 0;
  for (const NewCoin* coin : CoinsBelow(entity())) waiting += coin->paidOut() ? 0 : 1;
  return waiting;
}

int CoinGenerator::CoinsInBox() const {
  int resting = 0;
  for (const NewCoin* coin : CoinsBelow(entity())) resting += coin->restingInBox() ? 1 : 0;
  return resting;
}

void CoinGenerator::ReportState(nlohmann::json& dump) const {
  nlohmann::json& out = dump["coins"];
  out["crusherCounter"] = coinCounter;
  out["waiting"] = CoinsWaiting();
  out["inBox"] = CoinsInBox();
  out["payouts"] = payouts;
  out["paidInLastPayout"] = paidSinceLastPayout;
}

}  // namespace game
