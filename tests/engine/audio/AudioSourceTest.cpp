/*
 * Drives AudioSource components and reads the results from a recording backend, which keeps a list
 * of plays, a list of changes and the state of each voice. A source passes its volume, pitch and
 * role along when it starts a voice and sends later changes to the voices still running. Step
 * advances the engine by frames of a sixtieth of a second, which moves the backend's clock and
 * lets clips end. The last test repeats the calls without an AudioSystem, where they must do
 * nothing audible.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/Synth.h"
#include "engine/core/Entity.h"
#include "tests/support/EngineFixture.h"

namespace {

using eng::AudioSource;
using eng::VoiceRole;
using ChangeKind = eng::RecordingAudioBackend::ChangeKind;

// The length decides when a voice ends, and the name is what the play records show, so tests can
// tell clips apart.
eng::AudioClipRef ClipOf(const char* name, float seconds) {
  return eng::Synth::Build(name, eng::Synth::Tone(eng::Waveform::Square, 220.0f, seconds));
}

// Adds an AudioSystem to the engine for each test. The recorder pointer is borrowed from that
// system and is valid only as long as the engine keeps it.
class AudioSourceTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    recorder = engine->AddSystem(std::make_unique<eng::AudioSystem>()).recording();
    ASSERT_NE(recorder, nullptr);
  }

  // Each call creates a new entity, so several sources can exist side by side. They share the name
  // "speaker", which the log messages quote.
  AudioSource& MakeSource(const eng::AudioClipRef& clip, bool loop = false) {
    AudioSource& source = scene().CreateEntity("speaker").AddComponent<AudioSource>();
    source.clip = clip;
    source.loop = loop;
    return source;
  }
  // Needs at least one recorded play, and LastChange at least one change. The reference follows
  // the list's end at the time of the call, so copy a voice id before playing again.
  const eng::RecordingAudioBackend::PlayRecord& LastPlay() const { return recorder->plays().back(); }
  const eng::RecordingAudioBackend::ChangeRecord& LastChange() const { return recorder->changes().back(); }

  eng::RecordingAudioBackend* recorder = nullptr;
};

TEST_F(AudioSourceTest, PlayPauseUnPauseAndStopDriveItsState) {
  AudioSource& source = MakeSource(ClipOf("engine", 1.0f));
  source.SetVolume(0.6f);
  source.SetPitch(1.25f);
  EXPECT_FALSE(source.isPlaying());
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(LastPlay().clip, "engine");
  EXPECT_FLOAT_EQ(LastPlay().volume, 0.6f);
  EXPECT_FLOAT_EQ(LastPlay().pitch, 1.25f);
  EXPECT_EQ(LastPlay().role, VoiceRole::Source);

  source.Pause();
  EXPECT_FALSE(source.isPlaying());
  // 120 frames are two seconds, twice the length of the clip, so a pause that let the clock run on
  // would have ended it.
  Step(120);  // a paused clip waits however long it takes
  source.UnPause();
  EXPECT_TRUE(source.isPlaying());
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  source.UnPause();  // nothing left to resume
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(recorder->liveVoiceCount(), 0u);
}

TEST_F(AudioSourceTest, ClipEndsAfterItsLengthAndFasterAtHigherPitch) {
  for (float pitch : {1.0f, 2.0f}) {
    AudioSource& source = MakeSource(ClipOf("beep", 0.5f));
    source.SetPitch(pitch);
    source.Play();
    // Half a second is 30 frames at pitch 1 and 15 at pitch 2, because doubling the pitch plays
    // the clip in half the time.
    const int frames = static_cast<int>(30 / pitch);
    // Stops one frame short of the end, so the single Step that follows pins down the exact frame
    // on which the clip finishes.
    Step(frames - 1);
    EXPECT_TRUE(source.isPlaying()) << pitch;
    Step();
    EXPECT_FALSE(source.isPlaying()) << pitch;
  }
}

TEST_F(AudioSourceTest, ClockRunsOnRealTimeWhenTheGameIsFrozen) {
  // With a time scale of 0 game time stands still, yet 30 frames of real time must still end the
  // half-second clip.
  engine->time().SetTimeScale(0.0f);
  AudioSource& source = MakeSource(ClipOf("beep", 0.5f));
  source.Play();
  Step(30);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, LoopingClipKeepsPlaying) {
  AudioSource& source = MakeSource(ClipOf("theme", 0.5f), true);
  source.music = true;
  source.Play();
  // 600 frames are ten seconds, twenty times the length of the clip.
  Step(600);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_TRUE(LastPlay().loop);
  EXPECT_EQ(LastPlay().role, VoiceRole::Music);
}

TEST_F(AudioSourceTest, PlayRestartsTheClipWithAFreshVoice) {
  AudioSource& source = MakeSource(ClipOf("engine", 1.0f));
  source.Play();
  const eng::VoiceId first = LastPlay().voice;
  Step(40);
  source.Play();
  // A restart stops the old voice instead of leaving it to play under the new one.
  EXPECT_EQ(recorder->State(first), eng::VoiceState::Stopped);
  Step(40);  // 80 frames since the first start, only 40 since the restart
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAtTheScaledVolume) {
  AudioSource& source = MakeSource(ClipOf("engine", 1.0f));
  source.SetVolume(0.5f);
  source.Play();
  source.PlayOneShot(ClipOf("hit", 0.2f), 0.5f);
  // A volume of 0 still starts a voice, which is why three live voices are counted at the end.
  source.PlayOneShot(ClipOf("whoosh", 0.2f), 0.0f);  // still recorded: the caller decides
  ASSERT_EQ(recorder->plays().size(), 3u);
  EXPECT_EQ(recorder->plays()[1].clip, "hit");
  // A one-shot's volume is the source's volume times its own scale: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(recorder->plays()[1].volume, 0.25f);
  EXPECT_EQ(recorder->plays()[1].role, VoiceRole::OneShot);
  EXPECT_FALSE(recorder->plays()[1].loop);
  EXPECT_EQ(recorder->plays()[2].clip, "whoosh");
  EXPECT_FLOAT_EQ(recorder->plays()[2].volume, 0.0f);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(recorder->liveVoiceCount(), 3u);
}

TEST_F(AudioSourceTest, OneShotNeedsNoClipOfItsOwnAndIsNotItsPlayingState) {
  AudioSource& source = MakeSource(nullptr);
  source.Play();  // no clip: nothing to play
  EXPECT_TRUE(recorder->plays().empty());
  source.PlayOneShot(ClipOf("coin", 0.3f));
  EXPECT_EQ(recorder->plays().size(), 1u);
  // isPlaying speaks only for the source's own clip, so a running one-shot does not make it true.
  EXPECT_FALSE(source.isPlaying());
  source.PlayOneShot(nullptr);
  EXPECT_EQ(recorder->plays().size(), 1u);
  EXPECT_TRUE(eng::Log::CapturedContains("PlayOneShot without a clip on \"speaker\""));
}

TEST_F(AudioSourceTest, VolumeChangesReachPlayingVoicesAtOnce) {
  AudioSource& source = MakeSource(ClipOf("theme", 2.0f), true);
  source.SetVolume(0.8f);
  source.Play();
  source.PlayOneShot(ClipOf("hit", 1.0f), 0.5f);
  const eng::VoiceId clipVoice = recorder->plays()[0].voice;
  const eng::VoiceId shotVoice = recorder->plays()[1].voice;
  source.SetVolume(0.4f);
  EXPECT_FLOAT_EQ(recorder->FindVoice(clipVoice)->options.volume, 0.4f);
  // The one-shot keeps its scale of 0.5 for as long as it plays, so a source volume of 0.4 reaches
  // it as 0.2.
  EXPECT_FLOAT_EQ(recorder->FindVoice(shotVoice)->options.volume, 0.2f);
  source.SetMute(true);
  // Mute sends 0 to the voices but leaves the stored volume alone; unmuting can then restore 0.4 *
  // 0.5 = 0.2 for the one-shot.
  EXPECT_FLOAT_EQ(recorder->FindVoice(clipVoice)->options.volume, 0.0f);
  EXPECT_TRUE(source.isPlaying());  // muted, not stopped
  source.SetMute(false);
  EXPECT_FLOAT_EQ(recorder->FindVoice(shotVoice)->options.volume, 0.2f);
  // 7 is held at 1, so the clip gets 1 and the one-shot 0.5. The check of the last change relies
  // on one-shots being updated after the clip.
  source.SetVolume(7.0f);
  EXPECT_FLOAT_EQ(source.volume(), 1.0f);
  EXPECT_EQ(LastChange().kind, ChangeKind::Volume);
  EXPECT_FLOAT_EQ(LastChange().value, 0.5f);  // the one-shot at half the source's volume
}

TEST_F(AudioSourceTest, FadeOverFramesIsRecordedFrameByFrame) {
  AudioSource& source = MakeSource(ClipOf("theme", 2.0f), true);
  source.Play();
  for (int frame = 1; frame <= 4; ++frame) {
    // Steps of a quarter are exact in binary, so the volumes can be compared with == below.
    source.SetVolume(1.0f - 0.25f * static_cast<float>(frame));
    Step();
  }
  std::vector<float> volumes;
  for (const auto& change : recorder->changes()) {
    if (change.kind == ChangeKind::Volume) volumes.push_back(change.value);
  }
  // Exactly four entries: each SetVolume is recorded once, and neither Play nor Step adds a volume
  // change of its own.
  EXPECT_EQ(volumes, (std::vector<float>{0.75f, 0.5f, 0.25f, 0.0f}));
}

TEST_F(AudioSourceTest, PitchChangesReachTheClipAndItsOneShots) {
  AudioSource& source = MakeSource(ClipOf("engine", 1.0f));
  source.Play();
  source.PlayOneShot(ClipOf("hit", 1.0f));
  // Unlike volume, pitch has no scale per one-shot: running voices take the new value as it is,
  // and later one-shots start with it.
  source.SetPitch(2.0f);
  EXPECT_FLOAT_EQ(recorder->FindVoice(recorder->plays()[0].voice)->options.pitch, 2.0f);
  EXPECT_FLOAT_EQ(recorder->FindVoice(recorder->plays()[1].voice)->options.pitch, 2.0f);
  source.PlayOneShot(ClipOf("hit", 1.0f));
  EXPECT_FLOAT_EQ(LastPlay().pitch, 2.0f);
}

TEST_F(AudioSourceTest, StopAndPauseTakeTheOneShotsAlong) {
  AudioSource& source = MakeSource(ClipOf("engine", 1.0f));
  source.Play();
  source.PlayOneShot(ClipOf("hit", 1.0f));
  const eng::VoiceId shot = LastPlay().voice;
  source.Pause();
  EXPECT_EQ(recorder->State(shot), eng::VoiceState::Paused);
  source.UnPause();
  EXPECT_EQ(recorder->State(shot), eng::VoiceState::Playing);
  source.Stop();
  EXPECT_EQ(recorder->State(shot), eng::VoiceState::Stopped);
}

TEST_F(AudioSourceTest, DeactivatingTheEntityStopsTheSourceForGood) {
  AudioSource& source = MakeSource(ClipOf("engine", 1.0f), true);
  source.Play();
  source.PlayOneShot(ClipOf("hit", 1.0f));
  source.entity().SetActive(false);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(recorder->liveVoiceCount(), 0u);
  // Both calls are ignored while the entity is inactive, so the count stays at the two plays made
  // before.
  source.Play();  // an inactive source plays nothing
  source.PlayOneShot(ClipOf("hit", 1.0f));
  EXPECT_EQ(recorder->plays().size(), 2u);
  source.entity().SetActive(true);
  // Activation does not resume what was stopped. Only playOnAwake would start the clip again, and
  // it is off by default.
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(recorder->plays().size(), 2u);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingTheSourceStopsIt) {
  AudioSource& disabled = MakeSource(ClipOf("a", 1.0f), true);
  disabled.Play();
  disabled.SetEnabled(false);
  EXPECT_FALSE(disabled.isPlaying());

  AudioSource& destroyed = MakeSource(ClipOf("b", 1.0f), true);
  destroyed.Play();
  // The id is saved because the component must not be touched once its entity is destroyed; the
  // recorder can still be asked about the voice.
  const eng::VoiceId voice = LastPlay().voice;
  destroyed.entity().Destroy();
  // The voice is checked only after a frame has passed, so the test does not demand that Destroy
  // silences it within the call.
  Step();
  EXPECT_EQ(recorder->State(voice), eng::VoiceState::Stopped);
  EXPECT_EQ(recorder->liveVoiceCount(), 0u);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWithTheSourceAndAgainOnEachActivation) {
  eng::Entity& speaker = scene().CreateEntity("speaker");
  // The entity is switched off before the source is added, so the clip and playOnAwake can be set
  // before the first activation.
  speaker.SetActive(false);
  AudioSource& source = speaker.AddComponent<AudioSource>();
  source.clip = ClipOf("ambience", 1.0f);
  source.playOnAwake = true;
  EXPECT_TRUE(recorder->plays().empty());
  speaker.SetActive(true);
  EXPECT_TRUE(source.isPlaying());
  speaker.SetActive(false);
  speaker.SetActive(true);
  // Two activations give two plays: each one starts the clip anew.
  EXPECT_EQ(recorder->plays().size(), 2u);
  EXPECT_TRUE(source.isPlaying());

  AudioSource& quiet = MakeSource(ClipOf("ambience", 1.0f));
  EXPECT_FALSE(quiet.playOnAwake);
  EXPECT_FALSE(quiet.isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeWaitsForASceneBuildToFinish) {
  engine->scenes().Register("level", [](eng::Scene& level) {
    // The entity is already active when the source is added, while clip and flags are set only
    // afterwards. Starting right here would find no clip, so the start has to wait until the build
    // function has returned.
    AudioSource& source = level.CreateEntity("music").AddComponent<AudioSource>();
    source.clip = ClipOf("level theme", 4.0f);
    source.loop = true;
    source.music = true;
    source.playOnAwake = true;
  });
  engine->scenes().LoadScene("level");
  Step(2);
  // Exactly one play, so waiting for the build must not start the clip twice.
  ASSERT_EQ(recorder->plays().size(), 1u);
  EXPECT_EQ(LastPlay().clip, "level theme");
  EXPECT_EQ(LastPlay().role, VoiceRole::Music);
  // Unloading the scene silences it.
  engine->scenes().LoadScene("test");
  Step(2);
  EXPECT_EQ(recorder->liveVoiceCount(), 0u);
}

TEST_F(AudioSourceTest, ClipAtPointPlaysOnceWithoutASource) {
  AudioSource::PlayClipAtPoint(ClipOf("explosion", 0.5f), {3.0f, 0.0f, 2.0f}, 0.7f);
  ASSERT_EQ(recorder->plays().size(), 1u);
  EXPECT_EQ(LastPlay().clip, "explosion");
  // With no source there is no source volume to multiply by, so the given 0.7 arrives unchanged.
  EXPECT_FLOAT_EQ(LastPlay().volume, 0.7f);
  EXPECT_EQ(LastPlay().role, VoiceRole::OneShot);
  AudioSource::PlayClipAtPoint(nullptr, {}, 1.0f);
  EXPECT_EQ(recorder->plays().size(), 1u);
  EXPECT_TRUE(eng::Log::CapturedContains("PlayClipAtPoint without a clip"));
}

TEST_F(AudioSourceTest, MethodsAreOfferedByName) {
  AudioSource& source = MakeSource(ClipOf("engine", 1.0f));
  // CallMethod finds the method by its text name and returns true when there is one, so renaming
  // any of these four would fail here.
  EXPECT_TRUE(source.CallMethod("Play"));
  EXPECT_TRUE(source.isPlaying());
  EXPECT_TRUE(source.CallMethod("Pause"));
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(source.CallMethod("UnPause"));
  EXPECT_TRUE(source.CallMethod("Stop"));
  EXPECT_FALSE(source.isPlaying());
}

// Tests of other systems run without an AudioSystem; their sources must stay quiet.
TEST(AudioSourceWithoutSystemTest, EverythingIsSilentAndSafe) {
  // Builds a bare engine instead of using the fixture, whose SetUp would add an AudioSystem.
  eng::Engine engine(1);
  // An empty scene is enough, but one has to be loaded so that activeScene() can hold the entity.
  engine.scenes().Register("s", [](eng::Scene&) {});
  engine.scenes().LoadScene("s");
  AudioSource& source = engine.scenes().activeScene()->CreateEntity("e").AddComponent<AudioSource>();
  source.clip = ClipOf("c", 1.0f);
  source.Play();
  source.PlayOneShot(source.clip);
  source.SetVolume(0.3f);
  source.SetPitch(2.0f);
  source.Pause();
  source.UnPause();
  AudioSource::PlayClipAtPoint(source.clip, {}, 1.0f);
  engine.Tick();
  EXPECT_FALSE(source.isPlaying());
  // Settings are kept in the source itself, so they survive even though no voice exists to receive
  // them.
  EXPECT_FLOAT_EQ(source.volume(), 0.3f);
  source.Stop();
  EXPECT_EQ(eng::AudioSystem::Find(), nullptr);
}

}  // namespace
