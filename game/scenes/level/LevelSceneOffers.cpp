// The two offers over the level scene's panels: unlocking the levels after 30, and the rating request.
#include <functional>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiRect.h"
#include "game/art/EffectArt.h"
#include "game/art/UiArt.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/menu/MenuLinks.h"
#include "game/menu/RateUS_Manager.h"
#include "game/menu/UnlockLevel_Manager.h"
#include "game/scenes/level/LevelSceneParts.h"
#include "game/scenes/level/LevelSceneWidgets.h"
#include "game/services/AdsConfigLoader.h"

namespace game {
namespace {

using namespace level_ui;  // NOLINT(google-build-using-namespace): the scene's own widget set
using eng::UiRect;

// BuildRatePanel centres the row with a literal 3, the middle of 1 to 5, so changing this count
// alone would leave the stars off centre.
constexpr int kStarCount = 5;
// The stars are 116 wide, so a step of 130 leaves a gap of 14 between neighbours, and five steps
// make the group 650 wide.
constexpr float kStarSpacing = 130.0f;

// An operation of an offer bound to a control; the offer may be gone when it fires.
template <class T>
std::function<void()> On(T& offer, void (T::*operation)()) {
  // The closure holds a weak handle and the member pointer by value. The handle is resolved at
  // each call, so a click that comes after the offer was destroyed does nothing.
  return [weak = eng::Weak<T>(offer), operation] {
    if (T* live = weak.Get()) (live->*operation)();
  };
}

// The stars breathe until one is tapped.
eng::AnimatorController StarsCallForAttention() {
  eng::AnimationClip breathe{"StarsBreathe"};
  // One breath peaks at 1.08 after 0.45 s and is back to normal size at 0.9 s. The last key
  // repeats that size until 1.4 s, which gives half a second of rest.
  breathe.AddLocalScale("", {{0.0f, {1, 1, 1}}, {0.45f, {1.08f, 1.08f, 1}}, {0.9f, {1, 1, 1}}, {1.4f, {1, 1, 1}}});
  eng::AnimatorController controller;
  controller.AddState("attention", breathe, 1.0f, true);
  controller.defaultState = "attention";
  return controller;
}

}  // namespace

// Reads context.manager without a check, so it can run only in the level scene. The offer
// component is added before the buttons because they bind to it. The panel's active state is left
// as FullPanel gives it, unlike BuildRatePanel, which hides its own.
eng::Entity& BuildUnlockPanel(LevelSceneContext& context) {
  const UiArt& art = GetUiArt();
  GamePlayManager_Levels& m = *context.manager;
  eng::Entity& panel = FullPanel(*context.canvas, "unlockMoreLevelPanel");
  auto& offer = panel.AddComponent<UnlockLevel_Manager>();
  Backdrop(panel, art.panelLarge, {960, 1100});
  Label(panel, "title", "MORE LEVELS", {0.5f, 0.5f}, {0, 400}, {860, 130}, 84.0f, kTextGold);
  Label(panel, "subtitle", "Levels 31 to 60 are waiting.\nOpen them for good:", {0.5f, 0.5f}, {0, 205}, {860, 150},
        46.0f);
  // The label is made from the offer's own price constant, so the number on the button follows any
  // change to it.
  eng::Button& diamonds =
      MakeButton(panel, "unlockDiamondButton", std::to_string(UnlockLevel_Manager::kUnlockPrice),
                 On(offer, &UnlockLevel_Manager::ReviveThroughDiamonds), art.greenButton, {0.5f, 0.5f}, {0, 30});
  // The 120 of inset keeps the number clear of the diamond, which is 110 wide and centred 90 left
  // of the middle.
  if (eng::Text* price = ButtonLabel(diamonds)) UiRect::Of(*price).Stretch(120, 0, 0, 0);
  Picture(diamonds.entity(), "diamondIcon", GetEffectArt().diamonds.front(), {-90, 0}, {110, 110});
  eng::Button& video =
      MakeButton(panel, "unlockVideoButton", "    VIDEO", On(offer, &UnlockLevel_Manager::ShowRewardedAD),
                 art.blueButton, {0.5f, 0.5f}, {0, -155});
  Picture(video.entity(), "videoIcon", art.videoIcon, {-130, 4}, {84, 84});
  offer.videostatusTextfield =
      &Label(panel, "videostatusTextfield", "", {0.5f, 0.5f}, {0, -295}, {880, 110}, 40.0f, kTextGold);
  // Leaving goes straight to the level manager; the offer takes no part in it.
  MakeButton(panel, "menuButton", "MENU", Bind(m, &GamePlayManager_Levels::LoadMenu), art.orangeButton, {0.5f, 0.5f},
             {0, -435}, {360, 130});
  return panel;
}

// Works from context.flow instead of context.manager, so it serves the scenes that play a level
// number. In endless mode flow is null and this must not be called.
eng::Entity& BuildRatePanel(LevelSceneContext& context) {
  const UiArt& art = GetUiArt();
  LevelFlowManager& m = *context.flow;
  eng::Entity& rate = FullPanel(*context.canvas, "ratePannel");
  auto& rating = rate.AddComponent<RateUS_Manager>();
  const MenuLinks links = MenuLinks::LoadFile(AdsConfigLoader::DefaultPath());
  rating.storePageAddress = links.storePage;
  rating.feedbackMailAddress = links.feedbackMail;

  eng::Entity& dialog = Group(rate, "db", {0, 0}, {900, 700});
  UiRect::Of(Backdrop(dialog, art.panelSmall, {900, 700})).Stretch();
  rating.db = &dialog;
  // The title is a child of the whole panel, not of the dialog, so hiding db leaves it on screen.
  // The rating component gets it as a separate entity for that reason.
  rating.title =
      &Label(rate, "title", "Enjoying Flail Rise?", {0.5f, 0.5f}, {0, 240}, {840, 100}, 60.0f, kTextGold).entity();
  Label(dialog, "hint", "Tap a star to rate us", {0.5f, 0.5f}, {0, 150}, {840, 60}, 40.0f, kTextDim);

  eng::Entity& stars = Group(dialog, "stars", {0, 30}, {kStarSpacing * kStarCount, 130});
  const ButtonArt slot{art.killStarSlot, art.killStarSlot};
  for (int n = 1; n <= kStarCount; ++n) {
    // Star 1 lands at 130 * (1 - 3) = -260, star 3 at 0 and star 5 at 260.
    const glm::vec2 at{kStarSpacing * (static_cast<float>(n) - 3.0f), 0};
    // On() binds only operations without arguments, so the star number is captured here by value,
    // one closure per star.
    auto tap = [weak = eng::Weak<RateUS_Manager>(rating), n] {
      if (RateUS_Manager* live = weak.Get()) live->OnStarButtonClick(n);
    };
    MakeButton(stars, "starButton" + std::to_string(n), "", tap, slot, {0.5f, 0.5f}, at, {116, 116});
    // The lit star has the same place and size as its slot and starts hidden. Star n is stored at
    // allStars[n - 1], while the click reports n itself.
    eng::Image& lit = Picture(stars, "star" + std::to_string(n), art.killStar, at, {116, 116});
    lit.entity().SetActive(false);
    rating.allStars.emplace_back(lit.entity());
  }
  // The animator sits on the group, so the five slots and their lit stars swell together.
  rating.mAnimator = &stars.AddComponent<eng::Animator>(StarsCallForAttention());

  eng::Button& store = MakeButton(dialog, "rateButton", "RATE US", On(rating, &RateUS_Manager::OnRateButtonClick),
                                  art.greenButton, {0.5f, 0.5f}, {-200, -190}, {360, 130});
  // Feedback shares its place with the rate button above, so only one of the two can be shown at a
  // time without overlapping.
  eng::Button& mail =
      MakeButton(dialog, "feedbackButton", "FEEDBACK", On(rating, &RateUS_Manager::OnFeedBackButtonClick),
                 art.blueButton, {0.5f, 0.5f}, {-200, -190}, {360, 130});
  eng::Button& later = MakeButton(dialog, "laterButton", "LATER", Bind(m, &LevelFlowManager::OnRateLaterClick),
                                  art.orangeButton, {0.5f, 0.5f}, {200, -190}, {360, 130});
  // They come with the first star tapped.
  for (eng::Button* button : {&store, &mail, &later}) {
    if (eng::Text* label = ButtonLabel(*button)) label->fontSize = 46.0f;
    button->entity().SetActive(false);
  }
  rating.rateButton = &store.entity();
  rating.feedbackButton = &mail.entity();
  rating.laterButton = &later.entity();
  rate.SetActive(false);
  return rate;
}

}  // namespace game
