/*
 * Runs the rating panel from the first tap on a star to its closing. Start shows the opening
 * state, OnStarButtonClick lights the stars and offers either the store or the feedback button,
 * and that button's handler opens an address through the platform service. Both handlers then
 * schedule ResumeGame, and while that call is pending Closing() makes them ignore further taps.
 * The panel does not close itself: ResumeGame asks the level manager to do it.
 */
#include "game/menu/RateUS_Manager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/play/WidgetAccess.h"
#include "game/services/I_InternetConnect.h"

namespace game {
namespace {

bool Shown(const eng::Weak<eng::Entity>& entity) {
  const eng::Entity* e = entity.Get();
  return e != nullptr && e->activeSelf();
}

// Letters, digits and "-._~" stand for themselves, a space is "+", every other byte is "%XX".
std::string UrlEncode(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    // Where char is signed, bytes above 127 would reach std::isalnum as negative values, for which
    // its behaviour is undefined.
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      // High half first: "@" is 0x40 and becomes "%40".
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    }
  }
  return out;
}

// The search resumes behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty, or the loop would never end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

eng::Platform* PlatformService() {
  return eng::Engine::HasCurrent() ? eng::Engine::Current().GetService<eng::Platform>() : nullptr;
}

}  // namespace

const eng::ClassInfo& RateUS_Manager::GetClassInfo() const {
  using R = RateUS_Manager;
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<R>("RateUS_Manager", {{"OnStarButtonClick", &R::OnStarButtonClick},
                                                 {"OnRateButtonClick", &R::OnRateButtonClick},
                                                 {"OnFeedBackButtonClick", &R::OnFeedBackButtonClick},
                                                 {"EmailUs", &R::EmailUs},
                                                 {"ResumeGame", &R::ResumeGame}});
  return info;
}

void RateUS_Manager::Start() {
  for (const auto* hidden : {&laterButton, &rateButton, &feedbackButton, &keepfloatbtn}) SetActive(*hidden, false);
  SetActive(title, true);
  SetActive(db, true);
  if (eng::Animator* animator = mAnimator.Get()) animator->SetEnabled(true);
}

void RateUS_Manager::OnStarButtonClick(int count) {
  if (eng::Animator* animator = mAnimator.Get()) animator->SetEnabled(false);
  for (const eng::Weak<eng::Entity>& star : allStars) SetActive(star, false);
  // The clamp keeps the loop inside allStars, while the choice of button below uses the unclamped
  // count. With five stars in the list, a count of 3 lights three and offers feedback; 4 lights
  // four and offers the store.
  shownStars = std::clamp(count, 0, static_cast<int>(allStars.size()));
  for (int i = 0; i < shownStars; ++i) SetActive(allStars[static_cast<std::size_t>(i)], true);
  SetActive(laterButton, true);
  const bool toStore = count >= kStarsForStore;
  SetActive(feedbackButton, !toStore);
  SetActive(rateButton, toStore);
}

void RateUS_Manager::OnRateButtonClick() {
  if (Closing()) return;
  eng::Log::Line("rate btn pressed");
  // Without internet no address opens, but the panel still closes after the delay.
  if (I_InternetConnect::isInternetAvailable) {
    if (eng::Platform* platform = PlatformService()) platform->OpenURL(storePageAddress);
  }
  Invoke("ResumeGame", kResumeDelay);
}

void RateUS_Manager::OnFeedBackButtonClick() {
  if (Closing()) return;
  eng::Log::Line("feed btn pressed");
  // EmailUs lets no exception out, so the closing call below is scheduled even when the mail
  // program fails to start.
  EmailUs();
  Invoke("ResumeGame", kResumeDelay);
}

std::string RateUS_Manager::MyEscapeURL(const std::string& text) {
  std::string escaped = UrlEncode(text);
  // A plus sign in the text is already "%2B" here, so every "+" left stands for a space.
  ReplaceAll(escaped, "+", "%20");
  return escaped;
}

std::string RateUS_Manager::FeedbackMailLink() const {
  // The address is escaped like the rest, its "@" kept, so it cannot bring query fields of its own.
  std::string address = MyEscapeURL(feedbackMailAddress);
  // A literal "%40" in the address has become "%2540" by now, so this restores real "@" signs
  // only.
  ReplaceAll(address, "%40", "@");
  return "mailto:" + address + "?subject=" + MyEscapeURL("feedback") +
         "&body=" + MyEscapeURL("please type your message here");
}

void RateUS_Manager::EmailUs() {
  try {
    if (eng::Platform* platform = PlatformService()) platform->OpenURL(FeedbackMailLink());
  } catch (...) {  // NOLINT(bugprone-empty-catch): a mail program that cannot start leaves play as it is
  }
}

void RateUS_Manager::ResumeGame() {
  if (GamePlayManager_Levels* manager = GamePlayManager_Levels::_Instance.get()) {
    manager->OnRateLaterClick();
  } else {
    eng::Log::Diagnostic("RateUS_Manager: no GamePlayManager_Levels to close the rating panel");
  }
}

void RateUS_Manager::ReportState(nlohmann::json& dump) const {
  // A missing animator is reported as a stopped attention animation.
  const eng::Animator* animator = mAnimator.Get();
  dump["rating"] = {{"shown", entity().activeInHierarchy()},
                    {"stars", shownStars},
                    {"attentionAnimation", animator != nullptr && animator->enabled()},
                    {"laterShown", Shown(laterButton)},
                    {"rateShown", Shown(rateButton)},
                    {"feedbackShown", Shown(feedbackButton)},
                    {"closing", Closing()}};
}

}  // namespace game
