/*
 * Tests two audio components by stepping frames by hand. The volume test runs one table row per
 * moment in an entity's life and reads the source after start, after hiding and after showing
 * again; the setting changes in between, so a second write shows as a different number. The clip
 * test steps round a list of four and reads what the Recorder noted.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "game/foundation/I_SfxPlayController.h"
#include "game/foundation/I_TempAudioCheck.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "tests/game/foundation/FoundationFixture.h"

namespace {

class I_SfxPlayControllerTest : public testing_support::FoundationTest {};

TEST_F(I_SfxPlayControllerTest, SetsTheSourceVolumeFromTheSettingAtItsChosenMomentOnly) {
  using P = game::I_SfxPlayController::ProcessAt;
  game::Prefs::Set(game::PrefKeys::kSoundVolume, 0.5f);
  struct Case {
    P at;
    float afterStart;   // after the first frame
    float afterHide;    // then hidden
    float afterReshow;  // then shown again, with the setting changed meanwhile
  };
  // A write gives setting times maxVolume: 0.5 × 0.8 = 0.4, later 1.0 × 0.8 = 0.8. A 0.9 means the
  // source kept its own volume, which the inUpdate row expects throughout.
  const Case cases[] = {
      {P::onAwake, 0.4f, 0.4f, 0.4f},   {P::onStart, 0.4f, 0.4f, 0.4f},  {P::onEnable, 0.4f, 0.4f, 0.8f},
      {P::onDisable, 0.9f, 0.4f, 0.4f}, {P::inUpdate, 0.9f, 0.9f, 0.9f},
  };
  for (const Case& c : cases) {
    game::Prefs::Set(game::PrefKeys::kSoundVolume, 0.5f);
    // Inactive while its fields are filled in, because the awake and enable moments come with
    // SetActive(true) and must already find them set.
    eng::Entity& e = MakeInactive("sfx");
    auto& source = e.AddComponent<eng::AudioSource>();
    source.SetVolume(0.9f);
    auto& controller = e.AddComponent<game::I_SfxPlayController>();
    controller.processAt = c.at;
    controller.mAudSrc = &source;
    controller.maxVolume = 0.8f;
    e.SetActive(true);
    Step();
    EXPECT_FLOAT_EQ(source.volume(), c.afterStart) << static_cast<int>(c.at);
    e.SetActive(false);
    EXPECT_FLOAT_EQ(source.volume(), c.afterHide) << static_cast<int>(c.at);
    // Changed while hidden: the onEnable row picks it up and goes from 0.4 to 0.8, while onDisable
    // keeps the 0.4 it wrote on hiding.
    game::Prefs::Set(game::PrefKeys::kSoundVolume, 1.0f);
    e.SetActive(true);
    Step();
    EXPECT_FLOAT_EQ(source.volume(), c.afterReshow) << static_cast<int>(c.at);
    e.Destroy();
    Step();
  }
}

class I_TempAudioCheckTest : public testing_support::FoundationTest {};

TEST_F(I_TempAudioCheckTest, PlaysTheFirstClipAndStepsRoundTheListBothWays) {
  Recorder();
  eng::Entity& e = MakeInactive("browser");
  auto& browser = e.AddComponent<game::I_TempAudioCheck>();
  browser.mAudSrc = &e.AddComponent<eng::AudioSource>();
  for (const char* name : {"m0", "m1", "m2", "m3"}) browser.allMusicClips.push_back(Clip(name));
  e.SetActive(true);
  Step();
  // Ends the test here if nothing was played, since back() on an empty list is undefined.
  ASSERT_FALSE(Recorder().plays().empty());
  EXPECT_EQ(Recorder().plays().back().clip, "m0");
  // From clip 0 a step back wraps to the last index, 3, rather than to -1.
  browser.playPrev();
  EXPECT_EQ(browser.clipPlaying(), 3);
  EXPECT_EQ(Recorder().plays().back().clip, "m3");
  browser.playNext();
  EXPECT_EQ(Recorder().plays().back().clip, "m0") << "after the last comes the first";
  browser.playNext();
  EXPECT_EQ(Recorder().plays().back().clip, "m1");
}

}  // namespace
