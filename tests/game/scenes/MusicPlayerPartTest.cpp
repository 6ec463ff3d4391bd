/*
 * Follows the background music player at three depths: alone in a small scene, in the level scene
 * across a reload, and in a complete headless run of the game. The first two reach the player
 * through its static instance and read its source, with the first also checking the recorded
 * plays. The last runs the application from its arguments and learns the outcome only from the
 * state dump it writes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/app/StateDump.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Statics.h"
#include "game/foundation/I_BgMusic1.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MusicPlayerPart.h"
#include "tests/game/scenes/LevelSceneFixture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

namespace {

using game::I_BgMusic1;

// An empty name means the source has no clip. The player must already have its source, which is
// dereferenced without a check.
std::string ClipOn(const I_BgMusic1& player) {
  const eng::AudioSource& source = *player.mAudSrc.Get();
  return source.clip ? source.clip->name() : "";
}

int MusicPlayersWalked(eng::Engine& engine) {
  int count = 0;
  engine.ForEachEntity([&count](eng::Entity& e) { count += e.name() == game::kMusicPlayerEntityName ? 1 : 0; });
  return count;
}

using MusicPlayerPartTest = testing_support::EngineTest;

TEST_F(MusicPlayerPartTest, ThePlayerHoldsTheGameMusicOnALoopingMusicSource) {
  // Added before the scene loads, so the player's first play request is there to be recorded.
  engine->AddSystem(std::make_unique<eng::AudioSystem>());
  engine->scenes().Register("withMusic", [](eng::Scene& s) { game::AddMusicPlayer(s); });
  engine->scenes().LoadScene("withMusic");
  Step();

  I_BgMusic1* player = I_BgMusic1::_instance.get();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->entity().name(), "I_BgMusic1");
  // Living in the persistent scene, not in "withMusic", is what lets the player outlast a scene
  // change.
  EXPECT_EQ(&player->entity().scene(), &engine->scenes().persistentScene());
  ASSERT_NE(player->mAudSrc.Get(), nullptr);
  EXPECT_EQ(&player->mAudSrc->entity(), &player->entity());
  EXPECT_EQ(player->menuAudio->name(), "menuMusicAudio");
  EXPECT_EQ(player->gamePlayAudio->name(), "gameplayMusicAudio");
  const auto& plays = eng::AudioSystem::Find()->recording()->plays();
  // Exactly one play: a player that started its music twice would leave two.
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].clip, "menuMusicAudio");
  EXPECT_TRUE(plays[0].loop);
  EXPECT_EQ(plays[0].role, eng::VoiceRole::Music);
}

// The level scene brings a player; the level manager switches it to the play music as the scene starts,
// and the same player dips and comes back when the level is loaded again.
using MusicInLevelSceneTest = testing_support::LevelSceneTest;

TEST_F(MusicInLevelSceneTest, TheLevelSceneSwitchesToThePlayMusicAndAReloadDipsTheSamePlayer) {
  OpenLevel(2);
  // 72 frames are 1.2 seconds, by which time the change of clip must be over and the volume back
  // at its full 0.8.
  Step(72);
  I_BgMusic1* player = I_BgMusic1::_instance.get();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(ClipOn(*player), "gameplayMusicAudio");
  EXPECT_FLOAT_EQ(player->mAudSrc->volume(), 0.8f) << "the first-run music volume";

  OpenLevel(2);
  // Starts above the 0.8 the source plays at, so the minimum comes from the frames themselves. It
  // must come to exactly 0, so a dip that stops short of silence fails.
  float lowest = 1.0f;
  for (int i = 0; i < 72; ++i) {
    Step();
    lowest = std::min(lowest, player->mAudSrc->volume());
  }
  EXPECT_EQ(I_BgMusic1::_instance.get(), player);
  EXPECT_EQ(MusicPlayersWalked(*engine), 1);
  EXPECT_EQ(lowest, 0.0f);
  EXPECT_EQ(ClipOn(*player), "gameplayMusicAudio");
  EXPECT_FLOAT_EQ(player->mAudSrc->volume(), 0.8f);
  EXPECT_TRUE(player->mAudSrc->isPlaying());
}

// The whole game, headless: focus leaves at frame 100 and the dump at the end shows the frozen clock and
// the paused play music.
TEST(MusicPlayerGameRunTest, FocusLeavingAHeadlessRunFreezesTheClockAndPausesTheMusic) {
  // The run builds its own engine in this process, so statics left by earlier tests are cleared
  // first. They are cleared again before the exit status is checked, so even a failed run leaves
  // nothing to later tests.
  eng::StaticRegistry::Get().ResetAll();
  testing_support::TempDir dir;
  const std::string script = dir.Write("focus.txt", "at 100 focus lost\n");
  const std::vector<std::string> args = {
      "--headless", "--data-dir", dir.File("data"), "--dump-state", dir.File("dump.json"), "--level", "2",
      "--frames",   "160",        "--script",       script};
  ::testing::internal::CaptureStdout();
  const int status = eng::RunApp(args, game::MakeGameSetup());
  ::testing::internal::GetCapturedStdout();
  eng::StaticRegistry::Get().ResetAll();
  ASSERT_EQ(status, eng::kExitOk);

  const nlohmann::json dump = nlohmann::json::parse(testing_support::TempDir::Read(dir.File("dump.json")));
  EXPECT_EQ(dump["music"]["clip"], "gameplayMusicAudio");
  EXPECT_FLOAT_EQ(dump["music"]["volume"].get<float>(), 0.8f);
  EXPECT_EQ(dump["music"]["playing"], false);
  // The clock stops at frame 100 of 160, so it reads about 1.67 seconds, give or take one frame;
  // without the freeze it would read about 2.67.
  EXPECT_NEAR(dump["time"].get<double>(), 100.0 / 60.0, 1.0 / 60.0);
}

}  // namespace
