#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/app/StateReporter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/LifeToken.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Statics.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class GP_ScoreTextAnim;

// What the game managers of the play modes do alike: numbered panels, the play clock in tenths of a second,
// the rise-speed ramps, score milestones, the hint line, button and head-hit sounds, the loading panel's
// progress and the pause key. Each mode's manager derives from it and adds only what its mode does
// differently; the player's control, the contact rules and the enemies talk to a mode through this class.
class ModeManager : public eng::Component, public eng::StateReporter {
 public:
  // The panel on which play runs, in every mode.
  static constexpr int kGamePlayPanel = 2;
  static constexpr float kRiseSpeedStep = 0.1f;
  static constexpr float kRiseSpeedStepDelay = 0.1f;

  // --- Code-set state, read by the other components of the scene.
  int currentPanel = 0;
  int currentScore = 0;
  int rewardKillCounter = 0;
  int currentTimeInSmallUnits = 0;
  int totalScoreForCurrentLevel = 0;
  float riseUpSpeed = 1.0f;
  float currentRiseUpSpeed = 0.0f;
  bool isPaused = false;
  bool canDeviceVibrate = false;

  // --- Scene references, set by the scene builder.
  eng::Weak<eng::Text> gpScoreText;
  eng::Weak<eng::Text> hintText;
  eng::Weak<eng::Text> tbsText;
  eng::Weak<eng::Text> lcTBS_Text;  // NOLINT(readability-identifier-naming): the game's name
  eng::Weak<eng::Text> lcTotalKillsText;
  eng::Weak<eng::Text> lcTotalTimeText;
  eng::Weak<eng::Text> playerCurrentBestTextField;
  eng::Weak<eng::Text> currentScoreTextPauseMenu;
  eng::Weak<eng::Text> loadingText;
  eng::Weak<eng::Image> loadingBarImage;
  std::vector<std::string> allRandomHints;
  // The player's ball, showing the ball skin chosen in the shop.
  eng::Weak<eng::SpriteRenderer> playerDiscRenderer;
  std::vector<eng::SpriteRef> allDiscSprites;
  // Pulses the score text when the score goes up.
  eng::Weak<GP_ScoreTextAnim> mScoreTextAnimator;
  // The player's root; its control is reset on revival.
  eng::Weak<eng::Entity> playerRootObj;

  eng::Weak<eng::AudioSource> mAudSrc;
  eng::AudioClipRef buttonClickAudio;
  eng::AudioClipRef startButtonClickAudio;
  eng::AudioClipRef spikeBallHitAudio;
  eng::AudioClipRef hammerHeadHitAudio;
  eng::AudioClipRef batHeadHitAudio;
  eng::AudioClipRef axeHitAudio;
  eng::AudioClipRef knifeHitAudio;

  // The named methods every mode's manager offers.
  static const eng::ClassInfo& ModeClassInfo();

  // Shows panel `panelNumber` of the mode's list and hides the others; a number outside it changes nothing.
  void ShowPanel(int panelNumber);

  // Rise speed: ramps toward riseUpSpeed or toward 0, by default 0.1 every 0.1 s.
  void SetMaxRiseSpeed();
  void SetMinRiseSpeed();

  void DisplayHint(const std::string& text);
  void DisplayRandomHint();

  void PlayButtonClickAudio();
  void PlayStartButtonClickAudio();
  // The hit sound of the flail head kind `obj` ("SpikeBall", "HammerHead", "BatHead", "Axe", "Knife").
  void PlayHeaderHitAudio(const std::string& obj, float maxVolume);

  // --- What differs by mode, asked for by the player's control, the contact rules and the enemies.
  // The defeat of the player: in every mode it opens the revive offer first.
  virtual void ShowGameOverPanel() = 0;
  virtual void SetMinSpeedOnBlackHoleHit() = 0;
  // The mode's kill counter of the run; null in a mode that makes no kills.
  virtual eng::Static<int>* RunKills() { return nullptr; }

  bool InPlay() const { return currentPanel == kGamePlayPanel; }
  const std::shared_ptr<eng::AsyncOperation>& pendingLoad() const { return loadingOperation; }
  bool ClockRunning() const { return addTimeScore; }
  float PlayTime() const { return currentTime; }

 protected:
  // The mode's panels in number order.
  virtual std::span<const eng::Weak<eng::Entity>* const> Panels() const = 0;
  // The steps of the rise-speed ramps and the delay between them.
  struct RampSteps {
    float up = kRiseSpeedStep;
    float down = kRiseSpeedStep;
    float delay = kRiseSpeedStepDelay;
  };
  virtual RampSteps Ramp() const { return {}; }

  void ShowSelectedBall();
  void RunClock();
  void StopClock() { addTimeScore = false; }
  // Advances the play time and its tenths of a second.
  void TickClock();
  void StartRampDown();
  // Announces the next milestone of `nextMilestone` (1..7) once `score` reaches it; one a frame at most.
  void CheckMilestone(eng::Static<int>& nextMilestone, std::int64_t score);
  void ShowLoadingProgress();
  // Starts loading `sceneName` behind the loading panel (panel `loadingPanel`), with the clock stopped.
  void LoadSceneBehindPanel(const std::string& sceneName, int loadingPanel);
  // Calls a named method of the first running component of a class the scene may not hold (the crusher, the
  // coin generator); nothing when there is none.
  static void CallOnFirst(const char* className, const char* method);
  // The Back key or the pause key went down this frame.
  static bool PauseAsked();
  // A one-shot at the stored effect volume times `volumeFactor`; silent at volume 0.
  void PlayEffect(const eng::AudioClipRef& clip, float volumeFactor) const;
  // Writes the manager's shared numbers into `out`.
  void ReportModeState(nlohmann::json& out) const;

 private:
  float currentTime = 0.0f;
  double previousTime = 0.0;
  bool addTimeScore = false;
  std::shared_ptr<eng::AsyncOperation> loadingOperation;
};

// Kills × time units; 64-bit so a very long run cannot overflow the product.
inline std::int64_t RunScore(int kills, int timeUnits) { return static_cast<std::int64_t>(kills) * timeUnits; }
// The run score held to the range of the int fields that show and store it.
int SaturatedInt(std::int64_t value);

}  // namespace game
