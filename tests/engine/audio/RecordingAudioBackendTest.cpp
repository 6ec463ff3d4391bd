/*
 * Checks the backend that plays nothing aloud but tracks voices and keeps a log of what was asked
 * of it. Time moves only through Advance, so the tests decide exactly when a voice ends. Play
 * requests are logged in plays(), while later events on a voice, including its natural end, go to
 * changes(). The tests read both logs along with State and FindVoice.
 */
#include <gtest/gtest.h>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/Synth.h"

namespace {

using eng::RecordingAudioBackend;
using eng::VoiceRole;
using eng::VoiceState;
using ChangeKind = RecordingAudioBackend::ChangeKind;

constexpr double kFrame = 1.0 / 60.0;

eng::AudioClipRef ClipOf(const char* name, float seconds) {
  return eng::Synth::Build(name, eng::Synth::Tone(eng::Waveform::Sine, 440.0f, seconds));
}

// Frames of 1/60 s until the voice stops; -1 if it is still going after `limit`.
int FramesUntilStopped(RecordingAudioBackend& backend, eng::VoiceId voice, int limit = 1000) {
  // Counting starts at 1, so the result is the number of Advance calls made, including the one
  // that stopped the voice.
  for (int frame = 1; frame <= limit; ++frame) {
    backend.Advance(static_cast<float>(kFrame));  // frame times reach the backend as floats
    if (backend.State(voice) == VoiceState::Stopped) return frame;
  }
  return -1;
}

TEST(RecordingAudioBackendTest, VoiceEndsAfterItsLengthOverItsPitch) {
  struct Case {
    float seconds, pitch;
    int frames;
  };
  // Frames are seconds / pitch * 60: 0.5 s at pitch 2 takes 15, and 1 s at pitch 0.5 takes 120.
  // The empty clip still counts as playing after Play and ends on the first Advance.
  const Case cases[] = {{0.5f, 1.0f, 30}, {0.5f, 2.0f, 15}, {1.0f, 0.5f, 120}, {0.1f, 1.0f, 6}, {0.0f, 1.0f, 1}};
  for (const Case& c : cases) {
    RecordingAudioBackend backend;
    const eng::VoiceId voice = backend.Play(ClipOf("c", c.seconds), {1.0f, c.pitch, false});
    ASSERT_EQ(backend.State(voice), VoiceState::Playing);
    EXPECT_EQ(FramesUntilStopped(backend, voice), c.frames) << c.seconds << " s at pitch " << c.pitch;
    ASSERT_FALSE(backend.changes().empty());
    // A voice that runs out is logged as End, which keeps it apart from one that was cut off with
    // Stop.
    EXPECT_EQ(backend.changes().back().kind, ChangeKind::End);
  }
}

TEST(RecordingAudioBackendTest, PitchChangeMidwayChangesTheRemainingTime) {
  RecordingAudioBackend backend;
  const eng::VoiceId voice = backend.Play(ClipOf("c", 1.0f), {});
  // Half of the clip is left, which lasts 0.25 s at pitch 2. The next 0.2 s use up 0.4 s of it,
  // and the last 0.05 s use the final 0.1 s.
  backend.Advance(0.5);
  backend.SetPitch(voice, 2.0f);
  backend.Advance(0.2);
  EXPECT_EQ(backend.State(voice), VoiceState::Playing);
  backend.Advance(0.05);
  EXPECT_EQ(backend.State(voice), VoiceState::Stopped);
}

TEST(RecordingAudioBackendTest, LoopKeepsPlayingAndWrapsItsPosition) {
  RecordingAudioBackend backend;
  const eng::VoiceId voice = backend.Play(ClipOf("music", 0.5f), {0.8f, 1.0f, true, VoiceRole::Music});
  // 600 frames are 10 s, or twenty passes of the half-second clip, so -1 means that the loop never
  // stopped by itself.
  EXPECT_EQ(FramesUntilStopped(backend, voice, 600), -1);
  ASSERT_NE(backend.FindVoice(voice), nullptr);
  // The position has to wrap at the clip's length and not grow with the total time played.
  EXPECT_LT(backend.FindVoice(voice)->position, 0.5);
  backend.Stop(voice);
  EXPECT_EQ(backend.State(voice), VoiceState::Stopped);
  EXPECT_EQ(backend.changes().back().kind, ChangeKind::Stop);
}

TEST(RecordingAudioBackendTest, NewMusicStopsTheOldButNoEffects) {
  RecordingAudioBackend backend;
  const eng::VoiceId menu = backend.Play(ClipOf("menu", 1.0f), {1.0f, 1.0f, true, VoiceRole::Music});
  // This voice loops just like the music, so only its role can spare it when the next tune starts.
  const eng::VoiceId loop = backend.Play(ClipOf("engine", 1.0f), {1.0f, 1.0f, true, VoiceRole::Source});
  const eng::VoiceId level = backend.Play(ClipOf("level", 1.0f), {1.0f, 1.0f, true, VoiceRole::Music});
  EXPECT_EQ(backend.State(menu), VoiceState::Stopped);
  EXPECT_EQ(backend.State(loop), VoiceState::Playing);
  EXPECT_EQ(backend.State(level), VoiceState::Playing);
  // Starting the level music adds no entry to changes(), so the last one is still the stop of the
  // menu music that it caused.
  EXPECT_EQ(backend.changes().back().voice, menu);
  EXPECT_EQ(backend.changes().back().kind, ChangeKind::Stop);
}

TEST(RecordingAudioBackendTest, PausedVoiceDoesNotAdvance) {
  RecordingAudioBackend backend;
  const eng::VoiceId voice = backend.Play(ClipOf("c", 0.5f), {});
  backend.Advance(0.25);
  backend.Pause(voice);
  EXPECT_EQ(backend.State(voice), VoiceState::Paused);
  // The 10 s spent paused must not count. The voice stays at 0.25 s, reaches 0.45 s after the
  // resume and ends at 0.5 s with the last step.
  backend.Advance(10.0);
  EXPECT_EQ(backend.State(voice), VoiceState::Paused);
  backend.Resume(voice);
  backend.Advance(0.2);
  EXPECT_EQ(backend.State(voice), VoiceState::Playing);
  backend.Advance(0.05);
  EXPECT_EQ(backend.State(voice), VoiceState::Stopped);
}

TEST(RecordingAudioBackendTest, RecordsEveryPlayAndControlInOrder) {
  RecordingAudioBackend backend;
  // The backend's clock runs even with no voice playing, so the plays below are stamped with 1.0.
  backend.Advance(1.0);
  const eng::VoiceId a = backend.Play(ClipOf("jump", 1.0f), {0.5f, 1.5f, false, VoiceRole::OneShot});
  const eng::VoiceId b = backend.Play(ClipOf("theme", 1.0f), {0.7f, 1.0f, true, VoiceRole::Music});
  backend.SetVolume(b, 0.25f);
  backend.Pause(b);
  backend.Pause(b);  // already paused: nothing to record
  backend.Resume(b);
  backend.StopAll();

  ASSERT_EQ(backend.plays().size(), 2u);
  // Taken after the last Play, since another one could move the records and leave the reference
  // dangling.
  const RecordingAudioBackend::PlayRecord& jump = backend.plays()[0];
  EXPECT_EQ(jump.voice, a);
  EXPECT_EQ(jump.clip, "jump");
  EXPECT_FLOAT_EQ(jump.volume, 0.5f);
  EXPECT_FLOAT_EQ(jump.pitch, 1.5f);
  EXPECT_FALSE(jump.loop);
  EXPECT_EQ(jump.role, VoiceRole::OneShot);
  EXPECT_DOUBLE_EQ(jump.time, 1.0);
  EXPECT_EQ(backend.plays()[1].role, VoiceRole::Music);
  EXPECT_TRUE(backend.plays()[1].loop);

  std::vector<std::pair<eng::VoiceId, ChangeKind>> changes;
  for (const auto& change : backend.changes()) changes.emplace_back(change.voice, change.kind);
  // No time passes after the plays, so neither voice ends by itself and there is no End entry. The
  // second Pause leaves no trace, and StopAll stops the voices in the order they were started.
  EXPECT_EQ(changes, (std::vector<std::pair<eng::VoiceId, ChangeKind>>{{b, ChangeKind::Volume},
                                                                       {b, ChangeKind::Pause},
                                                                       {b, ChangeKind::Resume},
                                                                       {a, ChangeKind::Stop},
                                                                       {b, ChangeKind::Stop}}));
  EXPECT_FLOAT_EQ(backend.changes()[0].value, 0.25f);
  EXPECT_EQ(backend.liveVoiceCount(), 0u);
}

TEST(RecordingAudioBackendTest, OutOfRangeRequestsAreClampedAndDeadVoicesIgnored) {
  RecordingAudioBackend backend;
  EXPECT_EQ(backend.Play(nullptr, {}), eng::kNoVoice);
  // Volume 3 is cut to 1 and pitch 50 to the upper limit. The log holds the limited values, not
  // the ones asked for.
  const eng::VoiceId voice = backend.Play(ClipOf("c", 0.1f), {3.0f, 50.0f, false});
  EXPECT_FLOAT_EQ(backend.plays().back().volume, 1.0f);
  EXPECT_FLOAT_EQ(backend.plays().back().pitch, eng::AudioBackend::kMaxPitch);
  backend.SetVolume(voice, -1.0f);
  // Pitch 0 would never reach the end of a clip, so it is raised to the lowest allowed pitch.
  backend.SetPitch(voice, 0.0f);
  EXPECT_FLOAT_EQ(backend.FindVoice(voice)->options.volume, 0.0f);
  EXPECT_FLOAT_EQ(backend.FindVoice(voice)->options.pitch, eng::AudioBackend::kMinPitch);
  backend.Stop(voice);
  const std::size_t recorded = backend.changes().size();
  // Three kinds of dead handle: a voice that was stopped, the "no voice" value and a number that
  // was not handed out here. Each call must leave the log as it was, and State reports them all as
  // Stopped.
  for (eng::VoiceId dead : {voice, eng::kNoVoice, eng::VoiceId{999}}) {
    backend.SetVolume(dead, 0.5f);
    backend.SetPitch(dead, 1.0f);
    backend.Pause(dead);
    backend.Resume(dead);
    backend.Stop(dead);
    EXPECT_EQ(backend.State(dead), VoiceState::Stopped);
  }
  EXPECT_EQ(backend.changes().size(), recorded);
  // Handles are never handed out twice.
  EXPECT_GT(backend.Play(ClipOf("c", 0.1f), {}), voice);
}

}  // namespace
