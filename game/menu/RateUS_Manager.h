#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/app/StateReporter.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/LifeToken.h"

namespace game {

// The rating panel of the level scene, shown after level 3 when the internet is there: the stars call for
// attention until the player taps one; four or five stars lead to the game's store page, fewer to a feedback
// mail. Both open through the platform, which starts the browser or mail program with an argument vector and no
// shell; the mail address is built from escaped parts, so no text can add to it. Either choice closes the panel
// half a second later, through the level manager.
class RateUS_Manager : public eng::Component,  // NOLINT(readability-identifier-naming): the game's name
                       public eng::StateReporter {
 public:
  static constexpr float kResumeDelay = 0.5f;
  static constexpr int kStarsForStore = 4;

  // --- Set in the scene.
  eng::Weak<eng::Animator> mAnimator;
  eng::Weak<eng::Entity> laterButton;
  eng::Weak<eng::Entity> rateButton;
  eng::Weak<eng::Entity> feedbackButton;
  eng::Weak<eng::Entity> title;
  eng::Weak<eng::Entity> db;
  eng::Weak<eng::Entity> keepfloatbtn;
  std::vector<eng::Weak<eng::Entity>> allStars;
  // Configuration.
  std::string storePageAddress;
  std::string feedbackMailAddress;

  const eng::ClassInfo& GetClassInfo() const override;
  void ReportState(nlohmann::json& dump) const override;

  void OnStarButtonClick(int count);
  void OnRateButtonClick();
  void OnFeedBackButtonClick();
  void EmailUs();
  void ResumeGame();

  // URL encoding (a space becomes "+"), then every "+" becomes "%20": "please%20type%20your%20message%20here".
  static std::string MyEscapeURL(const std::string& text);
  // The feedback mail's full address: "mailto:" + the escaped mail address + its subject and body.
  std::string FeedbackMailLink() const;

 protected:
  void Start() override;

 private:
  // A choice was made and the panel is about to close.
  bool Closing() const { return IsInvoking("ResumeGame"); }

  int shownStars = 0;
};

}  // namespace game
