/*
 * Builds the level scene's interface on one canvas and hands the pieces that change during play to
 * the objects that drive them. BuildInterface stores the canvas in the context, then runs the
 * builders in turn; each creates its entities and writes pointers to them into the level manager,
 * the player's control or a component of its own. The order matters: the play panel makes the hint
 * line, the messages build their shared place around that line, and the stage banner then looks
 * that place up on the canvas. Builders outside the unnamed namespaces take their manager, control
 * or actions as arguments, so they don't depend on the level context.
 */
#include <functional>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiRect.h"
#include "game/art/EffectArt.h"
#include "game/art/GameSounds.h"
#include "game/art/UiArt.h"
#include "game/crusher/CrusherPositionManager.h"
#include "game/foundation/AchievementMessage.h"
#include "game/foundation/GP_ScoreTextAnim.h"
#include "game/foundation/I_SfxPlayController.h"
#include "game/foundation/SpeechBubbles.h"
#include "game/foundation/TotalScoreAnimator.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/levels/HealthBarManager.h"
#include "game/levels/StageClearTextAnimator.h"
#include "game/levels/UserBallCollisionManager_Levels.h"
#include "game/levels/UserChainCollisionManager_Levels.h"
#include "game/levels/UserControl_Levels.h"
#include "game/play/MessagePlace.h"
#include "game/scenes/level/LevelSceneParts.h"
#include "game/scenes/level/LevelSceneWidgets.h"
#include "game/services/ReviveManager.h"
#include "game/services/ReviveOffer.h"

