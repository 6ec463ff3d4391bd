#pragma once

#include "engine/app/StateReporter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Statics.h"
#include "engine/core/Template.h"

namespace game {

// Turns crushed pieces into coins, one for every ten, dropped onto the conveyor; at the end of a level it sends
// every coin below it to the diamond counter.
class CoinGenerator : public eng::Component, public eng::StateReporter {
 public:
  static eng::Instance<CoinGenerator> _Instance;
  static constexpr int kPiecesPerCoin = 10;
  static constexpr float kDropSpread = 0.1f;

  eng::Template coinPrefab;
  // New coins appear here and become children of its parent (the conveyor), so they ride it.
  eng::Weak<eng::Entity> refTransform;
  // Crushed pieces counted since the last coin; at 10 the next one drops a coin, so the first piece of a scene does.
  int coinCounter = kPiecesPerCoin;
  eng::Weak<eng::AudioSource> mAudSrc;
  eng::AudioClipRef coinAudio;

  void GenerateCoin();
  void AddCoins();
  void PlayCoinSound();

  // A coin of this generator reached the diamond counter and was paid.
  void OnCoinPaid() { ++paidSinceLastPayout; }
  int paidInLastPayout() const { return paidSinceLastPayout; }
  // Coins below the generator that are not yet paid, and how many of them rest in the coin box.
  int CoinsWaiting() const;
  int CoinsInBox() const;

  void ReportState(nlohmann::json& dump) const override;
  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void Start() override;

 private:
  int paidSinceLastPayout = 0;
  int payouts = 0;
};

}  // namespace game
