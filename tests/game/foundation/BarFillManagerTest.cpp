/*
 * Exercises a progress bar that starts 20 points below its target and climbs one point per tick,
 * writing the value to a text and an image fill. Setting a target also plays a sound at the stored
 * sound volume. The recording audio backend shows whether and how loudly it played.
 */
#include <gtest/gtest.h>

#include "game/foundation/BarFillManager.h"
#include "game/foundation/Prefs.h"
#include "tests/game/foundation/FoundationFixture.h"

namespace {

class BarFillManagerTest : public testing_support::FoundationTest {
 protected:
  void SetUp() override {
    FoundationTest::SetUp();
    // Called for its side effect: it adds the audio system before the audio source is created.
    Recorder();
    eng::Entity& e = Make("bar");
    text = &e.AddComponent<eng::Text>();
    image = &e.AddComponent<eng::Image>();
    source = &e.AddComponent<eng::AudioSource>();
    bar = &e.AddComponent<game::BarFillManager>();
    bar->fillPercentageText = text;
    bar->barImage = image;
    bar->mAudSrc = source;
    bar->barFillAudio = Clip("barFill");
  }

  eng::Text* text = nullptr;
  eng::Image* image = nullptr;
  eng::AudioSource* source = nullptr;
  game::BarFillManager* bar = nullptr;
};

TEST_F(BarFillManagerTest, ClimbsTheLastTwentyPointsOnePerTick) {
  // The climb starts at 100 - 20 = 80, so the first tick shows 81, the nineteenth 99 and the
  // twentieth 100, where it stays.
  bar->SetTargetPercentage(100.0f);
  EXPECT_FLOAT_EQ(bar->current(), 80.0f);
  Step();
  EXPECT_EQ(text->text, "81%");
  EXPECT_FLOAT_EQ(image->fillAmount, 0.81f);
  Step(18);
  EXPECT_EQ(text->text, "99%");
  Step();
  EXPECT_EQ(text->text, "100%");
  EXPECT_FLOAT_EQ(image->fillAmount, 1.0f);
  Step(10);
  EXPECT_EQ(text->text, "100%");
}

TEST_F(BarFillManagerTest, EachNewTargetClimbsFromTwentyBelowItAndShowsFractions) {
  bar->SetTargetPercentage(60.0f);
  // More than the 20 ticks a climb takes, so the first one has ended.
  Step(25);
  bar->SetTargetPercentage(45.5f);
  // From 25.5, nineteen ticks reach 44.5 and the twentieth lands on 45.5.
  Step(19);
  EXPECT_EQ(text->text, "44.5%");
  Step();
  EXPECT_EQ(text->text, "45.5%");
  EXPECT_FLOAT_EQ(image->fillAmount, 0.455f);
}

TEST_F(BarFillManagerTest, PlaysTheFillSoundAtTheSoundVolumeAndARaisedPitch) {
  struct Case {
    float soundVolume;
    bool plays;
  };
  for (const Case c : {Case{0.6f, true}, Case{0.0f, false}}) {
    // The volume is read when the target is set, so it has to be stored first; at 0 no play is
    // recorded at all.
    game::Prefs::Set(game::PrefKeys::kSoundVolume, c.soundVolume);
    const std::size_t before = Recorder().plays().size();
    bar->SetTargetPercentage(50.0f);
    EXPECT_FLOAT_EQ(source->pitch(), 1.1f);
    ASSERT_EQ(Recorder().plays().size(), before + (c.plays ? 1u : 0u)) << c.soundVolume;
    if (c.plays) {
      EXPECT_EQ(Recorder().plays().back().clip, "barFill");
      EXPECT_FLOAT_EQ(Recorder().plays().back().volume, 0.6f);
    }
  }
}

}  // namespace
