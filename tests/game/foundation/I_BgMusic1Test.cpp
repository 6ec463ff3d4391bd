/*
 * Exercises the background music player that is kept across scene loads. It fades the current tune
 * out in steps of 0.1, then brings in the wanted one at the stored volume. Loading a registered
 * menu or play scene builds a player, which becomes the shared instance or, if one exists, a copy
 * that must vanish. The tests read the audio source, the recorded plays and the log, and cover
 * switching, damaged volumes, copies, loss of focus and the state dump.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/StateDump.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/foundation/I_BgMusic1.h"
#include "tests/game/foundation/FoundationFixture.h"

namespace {

using game::I_BgMusic1;
using RecordingBackend = eng::RecordingAudioBackend;

// Counts the hooks the engine runs of a component, in a count that outlives it.
class LifeCounter : public eng::Component {
 public:
  explicit LifeCounter(std::shared_ptr<int> hooksRun) : hooksRun_(std::move(hooksRun)) {}

 protected:
  // All five hooks add to the same count, so a count of 0 proves that none of them ran.
  void Awake() override { ++*hooksRun_; }
  void OnEnable() override { ++*hooksRun_; }
  void Start() override { ++*hooksRun_; }
  void Update() override { ++*hooksRun_; }
  void LateUpdate() override { ++*hooksRun_; }

 private:
  std::shared_ptr<int> hooksRun_;
};

// What a play scene's game manager does when its scene starts.
class PlaySceneStart : public eng::Component {
 protected:
  void Start() override {
    // Goes through the shared instance, so a play scene that brings its own player still steers
    // the one that was kept.
    if (I_BgMusic1* music = I_BgMusic1::_instance.get()) music->SetGPAudio();
  }
};

// One change of what the music source holds, on the engine's scaled clock.
struct Change {
  double time;
  float volume;
  std::string clip;
};

// NOLINTNEXTLINE(readability-identifier-naming): named after the component
class I_BgMusic1Test : public testing_support::FoundationTest {
 protected:
  void SetUp() override {
    FoundationTest::SetUp();
    recorder = &Recorder();
    menuMusic = Clip("menuMusic");
    playMusic = Clip("playMusic");
    // The builder runs at each load rather than here, so the lastBuilt members describe the player
    // of the latest load.
    engine->scenes().Register("menu", [this](eng::Scene& s) { AddPlayer(s); });
    engine->scenes().Register("play", [this](eng::Scene& s) {
      AddPlayer(s);
      s.CreateEntity("manager").AddComponent<PlaySceneStart>();
    });
    engine->scenes().Register("empty", [](eng::Scene&) {});
  }

  // A player as a scene holds it, with a counter behind it on its entity.
  void AddPlayer(eng::Scene& s) {
    eng::Entity& e = s.CreateEntity("I_BgMusic1");
    auto& player = e.AddComponent<I_BgMusic1>();
    auto& source = e.AddComponent<eng::AudioSource>();
    source.loop = true;
    source.music = true;
    // The menu tune is on the source from the beginning, which is why a start in the menu needs no
    // fade.
    source.clip = menuMusic;
    player.mAudSrc = &source;
    player.menuAudio = menuMusic;
    player.gamePlayAudio = playMusic;
    lastBuilt = &player;
    lastBuiltEntity = eng::Weak<eng::Entity>(e);
    // Each player gets a new count, so hooks run behind the first one do not blur the count of a
    // copy.
    lastHooksRun = std::make_shared<int>(0);
    // Added after the player, so a copy that removes itself has to stop this component from waking
    // too.
    e.AddComponent<LifeCounter>(lastHooksRun);
  }

  // The menu scene started with this music volume stored; the live player.
  I_BgMusic1& StartInMenu(float musicVolume) {
    // The volume has to be stored before the load, because the player reads it as it starts.
    Seed({{"MUSIC_VOLUME", musicVolume}});
    engine->scenes().LoadScene("menu");
    Step();
    return *I_BgMusic1::_instance.get();
  }

  static eng::AudioSource& Source(const I_BgMusic1& player) { return *player.mAudSrc.Get(); }
  static std::string ClipOn(const I_BgMusic1& player) {
    const eng::AudioSource& source = Source(player);
    // A source without a clip reads as an empty name, so callers can compare without a null check.
    return source.clip ? source.clip->name() : "";
  }

  // Steps `seconds` of frames and notes every change of the source's volume or clip.
  std::vector<Change> Trace(const I_BgMusic1& player, double seconds) {
    std::vector<Change> changes;
    float volume = Source(player).volume();
    std::string clip = ClipOn(player);
    for (int i = 0; i < FramesFor(seconds); ++i) {
      Step();
      // The comparison is exact on purpose, so the smallest volume step counts. A frame that
      // changes both volume and clip gives a single entry, as when the new tune comes in at the
      // stored volume.
      if (Source(player).volume() == volume && ClipOn(player) == clip) continue;
      volume = Source(player).volume();
      clip = ClipOn(player);
      changes.push_back({engine->time().time(), volume, clip});
    }
    return changes;
  }

  std::size_t MusicPlays() const {
    std::size_t count = 0;
    // Counts plays by role, so sound effects would not disturb the figure.
    for (const auto& play : recorder->plays()) count += play.role == eng::VoiceRole::Music ? 1 : 0;
    return count;
  }
  // Needs at least one recorded play, as back() on an empty list is undefined.
  const RecordingBackend::PlayRecord& LastPlay() const { return recorder->plays().back(); }
  eng::VoiceState StateOfLastPlay() const { return recorder->State(LastPlay().voice); }

  static int DiagnosticsAbout(const std::string& fragment) {
    int count = 0;
    for (const auto& entry : eng::Log::Captured()) {
      if (entry.channel == eng::Log::Channel::Diagnostic && entry.text.find(fragment) != std::string::npos) ++count;
    }
    return count;
  }

  RecordingBackend* recorder = nullptr;
  eng::AudioClipRef menuMusic;
  eng::AudioClipRef playMusic;
  I_BgMusic1* lastBuilt = nullptr;
  // The entity of the player last built; a copy's may be swept away before the test looks at it.
  eng::Weak<eng::Entity> lastBuiltEntity;
  std::shared_ptr<int> lastHooksRun;  // of the counter behind the player last built
};

// ---------------------------------------------------------------- first start

TEST_F(I_BgMusic1Test, TheFirstPlayerStartsTheMenuMusicAtTheStoredVolumeAndSurvivesLoads) {
  I_BgMusic1& player = StartInMenu(0.6f);
  // Being in the persistent scene is what lets the player outlive the load below.
  EXPECT_EQ(&player.entity().scene(), &engine->scenes().persistentScene());
  ASSERT_EQ(recorder->plays().size(), 1u);
  EXPECT_EQ(LastPlay().clip, "menuMusic");
  EXPECT_TRUE(LastPlay().loop);
  EXPECT_EQ(LastPlay().role, eng::VoiceRole::Music);
  EXPECT_FLOAT_EQ(Source(player).volume(), 0.6f);
  EXPECT_FALSE(player.IsInvoking("SetMenuAudio")) << "the menu music was on the source: no fade";

  engine->scenes().LoadScene("empty");
  Step(3);
  EXPECT_EQ(I_BgMusic1::_instance.get(), &player);
  EXPECT_TRUE(Source(player).isPlaying());
  // Still one play: the tune ran on through the load and was not started again.
  EXPECT_EQ(recorder->plays().size(), 1u);
}

// ---------------------------------------------------------------- switching

TEST_F(I_BgMusic1Test, AStoredMusicVolumeOfZeroSwitchesAtOnceAndStaysSilent) {
  I_BgMusic1& player = StartInMenu(0.0f);
  // At volume 0 there is nothing to fade, so the clip changes within the call and no repeat is
  // left pending.
  player.SetGPAudio();
  EXPECT_EQ(ClipOn(player), "playMusic");
  EXPECT_TRUE(Source(player).isPlaying());
  EXPECT_FALSE(player.IsInvoking("SetGPAudio"));
  player.SetMenuAudio();
  EXPECT_EQ(ClipOn(player), "menuMusic");
  EXPECT_FALSE(player.IsInvoking("SetMenuAudio"));
  Step(120);

  // One play at the start, one for the play music and one for the return to the menu music.
  ASSERT_EQ(MusicPlays(), 3u);
  for (const auto& play : recorder->plays()) EXPECT_EQ(play.volume, 0.0f) << play.clip;
  // Volume changes are checked as well as plays, since a voice could start silent and be raised
  // afterwards.
  for (const auto& change : recorder->changes()) {
    if (change.kind == RecordingBackend::ChangeKind::Volume) {
      EXPECT_EQ(change.value, 0.0f);
    }
  }
}

// Each switch from a playing tune: whether it fades (steps of 0.1 from the stored volume, one every 0.1 s)
// and whether the other tune is put on. Float tenths do not add up: 0.3 less three steps of 0.1 is still
// above 0, and that trace must not cost a fourth step.
TEST_F(I_BgMusic1Test, SwitchesFadeOutInTenthsThenComeBackAtTheStoredVolume) {
  const struct {
    const char* name;
    float stored;
    bool startOnPlayMusic;
    bool toPlayMusic;
    int steps;
    bool putsOn;
  } cases[] = {
      {"menu to play", 1.0f, false, true, 10, true},
      {"play to play dips", 0.5f, true, true, 5, false},
      {"play to menu", 0.3f, true, false, 3, true},
      {"menu to menu", 1.0f, false, false, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The test framework runs these two only once around the whole test, so each row calls them
    // itself to start with no player and no recorded plays left over.
    TearDown();
    SetUp();
    I_BgMusic1& player = StartInMenu(c.stored);
    if (c.startOnPlayMusic) {
      player.SetGPAudio();
      // Two seconds outlast the longest fade in the table, ten steps of 0.1 s, so the row starts
      // from a settled tune.
      Trace(player, 2.0);
    }
    const std::size_t playsBefore = MusicPlays();
    const std::string before = ClipOn(player);
    const double start = engine->time().time();

    if (c.toPlayMusic) {
      player.SetGPAudio();
    } else {
      player.SetMenuAudio();
    }
    // The first step is taken inside the call, before a frame runs. Trace notes only what changes
    // after it begins, so the state right after the call is put in by hand.
    std::vector<Change> changes{{start, Source(player).volume(), ClipOn(player)}};
    for (const Change& change : Trace(player, 2.0)) changes.push_back(change);

    const std::string target = c.toPlayMusic ? "playMusic" : "menuMusic";
    EXPECT_EQ(ClipOn(player), target);
    EXPECT_FLOAT_EQ(Source(player).volume(), c.stored);
    EXPECT_TRUE(Source(player).isPlaying());
    EXPECT_EQ(MusicPlays(), playsBefore + (c.putsOn ? 1u : 0u));
    if (c.steps == 0) {
      // The entry put in by hand is the only one, so neither volume nor clip moved.
      EXPECT_EQ(changes.size(), 1u);
      EXPECT_FLOAT_EQ(changes.front().volume, c.stored);
      continue;
    }
    // The first step at once, the others a tenth of a second apart on the old tune down to 0, then the
    // new tune at the stored volume.
    const auto steps = static_cast<std::size_t>(c.steps);
    // For a stored 0.3 that is 0.2, 0.1 and 0 at 0, 0.1 and 0.2 s, then a fourth entry at 0.3 s
    // with the new tune back at 0.3.
    ASSERT_EQ(changes.size(), steps + 1);
    for (std::size_t i = 0; i < steps; ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(changes[i].volume, c.stored - 0.1f * static_cast<float>(i + 1), 1e-4f);
      EXPECT_NEAR(changes[i].time - start, 0.1 * static_cast<double>(i), 1e-6);
      EXPECT_EQ(changes[i].clip, before);
    }
    // Compared exactly: the tiny rest that float subtraction leaves must have been cut to 0.
    EXPECT_EQ(changes[steps - 1].volume, 0.0f);
    EXPECT_NEAR(changes[steps].time - start, 0.1 * static_cast<double>(steps), 1e-6);
    EXPECT_FLOAT_EQ(changes[steps].volume, c.stored);
    EXPECT_EQ(changes[steps].clip, target);
  }
}

TEST_F(I_BgMusic1Test, ClipsAreToldApartByNameNotByIdentity) {
  I_BgMusic1& player = StartInMenu(1.0f);
  // A player comparing clip pointers would take this for a different tune and start a fade.
  player.menuAudio = Clip("menuMusic");  // another clip of the same name
  player.SetMenuAudio();
  EXPECT_FALSE(player.IsInvoking("SetMenuAudio"));
  EXPECT_EQ(MusicPlays(), 1u);
}

TEST_F(I_BgMusic1Test, StopMenuAudioEndsAtExactlyZeroWithTheClipStillPlaying) {
  // 0.75 is no multiple of the step: seven steps leave 0.05, and the eighth has to stop at 0
  // instead of going to -0.05.
  for (const float stored : {1.0f, 0.75f}) {
    SCOPED_TRACE(stored);
    TearDown();
    SetUp();
    I_BgMusic1& player = StartInMenu(stored);
    // Taken before the fade, to show afterwards that this same voice is still playing, only
    // silent.
    const eng::VoiceId voice = LastPlay().voice;
    player.StopMenuAudio();
    Step(FramesFor(2.0));

    EXPECT_EQ(Source(player).volume(), 0.0f);
    EXPECT_FALSE(player.IsInvoking("StopMenuAudio"));
    EXPECT_TRUE(Source(player).isPlaying());
    EXPECT_EQ(recorder->State(voice), eng::VoiceState::Playing);
    EXPECT_EQ(ClipOn(player), "menuMusic");
  }
}

TEST_F(I_BgMusic1Test, ADamagedStoredVolumeIsUsedWithinZeroToOneSaidOnceAndLeftAsStored) {
  const struct {
    float stored;
    float used;
  } cases[] = {{1.7f, 1.0f}, {-0.4f, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    TearDown();
    SetUp();
    I_BgMusic1& player = StartInMenu(c.stored);
    EXPECT_FLOAT_EQ(Source(player).volume(), c.used);
    // Two more switches use the stored volume again, and still the log may hold a single message
    // about it.
    player.SetGPAudio();
    Step(FramesFor(2.0));
    player.SetMenuAudio();
    Step(FramesFor(2.0));

    EXPECT_EQ(ClipOn(player), "menuMusic");
    EXPECT_FLOAT_EQ(Source(player).volume(), c.used);
    EXPECT_EQ(DiagnosticsAbout("MUSIC_VOLUME"), 1);
    // The stored number stays out of range; limiting it applies to playback alone.
    EXPECT_EQ(std::get<float>(Stored().at("MUSIC_VOLUME")), c.stored);
  }
}

// ---------------------------------------------------------------- copies

TEST_F(I_BgMusic1Test, ASecondPlayerArrivingWithANewSceneIsGoneBeforeItsFirstFrame) {
  I_BgMusic1& first = StartInMenu(1.0f);
  const eng::VoiceId firstVoice = LastPlay().voice;
  const std::size_t playsBefore = recorder->plays().size();

  // An asynchronous load lets the test stop between the scene going live and its first frame,
  // which is where the copy must already be out of sight.
  std::shared_ptr<eng::AsyncOperation> load = engine->scenes().LoadSceneAsync("play");
  while (!load->isDone()) Step();
  // The play scene is live; its first frame is still to come.
  eng::Weak<eng::Entity> copy = lastBuiltEntity;
  // The load ran the builder, so the last built entity is now the copy's and no longer the first
  // player's.
  ASSERT_NE(copy.Get(), &first.entity());
  const std::shared_ptr<int> copyHooksRun = lastHooksRun;
  EXPECT_EQ(I_BgMusic1::_instance.get(), &first);
  EXPECT_EQ(recorder->State(firstVoice), eng::VoiceState::Playing);
  // The play scene started as it came in: the first player has begun its one dip to the play music.
  EXPECT_NEAR(Source(first).volume(), 0.9f, 1e-5f);
  // The copy carries the same name, so a lookup that still saw it could return the wrong entity.
  EXPECT_EQ(engine->FindActiveEntity("I_BgMusic1"), &first.entity());
  EXPECT_EQ(scene().FindEntity("I_BgMusic1"), nullptr);
  bool walked = false;
  engine->ForEachEntity([&](eng::Entity& e) { walked = walked || &e == copy.Get(); });
  EXPECT_FALSE(walked) << "drawing, the state dump and focus events walk these entities";

  Step();
  EXPECT_FALSE(copy) << "the copy's entity is destroyed";
  EXPECT_EQ(*copyHooksRun, 0) << "nothing behind the copy's player woke or ran";
  Step(FramesFor(2.0));
  // A single added play shows that the copy never started a tune of its own.
  ASSERT_EQ(recorder->plays().size(), playsBefore + 1) << "only the play music the first player puts on";
  EXPECT_EQ(LastPlay().clip, "playMusic");
  EXPECT_TRUE(Source(first).isPlaying());
  EXPECT_EQ(&first.entity().scene(), &engine->scenes().persistentScene());
}

// ---------------------------------------------------------------- focus

TEST_F(I_BgMusic1Test, LosingFocusFreezesTimeAndPausesTheMusicRegainingRestoresBoth) {
  I_BgMusic1& player = StartInMenu(0.8f);
  // A scale other than the default 1 shows that regaining focus restores the earlier value and
  // does not simply reset it.
  engine->time().SetTimeScale(0.5f);
  engine->DispatchFocus(false);
  EXPECT_EQ(engine->time().timeScale(), 0.0f);
  EXPECT_EQ(StateOfLastPlay(), eng::VoiceState::Paused);
  const double frozenAt = engine->time().time();
  // Frames still run, but at a time scale of 0 the scaled clock must not advance.
  Step(30);
  EXPECT_EQ(engine->time().time(), frozenAt);

  engine->DispatchFocus(true);
  EXPECT_EQ(engine->time().timeScale(), 0.5f);
  EXPECT_EQ(StateOfLastPlay(), eng::VoiceState::Playing);
  EXPECT_TRUE(Source(player).isPlaying());
  EXPECT_FLOAT_EQ(Source(player).volume(), 0.8f);
}

TEST_F(I_BgMusic1Test, LosingFocusWhileTimeIsAlreadyFrozenSavesNothing) {
  StartInMenu(0.8f);
  engine->time().SetTimeScale(0.0f);
  engine->DispatchFocus(false);
  // With time already at 0 the loss is ignored as a whole, so the music is not paused either.
  EXPECT_EQ(StateOfLastPlay(), eng::VoiceState::Playing);
  engine->DispatchFocus(true);
  EXPECT_EQ(engine->time().timeScale(), 1.0f) << "nothing saved yet: the first time scale";

  engine->time().SetTimeScale(0.5f);
  engine->DispatchFocus(false);
  // If this second loss saved the current scale, it would overwrite 0.5 with 0 and time would stay
  // frozen after focus returns.
  engine->DispatchFocus(false);  // a second loss finds time frozen
  engine->DispatchFocus(true);
  EXPECT_EQ(engine->time().timeScale(), 0.5f);

  engine->time().SetTimeScale(0.0f);
  engine->DispatchFocus(false);
  engine->DispatchFocus(true);
  // Regaining focus applies the last saved scale even though this loss saved none, so time runs
  // again at 0.5 instead of staying at 0.
  EXPECT_EQ(engine->time().timeScale(), 0.5f) << "the scale saved earlier";
}

// Every fade of the player stops where it is when focus goes and stays there once it is back.
TEST_F(I_BgMusic1Test, AFadeUnderWayWhenFocusGoesIsAbandoned) {
  const struct {
    const char* method;
    bool startOnPlayMusic;
  } cases[] = {{"SetGPAudio", false}, {"SetMenuAudio", true}, {"StopMenuAudio", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    TearDown();
    SetUp();
    I_BgMusic1& player = StartInMenu(1.0f);
    if (c.startOnPlayMusic) {
      player.SetGPAudio();
      Step(FramesFor(2.0));
    }
    const std::string before = ClipOn(player);
    // Calling by name lets one loop cover all three fades, and the same name finds the pending
    // repeat below.
    ASSERT_TRUE(player.CallMethod(c.method));
    // By 0.35 s the steps at 0, 0.1, 0.2 and 0.3 s have run, so the volume is 1 - 4 * 0.1 = 0.6,
    // and the next step is not due until 0.4 s.
    Step(FramesFor(0.35));
    const float reached = Source(player).volume();
    ASSERT_NEAR(reached, 0.6f, 1e-4f);

    engine->DispatchFocus(false);
    // Losing focus cancels the pending repeat, so the fade does not resume when time runs again.
    EXPECT_FALSE(player.IsInvoking(c.method));
    engine->DispatchFocus(true);
    Step(FramesFor(2.0));
    // Exact equality, because not even one more step may have been taken in the two seconds since.
    EXPECT_EQ(Source(player).volume(), reached);
    EXPECT_EQ(ClipOn(player), before);
    EXPECT_TRUE(Source(player).isPlaying());
  }
}

TEST_F(I_BgMusic1Test, TheNextSwitchFinishesAnAbandonedOne) {
  I_BgMusic1& player = StartInMenu(1.0f);
  player.SetGPAudio();
  Step(FramesFor(0.35));
  engine->DispatchFocus(false);
  engine->DispatchFocus(true);
  // The abandoned switch left the menu tune at 0.6. Asking again has to carry it through to the
  // play music at the full stored volume.
  player.SetGPAudio();
  Step(FramesFor(1.0));
  EXPECT_EQ(ClipOn(player), "playMusic");
  EXPECT_FLOAT_EQ(Source(player).volume(), 1.0f);
}

// ---------------------------------------------------------------- state dump

TEST_F(I_BgMusic1Test, TheStateDumpReportsTheMusicOfThePlayerKeptAcrossLoads) {
  I_BgMusic1& player = StartInMenu(0.6f);
  engine->scenes().LoadScene("empty");
  Step();
  nlohmann::json dump = eng::StateDump::Capture(*engine, store.get());
  EXPECT_EQ(dump["music"], (nlohmann::json{{"clip", "menuMusic"}, {"volume", 0.6f}, {"playing", true}}));

  // Losing focus pauses the source, which the dump has to report as not playing.
  engine->DispatchFocus(false);
  // With no clip on the source, the dump must give an empty name instead of failing on the null.
  player.mAudSrc.Get()->clip = nullptr;
  dump = eng::StateDump::Capture(*engine, store.get());
  EXPECT_EQ(dump["music"]["clip"], "");
  EXPECT_EQ(dump["music"]["playing"], false);
}

}  // namespace
