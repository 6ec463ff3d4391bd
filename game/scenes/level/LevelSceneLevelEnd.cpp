/*
 * Builds the level-complete panel before the level is played and hands its parts to the level
 * manager through pointers. The level about to be played picks a reward track, which decides the
 * marks on the bar and the ball shown in the reward, platform and already-won groups. Those three
 * groups share one place on the panel and start hidden, so they are meant to be shown selectively
 * by whoever holds the pointers. The box and platform move by clips that find their parts by child
 * name, so a name changed in a builder must change in its clip as well.
 */
#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/art/GameSounds.h"
#include "game/art/UiArt.h"
#include "game/foundation/BarFillManager.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/menu/Manager_Menu.h"
#include "game/scenes/level/LevelSceneParts.h"
#include "game/scenes/level/LevelSceneWidgets.h"

namespace game {
namespace {

using namespace level_ui;  // NOLINT(google-build-using-namespace): the scene's own widget set
using eng::Color;
using eng::UiRect;

constexpr int kLevelsPerBall = 5;
// The ball each run of five levels from level 1 to 30 leads to, by its place in allDiscSprites.
constexpr std::array<std::size_t, 6> kRewardBalls = {1, 2, 5, 6, 7, 10};

// The reward area's centre on the panel, and the box's place in it.
constexpr glm::vec2 kRewardAreaAt{0, 20};
constexpr glm::vec2 kRewardAreaSize{900, 480};
// The bar covers x from -350 to 210, and the track ball, 110 wide around 300, starts at 245, so
// the two stay apart.
constexpr glm::vec2 kBarAt{-70, 200};
constexpr glm::vec2 kBarSize{560, 76};
constexpr float kBarInset = 14.0f;
constexpr glm::vec2 kTrackBallAt{300, 200};
constexpr glm::vec2 kBoxBaseAt{0, -60};
constexpr glm::vec2 kBoxLidAt{0, 52};
constexpr glm::vec2 kBoxGlowAt{0, -20};
constexpr glm::vec2 kRewardButtonAt{0, -250};
constexpr glm::vec2 kRewardButtonSize{420, 124};
// Once open, the box steps aside for the won ball's platform.
constexpr float kOpenBoxShift = -200.0f;
// With the box base 224 wide around -200 and the pedestal 260 wide around 200, the base ends at
// -88 and the pedestal starts at 70.
constexpr float kPlatformX = 200.0f;
// Also sets how long BoxArrives lasts, and so when the rattling begins.
constexpr float kGetButtonDelay = 1.0f;

// The level the manager is about to play: it takes the same choice when it wakes.
int LevelAboutToPlay() {
  // Zero counts as no choice and falls back to the level used without the menu; other values
  // outside the range are pulled to its nearest end.
  const int chosen = Manager_Menu::_levelSelectedToPlay;
  return std::clamp(chosen == 0 ? GamePlayManager_Levels::kLevelWithoutMenu : chosen,
                    GamePlayManager_Levels::kFirstLevel, GamePlayManager_Levels::kLastLevel);
}

// The five levels toward one ball that the level belongs to.
struct RewardTrack {
  int firstLevel = 0;
  int played = 0;  // of the five, once this level is complete
  eng::SpriteRef ball;
};

// Level 7 gives group 1, first level 6, two played and ball 2; level 30 gives group 5, first level
// 26, five played and ball 10. Level 31 falls in group 6, past the table, and has no track.
std::optional<RewardTrack> TrackOf(const GamePlayManager_Levels& m, int level) {
  const int group = (level - 1) / kLevelsPerBall;
  // The level needs its own test: integer division rounds toward zero, so level 0 would otherwise
  // land in group 0.
  if (level < 1 || group >= static_cast<int>(kRewardBalls.size())) return std::nullopt;
  RewardTrack track;
  track.firstLevel = group * kLevelsPerBall + 1;
  track.played = level - track.firstLevel + 1;
  const std::size_t ball = kRewardBalls[static_cast<std::size_t>(group)];
  // A ball missing from the list still yields a track, with an empty sprite, so the bar keeps its
  // steps and users of the ball must check it.
  if (ball < m.allDiscSprites.size()) {
    track.ball = m.allDiscSprites[ball];
  } else {
    eng::Log::Diagnostic("level scene: allDiscSprites has no ball " + std::to_string(ball) + " for the reward track");
  }
  return track;
}

void SetFontSize(eng::Button& button, float size) {
  if (eng::Text* label = ButtonLabel(button)) label->fontSize = size;
}

// Makes the ball on the platform the chosen skin, so the pop-up shows and puts on the ball just won.
void ChooseShownRewardBall(const GamePlayManager_Levels& m) {
  // Works back from the sprite on show to its index in allDiscSprites, which is the value stored.
  // With no image, no sprite or no match, the earlier choice stays; if a sprite is listed twice,
  // the first index wins.
  const eng::Image* shown = m.curentRewardDiscImage.Get();
  if (!shown || !shown->sprite) return;
  const auto found = std::find(m.allDiscSprites.begin(), m.allDiscSprites.end(), shown->sprite);
  if (found == m.allDiscSprites.end()) return;
  Prefs::Set(PrefKeys::kCurrentPlayerBallTex, static_cast<int>(found - m.allDiscSprites.begin()));
}

std::function<void()> UseWonBall(GamePlayManager_Levels& manager) {
  // The weak handle lets a click that comes after the manager is gone do nothing. The ball is
  // stored before the message is asked for, since the message depends on that choice.
  return [weak = eng::Weak<GamePlayManager_Levels>(manager)] {
    GamePlayManager_Levels* live = weak.Get();
    if (!live) return;
    live->PlayButtonClickAudio();
    ChooseShownRewardBall(*live);
    live->ShowSkinUnlockMessage();
  };
}

// --- The treasure box: it drops in shut and rattles; "openBox" throws the lid off, lights it up and moves it
// aside. The Get button comes a second after the box, and never once it is open.

eng::AnimationClip BoxArrives() {
  // Base and lid fall together from 70 up, dip to -8 and settle by 0.35 s. The last key repeats
  // the rest pose to stretch the clip to the button's delay, so the button appears just as the
  // clip ends.
  eng::AnimationClip clip{"BoxArrives"};
  for (const char* part : {"boxBase", "boxLid"}) {
    clip.AddLocalPosition(part,
                          {{0.0f, {0, 70, 0}}, {0.25f, {0, -8, 0}}, {0.35f, {0, 0, 0}}, {kGetButtonDelay, {0, 0, 0}}});
  }
  clip.AddColor("boxGlow", {{0.0f, Color::Clear()}}).AddActive("getButton", {{0.0f, false}, {kGetButtonDelay, true}});
  return clip;
}

// Two hops of the lid, 9 and then 6 high, end by 0.32 s; the repeated rest key holds it still
// until the loop restarts at 1.6 s. The single keys carry on the state in which BoxArrives ended,
// with the button showing and the glow clear.
eng::AnimationClip BoxRattles() {
  eng::AnimationClip clip{"BoxRattles", eng::WrapMode::Loop};
  clip.AddLocalPosition("boxLid", {{0.0f, {0, 0, 0}},
                                   {0.08f, {0, 9, 0}},
                                   {0.16f, {0, 0, 0}},
                                   {0.24f, {0, 6, 0}},
                                   {0.32f, {0, 0, 0}},
                                   {1.6f, {0, 0, 0}}})
      .AddLocalPosition("boxBase", {{0.0f, {0, 0, 0}}})
      .AddColor("boxGlow", {{0.0f, Color::Clear()}})
      .AddActive("getButton", {{0.0f, true}});
  return clip;
}

// The base dips, then slides aside by 0.6 s while the lid flies up and fades out over the same
// last 0.3 s. The glow takes the same sideways path as the base, so it stays behind it, and swells
// to 1.2 before settling. The button goes at the first key, which rules out a second press.
eng::AnimationClip BoxOpens() {
  eng::AnimationClip clip{"BoxOpens"};
  const glm::vec3 aside{kOpenBoxShift, 0, 0};
  clip.AddLocalPosition("boxBase", {{0.0f, {0, 0, 0}}, {0.2f, {0, -10, 0}}, {0.6f, aside}})
      .AddLocalPosition("boxLid", {{0.0f, {0, 0, 0}}, {0.45f, {kOpenBoxShift + 60, 300, 0}}})
      .AddColor("boxLid", {{0.0f, Color::White()}, {0.3f, Color::White()}, {0.6f, Color::Clear()}})
      .AddLocalPosition("boxGlow", {{0.0f, {0, 0, 0}}, {0.6f, aside}})
      .AddLocalScale("boxGlow", {{0.0f, {0.3f, 0.3f, 1}}, {0.45f, {1.2f, 1.2f, 1}}, {0.8f, {1, 1, 1}}})
      .AddColor("boxGlow", {{0.0f, Color::Clear()}, {0.3f, Color::White()}})
      .AddActive("getButton", {{0.0f, false}});
  return clip;
}

// The trigger is accepted both while the box lands and while it rattles, so opening needn't wait
// for the landing to finish. No transition leaves "open", so the box stays open.
eng::AnimatorController BoxController() {
  eng::AnimatorController controller;
  controller.AddState("closed", BoxArrives())
      .AddState("rattling", BoxRattles(), 1.0f, true)
      .AddState("open", BoxOpens())
      .AddTrigger("openBox");
  controller.defaultState = "closed";
  controller.AddTransition("closed", "open").WhenTrigger("openBox");
  controller.AddTransition("rattling", "open").WhenTrigger("openBox");
  controller.AddTransition("closed", "rattling").WithExitTime();
  return controller;
}

void BuildBox(eng::Entity& area, const UiArt& art) {
  Picture(area, "boxGlow", art.boxGlow, kBoxGlowAt, {420, 420}).color = Color::Clear();
  Picture(area, "boxBase", art.treasureBoxBase, kBoxBaseAt, {224, 160});
  Picture(area, "boxLid", art.treasureBoxLid, kBoxLidAt, {240, 96});
}

// Five steps along the bar, one a level; the ball they lead to waits at its end.
void BuildTrack(eng::Entity& area, const UiArt& art, const std::optional<RewardTrack>& track,
                GamePlayManager_Levels& m) {
  eng::Entity& bar = Group(area, "rewardBar", kBarAt, kBarSize);
  UiRect::Of(Picture(bar, "frame", art.healthBarFrame, {0, 0}, kBarSize)).Stretch();
  eng::Image& fill = Picture(bar, "fill", art.healthBarFill, {0, 0}, kBarSize);
  fill.preserveAspect = false;
  fill.type = eng::Image::Type::Filled;
  fill.fillMethod = eng::Image::FillMethod::Horizontal;
  fill.fillAmount = 0.0f;
  UiRect::Of(fill).Stretch(kBarInset, kBarInset, kBarInset, kBarInset);
  eng::Text& percent = Label(area, "fillPercentageText", "0%", {0.5f, 0.5f}, kTrackBallAt + glm::vec2(0, -62),
                             {140, 40}, 30.0f, kTextGold);

  auto& filler = bar.AddComponent<BarFillManager>();
  filler.barImage = &fill;
  filler.fillPercentageText = &percent;
  filler.mAudSrc = &bar.AddComponent<eng::AudioSource>();
  filler.barFillAudio = GetGameSounds().barFillTick;
  // Linked before the early return below, so the manager has its bar even for a level without a
  // track.
  m.mBarMang = &filler;

  if (!track) return;
  // Marks sit at the end of each fifth of the fill: 560 less two insets of 14 is 532, so step 1 is
  // at -159.6 and step 5 at 266, the right end. A fill of two fifths thus reaches the second mark.
  const float fillWidth = kBarSize.x - 2.0f * kBarInset;
  for (int step = 1; step <= kLevelsPerBall; ++step) {
    const float x = -0.5f * fillWidth + fillWidth * static_cast<float>(step) / kLevelsPerBall;
    // Counts the level being played as done, since the panel is seen once it is complete: for
    // level 7 the marks for 6 and 7 are lit and 8 to 10 are dim.
    const bool done = step <= track->played;
    Picture(bar, "step" + std::to_string(step), done ? art.trackStepDone : art.trackStep, {x, 0}, {52, 52});
    Label(bar, "stepLevel" + std::to_string(step), std::to_string(track->firstLevel + step - 1), {0.5f, 0.5f}, {x, -62},
          {90, 40}, 28.0f, done ? kTextLight : kTextDim);
  }
  if (track->ball) {
    Picture(area, "trackBallGlow", art.boxGlow, kTrackBallAt, {150, 150}).color = {1, 1, 1, 0.6f};
    Picture(area, "trackBall", track->ball, kTrackBallAt, {110, 110});
  }
}

eng::Entity& BuildRewardAnimObjects(eng::Entity& panel, const UiArt& art, const std::optional<RewardTrack>& track,
                                    GamePlayManager_Levels& m) {
  eng::Entity& area = Group(panel, "rewardAnimObjects", kRewardAreaAt, kRewardAreaSize);
  BuildTrack(area, art, track, m);
  BuildBox(area, art);
  eng::Button& get =
      MakeButton(area, "getButton", "GET NOW",
                 BindAll(m, {&GamePlayManager_Levels::PlayButtonClickAudio, &GamePlayManager_Levels::OnGetButtonClick}),
                 art.blueButton, {0.5f, 0.5f}, kRewardButtonAt, kRewardButtonSize);
  SetFontSize(get, 50.0f);
  // The inset makes room for the video icon beside the words.
  if (eng::Text* label = ButtonLabel(get)) UiRect::Of(*label).Stretch(100, 0, 0, 0);
  Picture(get.entity(), "videoIcon", art.videoIcon, {-130, 4}, {84, 84});
  get.entity().SetActive(false);
  m.getButton = &get.entity();
  // The animator sits on the area, the parent of the box parts and the button, because the clips
  // name them from there.
  m.boxAnim = &area.AddComponent<eng::Animator>(BoxController());
  area.SetActive(false);
  return area;
}

// The won ball rises onto its platform beside the opened box.
eng::AnimationClip PlatformRises() {
  // The parts stay at zero size for half a second, overshoot to 1.15 and settle at 0.9 s, while
  // the ball climbs 60 to its place.
  eng::AnimationClip clip{"PlatformRises"};
  for (const char* part : {"pedestal", "curentRewardDiscImage", "newBallLabel", "useBallButton"}) {
    clip.AddLocalScale(part, {{0.0f, {0, 0, 1}}, {0.5f, {0, 0, 1}}, {0.75f, {1.15f, 1.15f, 1}}, {0.9f, {1, 1, 1}}});
  }
  // Text keeps its size in a shrunk rect, so the words wait until the pop.
  for (const char* part : {"newBallLabel", "useBallButton"}) clip.AddActive(part, {{0.0f, false}, {0.55f, true}});
  clip.AddLocalPosition("curentRewardDiscImage", {{0.0f, {0, -60, 0}}, {0.5f, {0, -60, 0}}, {0.9f, {0, 0, 0}}});
  return clip;
}

eng::Entity& BuildPlatform(eng::Entity& panel, const UiArt& art, const std::optional<RewardTrack>& track,
                           GamePlayManager_Levels& m) {
  eng::Entity& platform = Group(panel, "platformObj", kRewardAreaAt, kRewardAreaSize);
  Picture(platform, "pedestal", art.rewardPlatform, {kPlatformX, -110}, {260, 98});
  eng::Image& ball =
      Picture(platform, "curentRewardDiscImage", track ? track->ball : nullptr, {kPlatformX, -20}, {160, 160});
  // ChooseShownRewardBall reads the sprite from this image, so an empty one here means that the
  // button stores no ball.
  m.curentRewardDiscImage = &ball;
  Label(platform, "newBallLabel", "NEW BALL!", {0.5f, 0.5f}, {kPlatformX, 92}, {400, 60}, 44.0f, kTextGold);
  // Takes the same spot as the Get button, which BoxOpens has hidden by the time the box is open.
  eng::Button& use = MakeButton(platform, "useBallButton", "USE THIS BALL", UseWonBall(m), art.greenButton,
                                {0.5f, 0.5f}, kRewardButtonAt, kRewardButtonSize);
  SetFontSize(use, 44.0f);
  auto& rise = platform.AddComponent<eng::Animation>();
  rise.AddClip(PlatformRises());
  rise.clip = "PlatformRises";
  platform.SetActive(false);
  return platform;
}

// Stands in the reward area's place; without a ball sprite only the words remain.
eng::Entity& BuildNoRewardObjs(eng::Entity& panel, const UiArt& art, const std::optional<RewardTrack>& track) {
  eng::Entity& group = Group(panel, "noRewardObjs", kRewardAreaAt, kRewardAreaSize);
  if (track && track->ball) {
    Picture(group, "wonBall", track->ball, {0, 80}, {190, 190});
    Picture(group, "wonTick", art.trackStepDone, {75, 10}, {84, 84});
  }
  Label(group, "wonText", "Ball already won \u2014 keep going!", {0.5f, 0.5f}, {0, -110}, {940, 80}, 46.0f);
  group.SetActive(false);
  return group;
}

// Shows the ball being put on, then the flash of it taking; gone again before the player looks for Next.
void BuildSkinPopUp(eng::Entity& panel, const UiArt& art, GamePlayManager_Levels& m) {
  eng::Entity& popUp = FullPanel(panel, "skinPopUpObj", {0, 0, 0, 0.55f});
  Backdrop(popUp, art.panelSmall, {840, 560});
  Label(popUp, "title", "YOUR NEW BALL", {0.5f, 0.5f}, {0, 190}, {800, 100}, 60.0f, kTextGold);
  eng::Entity& effect = Group(popUp, "assignEffect", {0, 0}, {840, 560});
  Picture(effect, "flash", art.boxGlow, {0, 10}, {380, 380});
  Label(effect, "text", "Ready for the next level!", {0.5f, 0.5f}, {0, -190}, {800, 70}, 42.0f);
  effect.SetActive(false);
  // The effect is a child of the pop-up, so it gets its full 1.6 s only if shown within the first
  // 1.6 s of the pop-up's 3.2.
  HideAfterShown(effect, 1.6f);
  m.assignEffect = &effect;
  m.popUpDiscImage = &Picture(popUp, "popUpDiscImage", nullptr, {0, 10}, {200, 200});
  popUp.SetActive(false);
  HideAfterShown(popUp, 3.2f);
  m.skinPopUpObj = &popUp;
}

void BuildStats(eng::Entity& panel, GamePlayManager_Levels& m) {
  m.lcTitleText =
      &Label(panel, "lcTitleText", "LEVEL 1 COMPLETED", {0.5f, 0.5f}, {0, 490}, {900, 110}, 66.0f, kTextGold);
  // The two x values must match those of the score and time texts below, which sit under these
  // captions.
  for (auto [caption, x] : {std::pair{"KILLS", -220.0f}, std::pair{"TIME", 220.0f}}) {
    Label(panel, std::string(caption) + "Caption", caption, {0.5f, 0.5f}, {x, 410}, {380, 44}, 30.0f, kTextDim);
  }
  m.lcScoreText = &Label(panel, "lcScoreText", "0", {0.5f, 0.5f}, {-220, 355}, {380, 70}, 60.0f);
  m.lcTotalTimeText = &Label(panel, "lcTotalTimeText", "0", {0.5f, 0.5f}, {220, 355}, {380, 70}, 60.0f);
}

// The bottom row spans -430 to 430 with gaps of 40 between buttons, inside the backdrop's 960.
// Next is the panel's default button.
void BuildCompleteButtons(eng::Entity& panel, const UiArt& art, GamePlayManager_Levels& m) {
  eng::Button& replay = MakeButton(panel, "replayButton", "REPLAY", Bind(m, &GamePlayManager_Levels::LoadGamePlay2),
                                   art.blueButton, {0.5f, 0.5f}, {-310, -470}, {240, 110});
  SetFontSize(replay, 44.0f);
  eng::Button& next =
      MakeButton(panel, "nextButton", "NEXT",
                 BindAll(m, {&GamePlayManager_Levels::PlayButtonClickAudio, &GamePlayManager_Levels::LoadNextLevel}),
                 art.greenButton, {0.5f, 0.5f}, {0, -470}, {300, 130});
  SetFontSize(next, 58.0f);
  m.nextButton = &next.entity();
  SetDefaultButton(panel, next);
  eng::Button& menu = MakeButton(panel, "menuButton", "MENU", Bind(m, &GamePlayManager_Levels::LoadMenu),
                                 art.orangeButton, {0.5f, 0.5f}, {310, -470}, {240, 110});
  SetFontSize(menu, 44.0f);
  // Declining the video early: nothing shows it today, so it just moves on.
  eng::Button& noThanks =
      MakeButton(panel, "noThanksButton", "No thanks", Bind(m, &GamePlayManager_Levels::LoadNextLevel), art.redButton,
                 {0.5f, 0.5f}, {0, -360}, {300, 96});
  SetFontSize(noThanks, 40.0f);
  noThanks.entity().SetActive(false);
  m.noThanksButton = &noThanks.entity();
}

}  // namespace

eng::Entity& BuildEndlessMessage(eng::Entity& panel, const UiArt& art) {
  eng::Entity& message = Group(panel, "endlessModeMessageObj", {0, 40}, {820, 205});
  UiRect::Of(Picture(message, "ribbon", art.stageBanner, {0, 0}, {820, 205})).Stretch();
  Label(message, "text", "ENDLESS MODE UNLOCKED!", {0.5f, 0.5f}, {0, 8}, {540, 100}, 34.0f);
  message.SetActive(false);
  return message;
}

// Needs the context's manager and canvas set, and allDiscSprites filled beforehand, because the
// ball sprites are copied into the track while building.
eng::Entity& BuildLevelCompletePanel(LevelSceneContext& context) {
  const UiArt& art = GetUiArt();
  GamePlayManager_Levels& m = *context.manager;
  // Worked out once and passed to the three reward groups, so they agree on the ball; a later
  // change of level doesn't alter a panel already built.
  const std::optional<RewardTrack> track = TrackOf(m, LevelAboutToPlay());
  eng::Entity& panel = FullPanel(*context.canvas, "levelCompletePanel");
  Backdrop(panel, art.panelLarge, {960, 1200});
  BuildStats(panel, m);
  m.rewardAnimObjects = &BuildRewardAnimObjects(panel, art, track, m);
  m.platformObj = &BuildPlatform(panel, art, track, m);
  m.noRewardObjs = &BuildNoRewardObjs(panel, art, track);
  m.endlessModeMessageObj = &BuildEndlessMessage(panel, art);
  m.videoStatusTextField = &Label(panel, "videoStatusTextField", "", {0.5f, 0.5f}, {0, -345}, {900, 100}, 38.0f);
  BuildCompleteButtons(panel, art, m);
  BuildSkinPopUp(panel, art, m);
  return panel;
}

}  // namespace game
