/*
 * Checks the banner that announces a stage: its timeline, its sound volume, its single shared
 * instance and its behaviour without scene references. BuildBanner wires a complete banner,
 * displayText starts the timeline, and Step moves it on by frames of a sixtieth of a second.
 * Sounds are not heard but read back from the recording audio backend, in the order they were
 * played.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/Synth.h"
#include "engine/ui/Text.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "game/levels/StageClearTextAnimator.h"
#include "tests/game/foundation/PrefsFixture.h"

namespace {

using game::StageClearTextAnimator;

// Holds just the two properties of a recorded sound that the tests compare.
struct Played {
  std::string clip;
  float volume;
};

class StageClearTextAnimatorTest : public testing_support::PrefsTest {
 protected:
  void SetUp() override {
    PrefsTest::SetUp();
    // Added before any banner exists, because Plays reads the recording through this system and
    // the banner's sounds have to pass through it.
    engine->AddSystem(std::make_unique<eng::AudioSystem>());
  }

  // A banner wired as the level scene wires it; its animator leaves "idle" on "NextStage".
  StageClearTextAnimator& BuildBanner() {
    eng::Entity& root = scene().CreateEntity("stageText");
    text = &root.AddComponent<eng::Text>();
    eng::AnimatorController controller;
    controller.AddState("idle", eng::AnimationClip("idle"), 1.0f, true)
        .AddState("banner", eng::AnimationClip("banner"))
        .AddTrigger(StageClearTextAnimator::kNextStageTrigger);
    controller.AddTransition("idle", "banner").WhenTrigger(StageClearTextAnimator::kNextStageTrigger);
    animator = &root.AddComponent<eng::Animator>(controller);
    image = &scene().CreateEntity("stageTransitionImage");
    // Starts hidden, so that finding it active later proves that displayText showed it.
    image->SetActive(false);

    auto& banner = root.AddComponent<StageClearTextAnimator>();
    banner.mText = text;
    banner.mAnim = animator;
    banner.mAudSrc = root.AddComponent<eng::AudioSource>();
    // Short generated tones stand for the real sounds; only their names matter, since PlayedClips
    // compares those.
    banner.waveAudio = eng::AudioClip::Make("wave", eng::Synth::Tone(eng::Waveform::Sine, 440.0f, 0.1f));
    banner.stageCompleteAudio =
        eng::AudioClip::Make("stageComplete", eng::Synth::Tone(eng::Waveform::Sine, 660.0f, 0.1f));
    banner.stageTransitionImage = image;
    return banner;
  }

  std::vector<Played> Plays() const {
    std::vector<Played> plays;
    for (const auto& play : eng::AudioSystem::Find()->recording()->plays()) plays.push_back({play.clip, play.volume});
    return plays;
  }
  std::vector<std::string> PlayedClips() const {
    std::vector<std::string> clips;
    for (const Played& play : Plays()) clips.push_back(play.clip);
    return clips;
  }

  eng::Text* text = nullptr;
  eng::Animator* animator = nullptr;
  eng::Entity* image = nullptr;
};

TEST_F(StageClearTextAnimatorTest, BannerShowsTextAndImageThenAnimatesAfterHalfASecondAndHidesTheImageAfterTwo) {
  game::Prefs::Set(game::PrefKeys::kSoundVolume, 1.0f);
  StageClearTextAnimator& banner = BuildBanner();
  Step();

  banner.displayText("Stage 3");
  EXPECT_EQ(text->text, "Stage 3");
  EXPECT_TRUE(image->activeSelf());
  // The wave sound starts within displayText itself, before any further frame has run.
  EXPECT_EQ(PlayedClips(), std::vector<std::string>{"wave"});

  // The steps add up from the call to displayText: 27 frames make 0.45 s, 6 more make 33 or 0.55
  // s, then 114 or 1.9 s, and finally 126 or 2.1 s. Each pair lies on either side of a deadline,
  // half a second or two seconds, so changing one count shifts all later checks.
  Step(27);  // 0.45 s
  EXPECT_EQ(animator->CurrentStateName(), "idle");
  EXPECT_EQ(PlayedClips(), std::vector<std::string>{"wave"});

  Step(6);  // 0.55 s
  EXPECT_EQ(animator->CurrentStateName(), "banner");
  EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"wave", "stageComplete"}));

  Step(81);  // 1.9 s
  EXPECT_TRUE(image->activeSelf());
  Step(12);  // 2.1 s
  EXPECT_FALSE(image->activeSelf());
  // Only the image is taken away at the end; the text keeps its last value.
  EXPECT_EQ(text->text, "Stage 3");
}

TEST_F(StageClearTextAnimatorTest, SoundsFollowTheStoredSoundVolume) {
  struct Case {
    std::optional<float> stored;
    bool audible;
  };
  // A volume that was never stored has to be as silent as a stored zero, which is why the absent
  // case stands apart from 0.0.
  for (const Case& c : {Case{std::nullopt, false}, Case{0.0f, false}, Case{0.35f, true}, Case{1.0f, true}}) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
    // Each case needs fresh preferences and an empty recording, or the volume and sounds of the
    // case before would leak into it.
    TearDown();
    SetUp();
    if (c.stored) game::Prefs::Set(game::PrefKeys::kSoundVolume, *c.stored);
    BuildBanner().displayText("Stage 2");
    // Forty frames are about 0.67 s, enough for the second sound at half a second to have been
    // played.
    Step(40);

    const std::vector<Played> plays = Plays();
    if (!c.audible) {
      EXPECT_TRUE(plays.empty());
      continue;
    }
    ASSERT_EQ(plays.size(), 2u);
    for (const Played& play : plays) EXPECT_FLOAT_EQ(play.volume, *c.stored) << play.clip;
  }
}

TEST_F(StageClearTextAnimatorTest, InstanceIsTheFirstBannerCreatedUntilItIsGone) {
  StageClearTextAnimator& first = BuildBanner();
  // The second banner must not take over the instance while the first is alive.
  BuildBanner();
  EXPECT_EQ(StageClearTextAnimator::_Instance.get(), &first);

  first.entity().Destroy();
  Step();
  // The second banner still exists here, yet it does not move up: the instance stays empty until
  // another banner is created.
  EXPECT_EQ(StageClearTextAnimator::_Instance.get(), nullptr);
  StageClearTextAnimator& third = BuildBanner();
  EXPECT_EQ(StageClearTextAnimator::_Instance.get(), &third);
}

TEST_F(StageClearTextAnimatorTest, BannerWithoutItsSceneReferencesStillRunsItsTimeline) {
  game::Prefs::Set(game::PrefKeys::kSoundVolume, 1.0f);
  auto& banner = scene().CreateEntity("bareBanner").AddComponent<StageClearTextAnimator>();
  banner.displayText("Stage 2");
  // About 2.17 s, past both deadlines, so the two delayed calls must have run without a text,
  // animator, audio source or image to work on.
  Step(130);
  // No longer pending means that the call was made, and that the missing references did not stop
  // the one after it.
  EXPECT_FALSE(banner.IsInvoking("ShowText"));
  EXPECT_FALSE(banner.IsInvoking("DisWaveImg"));
}

}  // namespace
