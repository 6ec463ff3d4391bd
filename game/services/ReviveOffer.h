#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/app/StateReporter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/LifeToken.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// The revive offer on a mode's revive panel: a count from 5 and a bar that empties in 5 s, with two ways
// back into the run (20 diamonds or a rewarded video). At 0 the offer gives up and the game over follows.
// ReviveManager, ReviveManagerBoss and ReviveManagerEndless are this offer; each says only which calling
// point its videos are stored under, which game manager it ends with and which Instance it publishes.
class ReviveOffer : public eng::Component, public eng::StateReporter {
 public:
  static constexpr int kStartCount = 5;
  static constexpr float kCountStep = 1.0f;
  static constexpr float kBarEmptyRate = 0.2f;
  static constexpr int kRevivePrice = 20;

  // --- Scene references.
  eng::Weak<eng::Animation> counterAnim;
  eng::Weak<eng::Text> counterTextField;
  eng::Weak<eng::Text> videoStatusTextField;
  eng::Weak<eng::Image> counterBarImage;
  std::vector<eng::Weak<eng::Entity>> continueObjs;
  eng::Weak<eng::Entity> resumeButton;
  eng::Weak<eng::AudioSource> mAudSrc;
  eng::AudioClipRef countingAudio;

  const eng::ClassInfo& GetClassInfo() const override;
  void ReportState(nlohmann::json& dump) const override;

  // --- Button bindings.
  void ShowRewardedAD();  // NOLINT(readability-identifier-naming): the game's name
  void ReviveThroughDiamonds();
  void OnSuccesfullRevival();
  void OnGiveUp();

  // The reward routing's answer for a video this offer started.
  void OnRewardedAdFinish(const std::string& curStatus);

  // --- Delayed calls and messages.
  void DecreaseCounter();
  void ShowVideoStatus(const std::string& status);
  void ResetVideoStatus();

  int counter() const { return counterValue; }
  bool barFrozen() const { return pauseCounterBarFill; }

 protected:
  // The value stored under "RewardedAdCallingPoint" when this offer's video starts.
  virtual int CallingPoint() const = 0;
  // Takes the class's Instance when it is free; true when this offer is now the one reached.
  virtual bool ClaimInstance() = 0;
  // The mode's game manager: the game over, or back to play after a revival.
  virtual void CallDisplayGameOverPanel() = 0;
  virtual void CallOnSuccesfullRevival() = 0;

  // For the twins' ClassInfo, which extends this one.
  static const eng::ClassInfo& OfferClassInfo();

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowCount();
  void ShowChoices(bool shown);
  void ShowResumeButton(bool shown);
  void PlayCountingAudio() const;
  void ShowStatusFor(const std::string& text, float seconds);
  // "Skipped" and "Failed": the choices come back and the lost video costs one count.
  void ResumeCountingAfter(const std::string& message);

  int counterValue = kStartCount;
  bool pauseCounterBarFill = false;
  bool handlerRegistered = false;
};

}  // namespace game
