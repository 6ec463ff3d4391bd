/*
 * Covers which animator counts as the shared instance, and what AnimateTextField does to the text
 * and the sound. MakeAnimator supplies the text, audio source and clip that the call works on, and
 * the sound is checked through the recorder's list of plays.
 */
#include <gtest/gtest.h>

#include "game/foundation/Prefs.h"
#include "game/foundation/TotalScoreAnimator.h"
#include "tests/game/foundation/FoundationFixture.h"

namespace {

using game::TotalScoreAnimator;

class TotalScoreAnimatorTest : public testing_support::FoundationTest {
 protected:
  TotalScoreAnimator& MakeAnimator(const std::string& name) {
    eng::Entity& e = Make(name);
    auto& animator = e.AddComponent<TotalScoreAnimator>();
    animator.mText = &e.AddComponent<eng::Text>();
    animator.mAudSrc = &e.AddComponent<eng::AudioSource>();
    animator.scoreCountAudio = Clip("scoreCount");
    return animator;
  }
};

TEST_F(TotalScoreAnimatorTest, TheFirstOneCreatedIsTheInstanceUntilItIsGone) {
  TotalScoreAnimator& first = MakeAnimator("first");
  TotalScoreAnimator& second = MakeAnimator("second");
  EXPECT_EQ(TotalScoreAnimator::_Instance.get(), &first);
  first.entity().Destroy();
  // The step lets the destruction take effect. The second animator does not move up afterwards;
  // the instance stays null until a new one is created.
  Step();
  EXPECT_EQ(TotalScoreAnimator::_Instance.get(), nullptr);
  TotalScoreAnimator& third = MakeAnimator("third");
  EXPECT_EQ(TotalScoreAnimator::_Instance.get(), &third);
  (void)second;
}

TEST_F(TotalScoreAnimatorTest, ShowsTheNewTotalAndPlaysTheCountSoundAtFullVolumeWhateverTheSetting) {
  game::Prefs::Set(game::PrefKeys::kSoundVolume, 0.0f);
  Recorder();
  TotalScoreAnimator& animator = MakeAnimator("total");
  // The text is read without a step, so 345 must be there when the call returns.
  animator.AnimateTextField(120, 345);
  EXPECT_EQ(animator.mText.Get()->text, "345");
  ASSERT_EQ(Recorder().plays().size(), 1u);
  EXPECT_EQ(Recorder().plays().back().clip, "scoreCount");
  EXPECT_FLOAT_EQ(Recorder().plays().back().volume, 1.0f);
}

}  // namespace