namespace game {
namespace {

using eng::Color;
using eng::UiFactory;
using eng::UiRect;

using namespace level_ui;  // NOLINT(google-build-using-namespace): the scene's own widget set

// Builds the two screens that come before play and keeps in the manager the parts it needs later:
// the level caption, the start button with its label, and both panels.
void BuildSplashAndIntro(LevelSceneContext& context, const UiArt& art) {
  GamePlayManager_Levels& m = *context.manager;
  m.prevLoadingSplashPanel = &SplashPanel(*context.canvas, "FLAIL RISE", "Cut the chains. Guard your own.");

  // One press of the start button is bound to all of these manager methods: the click sound, the
  // game's set-up, the switch to the play panel, the first objects and the stage 1 report.
  const Intro intro =
      IntroPanel(*context.canvas, art, {"initCurrentLevelText", "Level 1", {}},
                 BindAll(m, {&GamePlayManager_Levels::PlayStartButtonClickAudio, &GamePlayManager_Levels::SetUpGame,
                             &GamePlayManager_Levels::ShowGamePlayPanel, &GamePlayManager_Levels::DisplayInitialObjects,
                             &GamePlayManager_Levels::Stage1StartAnalytics}),
                 true);
  // The caption is found again by name, so this string has to stay the same as the one passed to
  // IntroPanel above.
  m.initCurrentLevelText = intro.panel->FindInDescendants("initCurrentLevelText")->GetComponent<eng::Text>();
  m.startButtonTextField = ButtonLabel(*intro.start);
  m.startButton = &intro.start->entity();
  m.introPanel = intro.panel;
}

}  // namespace

// Builds the bar and returns its group, while `out` receives the manager that drives it. A caller
// may pass `addBar` to attach its own kind of HealthBarManager; with an empty function the plain
// one is added.
eng::Entity& BuildHealthBar(eng::Entity& panel, const UiArt& art, HealthBarManager*& out,
                            const std::function<HealthBarManager&(eng::Entity&)>& addBar) {
  eng::Entity& bar = UiFactory::CreateGroup(panel, "healthBarGroup");
  UiRect::Of(bar).Place({0.5f, 1.0f}, {0, -play_layout::kHudRowTwo}, {250, 50});
  // The pulse at the end of this function scales the whole group, and a centred pivot lets it grow
  // evenly to all sides instead of sliding away from its place.
  UiRect::Of(bar).pivot = {0.5f, 0.5f};
  UiFactory::CreateImage(bar, "frame", art.healthBarFrame);
  // The frame just created is the group's last child, so it has to be stretched before another
  // child is added.
  UiRect::Of(*bar.children().back()).Stretch();
  // Both fills are horizontal and start full. The inset of 8 on each side keeps them inside the
  // frame: in the 250 by 50 group a fill is 234 by 34.
  auto makeFill = [&](const char* name, const eng::SpriteRef& sprite) -> eng::Image& {
    eng::Image& fill = UiFactory::CreateImage(bar, name, sprite);
    fill.type = eng::Image::Type::Filled;
    fill.fillMethod = eng::Image::FillMethod::Horizontal;
    fill.fillAmount = 1.0f;
    UiRect::Of(fill).Stretch(8, 8, 8, 8);
    return fill;
  };
  // Red is created before green and has the same rectangle, so it comes earlier among the children
  // and lies under the green. It can show only where the green has become shorter.
  eng::Image& red = makeFill("redHB", art.healthBarFollower);
  eng::Image& green = makeFill("healthBar", art.healthBarFill);
  HealthBarManager& manager = addBar ? addBar(bar) : bar.AddComponent<HealthBarManager>();
  manager.healthBar = &green;
  manager.redHB = &red;
  out = &manager;
  // Two swells to 1.2 within one second, ending at the normal size. The empty path means the bar
  // itself, so frame and fills grow together.
  eng::AnimationClip pulse{"HealthbarFirstTimeAnimation", eng::WrapMode::Once};
  pulse.AddLocalScale(
      "",
      {{0.0f, {1, 1, 1}}, {0.25f, {1.2f, 1.2f, 1}}, {0.5f, {1, 1, 1}}, {0.75f, {1.2f, 1.2f, 1}}, {1.0f, {1, 1, 1}}});
  auto& animation = bar.AddComponent<eng::Animation>();
  // Without this the pulse would run as soon as the bar appears; now it waits until something
  // plays it by name.
  animation.playAutomatically = false;
  animation.AddClip(pulse);
  return bar;
}

// Makes the state machine for a number that jumps when it changes. It rests in idle, goes to pop
// on the trigger and comes back by itself when the 0.25 second clip has run out.
eng::AnimatorController ScorePopController() {
  eng::AnimationClip idle{"idle", eng::WrapMode::Loop};
  // The keys are equal on purpose: idle holds the scale at 1, so a pop that was cut short can't
  // leave the text enlarged.
  idle.AddLocalScale("", {{0.0f, {1, 1, 1}}, {1.0f, {1, 1, 1}}});
  eng::AnimationClip pop{"pop", eng::WrapMode::Once};
  pop.AddLocalScale("", {{0.0f, {1, 1, 1}}, {0.1f, {1.3f, 1.3f, 1}}, {0.25f, {1, 1, 1}}});
  eng::AnimatorController controller;
  controller.AddState("idle", idle, 1.0f, true).AddState("pop", pop).AddTrigger("pop");
  controller.defaultState = "idle";
  controller.AddTransition("idle", "pop").WhenTrigger("pop");
  // Lets points that arrive quickly each give a jump. With triggers at 0 and 0.1 seconds, the
  // second starts the pop again and idle returns at about 0.35 instead of 0.25.
  controller.AddTransition("pop", "pop").WhenTrigger("pop");
  controller.AddTransition("pop", "idle").WithExitTime();
  return controller;
}

namespace {

// Builds what is on screen during play. HUD texts hang from the top edge, hence the negated row
// heights, and most of the pointers go to the manager; the health bar and the hit flash go to the
// player's control.
void BuildGamePlayPanel(LevelSceneContext& context, const UiArt& art, UserControl_Levels& control) {
  GamePlayManager_Levels& m = *context.manager;
  eng::Entity& panel = UiFactory::CreateGroup(*context.canvas, "gamePlayPanel");
  UiRect::Of(panel).Stretch();
  m.gamePlayPanel = &panel;

  BuildHudBand(panel);
  eng::Text& score = Label(panel, "gpScoreText", "Score : 0", {0.0f, 1.0f}, {30, -play_layout::kHudRowOne}, {330, 70},
                           44.0f, kTextLight, eng::TextAlign::MiddleLeft);
  // With the pivot on the left edge the label runs from 30 to 360 across the panel, and the pop
  // grows it to the right rather than over the screen's edge.
  UiRect::Of(score).pivot = {0.0f, 0.5f};
  m.gpScoreText = &score;
  auto& pop = score.entity().AddComponent<eng::Animator>(ScorePopController());
  auto& scoreAnim = score.entity().AddComponent<GP_ScoreTextAnim>();
  scoreAnim.mAnim = &pop;
  m.mScoreTextAnimator = &scoreAnim;
  m.currentLevelDisplayField = &StackedHudNumber(panel, "currentLevelDisplayField", "LEVEL", "1/60", {0.5f, 1.0f},
                                                 {0, -play_layout::kHudRowOne}, 150);
  m.currentLevelDisplayField->color = kTextGold;
  // The 85 is half of the column's width of 170, so the centred column ends at kHudTextRightEdge,
  // in line with the total in the row below.
  m.killsTextGP = &StackedHudNumber(panel, "killsTextGP", "KILLS", "0/500", {1.0f, 1.0f},
                                    {-play_layout::kHudTextRightEdge - 85, -play_layout::kHudRowOne}, 170);
  m.tbsText = &HudNumber(panel, "tbsText", "TIME", "0", {0.0f, 1.0f}, {30, -play_layout::kHudRowTwo}, 80, 150);
  m.TotalScoreText = &HudNumber(panel, "TotalScoreText", "TOTAL", "0", {1.0f, 1.0f},
                                {-play_layout::kHudTextRightEdge, -play_layout::kHudRowTwo}, 90, 150);
  m.TotalScoreText->color = kTextGold;
  // BuildMessages reads the hint line through the context's mode, so it has to be set before that
  // builder runs.
  m.hintText = &BuildHintLine(panel);

  eng::Button& pause = BuildHudPauseButton(
      panel, art, BindAll(m, {&GamePlayManager_Levels::PlayButtonClickAudio, &GamePlayManager_Levels::ShowPausePanel}));
  m.mHomeButtonGP_panel = &pause.entity();

  HealthBarManager* health = nullptr;
  eng::Entity& bar = BuildHealthBar(panel, art, health);
  control.mHealthBar = health;

  eng::Joystick& stick = PlaceJoystick(panel, art);
  // The control and the manager share one joystick, so a replacement has to be given to both.
  control.mJoystick = &stick;
  m.mJoyStick = &stick;

  // Shown on a hit: a red rim over the whole screen.
  eng::Image& flash = UiFactory::CreateImage(panel, "hitEffectRed", art.hitFlash);
  UiRect::Of(flash).Stretch();
  flash.entity().SetActive(false);
  // The rim is given 0.25 seconds per showing, so the control only has to switch the entity on at
  // a hit.
  HideAfterShown(flash.entity(), 0.25f);
  control.hitEffectRed = &flash.entity();
  (void)bar;
}

}  // namespace

// Builds the milestone message and the praise bubble. It takes the general FlailControl, as
// nothing here needs the level's own control.
void BuildMessages(LevelSceneContext& context, const UiArt& art, FlailControl& control) {
  eng::Entity& canvas = *context.canvas;
  // The milestone message.
  eng::Entity& ach = UiFactory::CreateGroup(canvas, "achievementMessage");
  PlaceInMessageRow(ach, 1000);
  eng::Entity& effect = UiFactory::CreateGroup(ach, "achEffect");
  UiRect::Of(effect).Stretch();
  eng::Text& achText = Label(effect, "messageTextField", "", {0.5f, 0.5f}, {0, 0}, {1000, 100}, 50.0f, kTextGold);
  HideAfterShown(effect, 1.5f);
  // The component sits on the outer group and only the inner effect is shown and hidden, so the
  // component itself stays active between messages.
  auto& message = ach.AddComponent<AchievementMessage>();
  message.achEffect = &effect;
  message.messageTextField = &achText;
  // The shared message place is built around the hint line. With no hint line there is no place,
  // and the milestone message then shows without being registered anywhere.
  if (eng::Text* hint = context.mode->hintText.Get()) {
    BuildMessagePlace(canvas, *hint).AddShownEntity(effect);
  }

  // Every third kill: a word of praise over the player.
  eng::Entity& bubbleRoot = UiFactory::CreateGroup(canvas, "speechBubble");
  UiRect::Of(bubbleRoot).Place({0.5f, 0.5f}, {0, 0}, {420, 200});
  eng::Image& frame = UiFactory::CreateImage(bubbleRoot, "sb", art.speechBubble);
  UiRect::Of(frame).Place({0.5f, 0.5f}, {0, 0}, {420, 200});
  // The bubble gets the player's and the camera's transforms because it has to stand over a moving
  // figure while its own entity lives on the canvas.
  auto& bubbles = bubbleRoot.AddComponent<SpeechBubbles>();
  bubbles.playerT = context.player;
  bubbles.cameraT = context.cameraRoot;
  bubbles.sb = &frame.entity();
  // The words share one spot inside the frame and would overlap if shown together, so they are
  // handed over as a list to choose from.
  for (const char* word : {"Nice!", "Great!", "Smashing!", "Unstoppable!"}) {
    eng::Text& t =
        Label(frame.entity(), "bubble", word, {0.5f, 0.5f}, {0, 10}, {400, 120}, 54.0f, Color::FromHex(0x1E2530FF));
    bubbles.allBubbles.emplace_back(t.entity());
  }
  // The root starts inactive, and the control holds it to switch it on.
  bubbleRoot.SetActive(false);
  control.speechBubble = &bubbleRoot;
}

namespace {

// Makes the banner's state machine. The state names are part of the contract with
// BuildStageBanner, which compares the current state with "show" and plays "hidden" to cut a
// banner short.
eng::AnimatorController StageBannerController() {
  eng::AnimationClip hidden{"hidden", eng::WrapMode::Loop};
  // The banner drops from above the screen into the message place and rises out again.
  const float shown = play_layout::MessageCentreFromMiddle();
  // Holds the banner at 1400, above the screen. Jumping to this state in the middle of a showing
  // therefore takes the banner away at once.
  hidden.AddLocalPosition("", {{0.0f, {0, 1400, 0}}, {1.0f, {0, 1400, 0}}});
  eng::AnimationClip show{"NextStage", eng::WrapMode::Once};
  // It drops in 0.35 seconds, stands still until 1.8, which leaves 1.45 seconds to read it, and is
  // gone at 2.2.
  show.AddLocalPosition("",
                        {{0.0f, {0, 1400, 0}}, {0.35f, {0, shown, 0}}, {1.8f, {0, shown, 0}}, {2.2f, {0, 1400, 0}}});
  eng::AnimatorController controller;
  controller.AddState("hidden", hidden, 1.0f, true).AddState("show", show).AddTrigger("NextStage");
  controller.defaultState = "hidden";
  controller.AddTransition("hidden", "show").WhenTrigger("NextStage");
  // A new stage during a showing starts the drop again from the top, so its text also gets the
  // full reading time.
  controller.AddTransition("show", "show").WhenTrigger("NextStage");
  controller.AddTransition("show", "hidden").WithExitTime();
  return controller;
}

void BuildStageBanner(LevelSceneContext& context, const UiArt& art) {
  // A light touch of the stage change over the playfield; a stronger one washed the whole screen out.
  eng::Image& flash = UiFactory::CreateImage(*context.canvas, "stageTransitionImage", nullptr, {1, 1, 1, 0.08f});
  // The last inset leaves the HUD band at the top uncovered, so its numbers keep their colours.
  UiRect::Of(flash).Stretch(0, 0, 0, play_layout::kHudBandHeight);
  flash.raycastTarget = false;
  flash.entity().SetActive(false);
  eng::Entity& banner = UiFactory::CreateGroup(*context.canvas, "stageTextObjT");
  UiRect::Of(banner).Place({0.5f, 0.5f}, {0, 0}, {900, play_layout::kMessageRowHeight});
  // Place has just centred the banner. This moves it to the height of the hidden state, so it
  // isn't seen in mid-screen before the animator first runs.
  banner.transform().SetLocalPosition({0, 1400, 0});
  UiFactory::CreateImage(banner, "ribbon", art.stageBanner);
  UiRect::Of(*banner.children().back()).Stretch();
  eng::Text& text = Label(banner, "stageText", "", {0.5f, 0.5f}, {0, 0}, {640, 90}, 56.0f, kTextLight);
  auto& animator = banner.AddComponent<eng::Animator>(StageBannerController());
  auto& stage = banner.AddComponent<StageClearTextAnimator>();
  stage.mText = &text;
  stage.stageTransitionImage = &flash.entity();
  stage.mAnim = &animator;
  stage.mAudSrc = &banner.AddComponent<eng::AudioSource>();
  stage.waveAudio = GetGameSounds().wave;
  stage.stageCompleteAudio = GetGameSounds().stageComplete;
  context.manager->stageTextObjT = &banner;
  // Registers the banner with the shared place through two callbacks: one tells whether it is
  // showing, the other removes it. Both hold the animator weakly, so after its end the first
  // answers false and the second does nothing.
  if (auto* place = context.canvas->GetComponent<MessagePlace>()) {
    const eng::Weak<eng::Animator> weak(animator);
    place->AddMessage({"stageBanner",
                       [weak] {
                         const eng::Animator* live = weak.Get();
                         return live && live->CurrentStateName() == "show";
                       },
                       [weak] {
                         if (eng::Animator* live = weak.Get()) live->Play("hidden");
                       }});
  }
}

}  // namespace

// The revive offer: a count and a bar running down, with diamonds and a video as ways back into the run.
eng::Entity& BuildRevivePanel(eng::Entity& canvas, const UiArt& art,
                              const std::function<ReviveOffer&(eng::Entity&)>& addOffer) {
  // `addOffer` decides which ReviveOffer runs the panel, and the controls below are wired to
  // whatever it returns. Unlike the health bar's `addBar` it has no fallback: calling an empty
  // std::function throws.
  eng::Entity& panel = FullPanel(canvas, "revivePanel");
  ReviveOffer& offer = addOffer(panel);
  // The offer may be gone when a control fires.
  auto bind = [weak = eng::Weak<ReviveOffer>(offer)](void (ReviveOffer::*operation)()) -> std::function<void()> {
    return [weak, operation] {
      if (ReviveOffer* live = weak.Get()) (live->*operation)();
    };
  };
  Backdrop(panel, art.panelLarge, {960, 1200});
  Label(panel, "title", "OUT OF HEALTH", {0.5f, 0.5f}, {0, 480}, {900, 120}, 80.0f, kTextGold);
  Label(panel, "subtitle", "Continue?", {0.5f, 0.5f}, {0, 390}, {800, 80}, 54.0f);

  eng::Text& count = Label(panel, "counterTextField", "5", {0.5f, 0.5f}, {0, 255}, {300, 200}, 170.0f, kTextGold);
  eng::AnimationClip pulse{"CounterPulse", eng::WrapMode::Once};
  // Each count starts at 1.35 and settles to its normal size in 0.3 seconds, well before a count
  // of one second would change.
  pulse.AddLocalScale("", {{0.0f, {1.35f, 1.35f, 1}}, {0.3f, {1, 1, 1}}});
  auto& pulseAnim = count.entity().AddComponent<eng::Animation>();
  pulseAnim.playAutomatically = false;
  pulseAnim.AddClip(pulse);
  // Naming the clip makes it the one a plain play call starts, while the line above the AddClip
  // keeps it from starting on its own.
  pulseAnim.clip = "CounterPulse";
  offer.counterTextField = &count;
  offer.counterAnim = &pulseAnim;

  eng::Entity& bar = UiFactory::CreateGroup(panel, "counterBar");
  UiRect::Of(bar).Place({0.5f, 0.5f}, {0, 125}, {760, 96});
  UiFactory::CreateImage(bar, "frame", art.healthBarFrame);
  UiRect::Of(*bar.children().back()).Stretch();
  eng::Image& fill = UiFactory::CreateImage(bar, "counterBarImage", art.healthBarFill);
  fill.type = eng::Image::Type::Filled;
  fill.fillMethod = eng::Image::FillMethod::Horizontal;
  // The inset of 18 leaves a fill of 724 by 60 inside the 760 by 96 frame.
  UiRect::Of(fill).Stretch(18, 18, 18, 18);
  offer.counterBarImage = &fill;

  eng::Button& diamonds = MakeButton(panel, "diamondButton", "20", bind(&ReviveOffer::ReviveThroughDiamonds),
                                     art.greenButton, {0.5f, 0.5f}, {0, -130});
  // The inset of 120 on the left moves the middle of the price 60 to the right. The gem stands 60
  // to the left, so the pair is balanced around the button's centre.
  if (eng::Text* price = ButtonLabel(diamonds)) UiRect::Of(*price).Stretch(120, 0, 0, 0);
  eng::Image& gem = UiFactory::CreateImage(diamonds.entity(), "diamondIcon", GetEffectArt().diamonds.front());
  gem.preserveAspect = true;
  // The gem lies over the button, and as a touch target it would take presses meant for it.
  gem.raycastTarget = false;
  UiRect::Of(gem).Place({0.5f, 0.5f}, {-60, 0}, {110, 110});
  eng::Button& video = MakeButton(panel, "videoButton", "WATCH VIDEO", bind(&ReviveOffer::ShowRewardedAD),
                                  art.blueButton, {0.5f, 0.5f}, {0, -310});
  eng::Button& giveUp = MakeButton(panel, "giveUpButton", "No thanks", bind(&ReviveOffer::OnGiveUp), art.redButton,
                                   {0.5f, 0.5f}, {0, -480}, {360, 120});
  if (eng::Text* label = ButtonLabel(giveUp)) label->fontSize = 44.0f;
  // The choices are kept as one group, so the offer can switch them together.
  offer.continueObjs = {&diamonds.entity(), &video.entity(), &giveUp.entity()};

  eng::Button& resume = MakeButton(panel, "reviveResumeButton", "RESUME", bind(&ReviveOffer::OnSuccesfullRevival),
                                   art.greenButton, {0.5f, 0.5f}, {0, -220});
  // Resume stands at -220, halfway between the diamond button at -130 and the video button at
  // -310, so it must not be shown along with them. It starts hidden and the offer holds it.
  resume.entity().SetActive(false);
  offer.resumeButton = &resume.entity();

  offer.videoStatusTextField = &Label(panel, "videoStatusTextField", "", {0.5f, 0.5f}, {0, 20}, {900, 100}, 42.0f);
  offer.mAudSrc = &panel.AddComponent<eng::AudioSource>();
  offer.countingAudio = GetGameSounds().countingTick;
  // Built hidden: each showing starts a count, and a count begun at scene start would run on behind play.
  panel.SetActive(false);
  return panel;
}

// The mode receives the text and the bar to update, while the panel itself is returned for the
// caller to store.
eng::Entity& BuildLoadingPanel(eng::Entity& canvas, const UiArt& art, ModeManager& mode) {
  eng::Entity& loading = FullPanel(canvas, "loadingPanel", Color::FromHex(0x0B0E14FF));
  mode.loadingText = &Label(loading, "loadingText", "Loading 0%", {0.5f, 0.5f}, {0, 60}, {800, 100}, 60.0f);
  eng::Image& bar = UiFactory::CreateImage(loading, "loadingBarImage", art.healthBarFill);
  bar.type = eng::Image::Type::Filled;
  // Starts empty, to agree with the 0% in the text.
  bar.fillAmount = 0.0f;
  UiRect::Of(bar).Place({0.5f, 0.5f}, {0, -60}, {700, 50});
  mode.loadingBarImage = &bar;
  return loading;
}

// Builds the pause panel for any mode: what resume, replay and menu do comes in through `actions`,
// and the score text and slider go to the mode and the control.
eng::Entity& BuildPausePanel(eng::Entity& canvas, const UiArt& art, ModeManager& mode, FlailControl& control,
                             const PauseActions& actions) {
  eng::Entity& pause = FullPanel(canvas, "pausePanel");
  Backdrop(pause, art.panelLarge, {960, 1200});
  Label(pause, "title", "PAUSED", {0.5f, 0.5f}, {0, 440}, {800, 140}, 96.0f, kTextGold);
  Label(pause, "scoreCaption", "SCORE", {0.5f, 0.5f}, {0, 332}, {800, 44}, 30.0f, kTextDim);
  mode.currentScoreTextPauseMenu =
      &Label(pause, "currentScoreTextPauseMenu", "0", {0.5f, 0.5f}, {0, 265}, {800, 90}, 64.0f);
  Label(pause, "sensitivityLabel", "Control sensitivity", {0.5f, 0.5f}, {0, 175}, {800, 60}, 40.0f);
  eng::Slider& sensitivity = UiFactory::CreateSlider(pause, "controlSenSlider", 3.0f);
  sensitivity.minValue = 1.0f;
  sensitivity.maxValue = 5.0f;
  sensitivity.wholeNumbers = true;
  UiRect::Of(sensitivity).Place({0.5f, 0.5f}, {0, 120}, {600, 50});
  // The handler is attached after the value and range are set, so setting up the slider can't
  // report a change. The control is held weakly, as the slider may outlive it.
  sensitivity.onValueChanged = [weak = eng::Weak<FlailControl>(control)](float value) {
    if (FlailControl* live = weak.Get()) live->OnControlSensitivityChange(value);
  };
  control.controlSenSlider = &sensitivity;
  // Resuming restarts the crusher's moving parts, which the pause stopped.
  const auto resumeAndRestartCrusher = [resume = actions.resume] {
    if (resume) resume();
    // A level without a crusher has no instance, and the button then only resumes play.
    if (CrusherPositionManager* crusher = CrusherPositionManager::_Instance.get()) crusher->OnGameResume();
  };
  eng::Button& resume =
      MakeButton(pause, "resumeButton", "RESUME", resumeAndRestartCrusher, art.greenButton, {0.5f, 0.5f}, {0, -20});
  SetDefaultButton(pause, resume);
  MakeButton(pause, "replayButton", "REPLAY", actions.replay, art.blueButton, {0.5f, 0.5f}, {0, -200});
  MakeButton(pause, "menuButton", "MENU", actions.menu, art.orangeButton, {0.5f, 0.5f}, {0, -380});
  return pause;
}

// Adds a caption and its value on one line and returns the value, the only part that changes. Each
// is 400 wide and centred 200 from the middle, so they meet at the centre without overlapping,
// with their texts at the outer edges.
eng::Text& CaptionedRow(eng::Entity& panel, const std::string& name, const std::string& caption,
                        const std::string& text, float y) {
  Label(panel, name + "Caption", caption, {0.5f, 0.5f}, {-200, y}, {400, 64}, 40.0f, kTextDim,
        eng::TextAlign::MiddleLeft);
  return Label(panel, name, text, {0.5f, 0.5f}, {200, y}, {400, 64}, 48.0f, kTextLight, eng::TextAlign::MiddleRight);
}

// Adds the final score with its counting animation and sound, all on the label's own entity, so
// that showing the label enables them together.
eng::Text& BuildTotalScore(eng::Entity& panel, glm::vec2 at) {
  eng::Text& total = Label(panel, "gameOverTotal", "0", {0.5f, 0.5f}, at, {800, 120}, 84.0f, kTextGold);
  auto& totalAnimator = total.entity().AddComponent<TotalScoreAnimator>();
  totalAnimator.mText = &total;
  totalAnimator.mAudSrc = &total.entity().AddComponent<eng::AudioSource>();
  // The count plays at full scale; its source follows the effect volume, set when the total is shown.
  auto& volume = total.entity().AddComponent<I_SfxPlayController>();
  volume.processAt = I_SfxPlayController::ProcessAt::onEnable;
  // Takes the source from the animator, so that has to be assigned first; both then work on the
  // same one.
  volume.mAudSrc = totalAnimator.mAudSrc;
  totalAnimator.scoreCountAudio = GetGameSounds().scoreTick;
  return total;
}

namespace {

void BuildResultPanels(LevelSceneContext& context, const UiArt& art) {
  GamePlayManager_Levels& m = *context.manager;
  eng::Entity& canvas = *context.canvas;

  UserControl_Levels& control = *context.player->GetComponent<UserControl_Levels>();
  // The actions are given by position: resume, replay, menu. They have the same type, so swapping
  // two would still compile and would only exchange what the buttons do.
  eng::Entity& pause = BuildPausePanel(
      canvas, art, m, control,
      {BindAll(m, {&GamePlayManager_Levels::PlayButtonClickAudio, &GamePlayManager_Levels::ShowGamePlayPanel}),
       Bind(m, &GamePlayManager_Levels::LoadGamePlay2), Bind(m, &GamePlayManager_Levels::LoadMenu)});
  m.pausePanel = &pause;

  eng::Entity& over = FullPanel(canvas, "gameOverPanel");
  Backdrop(over, art.panelLarge, {960, 1300});
  // Sized for its longest title, the two lines of the end of the levels.
  m.panelTitle = &Label(over, "panelTitle", "GAME OVER", {0.5f, 0.5f}, {0, 515}, {900, 180}, 72.0f, kTextGold);
  m.dialogBoxTitle = &Label(over, "dialogBoxTitle", "TRY AGAIN", {0.5f, 0.5f}, {0, 380}, {800, 90}, 56.0f);
  m.lcTotalKillsText = &CaptionedRow(over, "lcTotalKillsText", "KILLS", "0", 275);
  m.lcTBS_Text = &CaptionedRow(over, "lcTBS_Text", "TIME x KILLS", "0 x 0", 200);
  Label(over, "totalCaption", "SCORE", {0.5f, 0.5f}, {0, 130}, {800, 50}, 36.0f, kTextDim);
  BuildTotalScore(over, {0, 60});
  m.playerCurrentBestTextField = &CaptionedRow(over, "playerCurrentBestTextField", "BEST", "0", -45);
  eng::Button& restart = MakeButton(over, "restartButton", "REPLAY", Bind(m, &GamePlayManager_Levels::LoadGamePlay2),
                                    art.greenButton, {0.5f, 0.5f}, {0, -200});
  m.restartButton = &restart.entity();
  SetDefaultButton(over, restart);
  // Endless takes the same place as replay, so only one of the two may be visible. The manager
  // keeps both entities to choose between them.
  eng::Button& endless =
      MakeButton(over, "endlessModeButton", "ENDLESS", Bind(m, &GamePlayManager_Levels::LoadGamePlay1), art.blueButton,
                 {0.5f, 0.5f}, {0, -200});
  m.endlessModeButton = &endless.entity();
  MakeButton(over, "menuButton", "MENU", Bind(m, &GamePlayManager_Levels::LoadMenu), art.orangeButton, {0.5f, 0.5f},
             {0, -400});
  m.gameOverPanel = &over;

  m.levelCompletePanel = &BuildLevelCompletePanel(context);

  // The level's offer is a ReviveManager; the panel builder itself sees it only as a ReviveOffer.
  m.revivePanel = &BuildRevivePanel(
      canvas, art, [](eng::Entity& panel) -> ReviveOffer& { return panel.AddComponent<ReviveManager>(); });

  m.unlockMoreLevelPanel = &BuildUnlockPanel(context);

  eng::Entity& loading = BuildLoadingPanel(canvas, art, m);
  m.loadingPanel = &loading;

  m.ratePannel = &BuildRatePanel(context);
}

}  // namespace

// Needs a context with its scene, manager, mode, camera and player already filled in, and the
// player must carry UserControl_Levels, as it is used here and again for the result panels.
void BuildInterface(LevelSceneContext& context) {
  const UiArt& art = GetUiArt();
  eng::Canvas& canvas = UiFactory::CreateCanvas(*context.scene, "Canvas");
  // The builders below take the canvas from the context, so this has to come before all of them.
  context.canvas = &canvas.entity();
  UserControl_Levels& control = *context.player->GetComponent<UserControl_Levels>();
  BuildSplashAndIntro(context, art);
  BuildGamePlayPanel(context, art, control);
  BuildMessages(context, art, control);
  BuildStageBanner(context, art);
  // The tutorial looks for the enemy pool through the manager. If the pool isn't set by now, its
  // help arrow is built without a target.
  BuildTutorial(context);
  BuildResultPanels(context, art);
}

}  // namespace game
