/*
 * Checks what happens to the things a destructive wave touches: enemies die, count as kills and
 * set off sound, particles and shake, while other tags are left alone. Most tests hand a collider
 * straight to the wave component, so the outcome depends on no physics step. The kill counters
 * live in the level manager, where the flail ball's kills are added too. The last fixture adds the
 * physics world and the growth component, so that there the contacts come from the growing sphere
 * itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "game/levels/UserBallCollisionManager_Levels.h"
#include "game/pickups/DestructiveWave.h"
#include "game/pickups/DestructiveWaveManager.h"
#include "tests/game/levels/FlailContactFixture.h"
#include "tests/support/GlmExpect.h"

namespace {

using testing_support::VecNear;

// The wave's killing volume in the level scene around the flail (manager, player, shaker, sounds).
class DestructiveWaveTest : public testing_support::FlailContactTest {
 protected:
  void SetUp() override {
    FlailContactTest::SetUp();
    waveRoot = player->destructiveWave.Get();
    eng::Entity& volume = scene().CreateEntity("waveVolume", waveRoot);
    wave = &volume.AddComponent<game::DestructiveWave>();
    // The references are set before a test activates waveRoot, because the passing sound is
    // already played on that activation.
    wave->mPlayerControl = player;
    wave->mCameraShakerScript = shaker;
    wave->npcDestroyParticle = Burst("npcDestroyParticle");
    wave->star_3Kills = Hidden("star_3Kills");
    wave->mAudSrc = audio;
    wave->npcKillAudios = {Clip("kill1"), Clip("kill2"), Clip("kill3")};
    wave->wavePassingAudio = Clip("wavePassingAudio");
  }

  void Release() {
    waveRoot->SetActive(true);
    // Drops the passing sound from the record, so that Plays() afterwards holds just what the
    // touches caused.
    eng::AudioSystem::Find()->recording()->ClearLogs();
  }

  std::vector<std::string> PlayedClips() const {
    std::vector<std::string> clips;
    for (const auto& play : Plays()) clips.push_back(play.clip);
    return clips;
  }

  eng::Entity* waveRoot = nullptr;
  game::DestructiveWave* wave = nullptr;
};

TEST_F(DestructiveWaveTest, AnEnemyTouchedByTheWaveDiesAndCountsAsAKill) {
  for (const char* tag : {"npc_chain", "npc_ball"}) {
    SCOPED_TRACE(tag);
    // Each tag gets a fresh scene, otherwise the second kill would raise the counters to 2. The
    // framework's own SetUp and TearDown still pair up around the loop.
    TearDown();
    SetUp();
    // The rebuild goes on using the same fixture object, so messages recorded for the previous tag
    // are dropped by hand.
    messages.clear();
    Release();
    // Differs from the 0.5 of a shaker nobody touched, so the check below can tell that the kill
    // leaves the intensity as it was set.
    shaker->shakeIntensity = 0.2f;
    eng::Entity& part = Touchable(tag, glm::vec3(-1.0f, 0.0f, 6.0f));
    Touch(*wave, part);

    // The tagged part is just the piece that was hit; the enemy leaves play through its parent.
    EXPECT_FALSE(part.parent()->activeSelf());
    EXPECT_EQ(messages, std::vector<std::string>{std::string(tag) + "_root.OnDestroy"});
    ASSERT_EQ(Bursts("npcDestroyParticle").size(), 1u);
    EXPECT_TRUE(VecNear(Bursts("npcDestroyParticle")[0]->transform().position(), glm::vec3(-1.0f, 0.0f, 6.0f)));
    ASSERT_EQ(Plays().size(), 1u);
    // The clip is drawn from three, so the test compares the four letters they share.
    EXPECT_EQ(Plays()[0].clip.substr(0, 4), "kill");
    EXPECT_FLOAT_EQ(Plays()[0].volume, 1.0f);
    ExpectShake(0.2f, 0.5f);
    EXPECT_EQ(TotalKills(), 1);
    EXPECT_EQ(manager->rewardKillCounter, 1);
    // The wave scores no points of its own.
    EXPECT_EQ(manager->currentScore, 0);
  }
}

TEST_F(DestructiveWaveTest, TheWaveLeavesEverythingButEnemiesAlone) {
  Release();
  for (const char* tag : {"plus_power", "minus_power", "pick_power", "pick_waveBooster", "pick_bomb", "blackHole",
                          "pick_diamond", "npc_reset", "player_ball", "stageClear_1", "Untagged"}) {
    SCOPED_TRACE(tag);
    eng::Entity& thing = Touchable(tag);
    Touch(*wave, thing);
    EXPECT_TRUE(thing.parent()->activeSelf());
    EXPECT_TRUE(thing.activeSelf());
  }
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(Plays().empty());
  EXPECT_TRUE(Bursts("npcDestroyParticle").empty());
  EXPECT_EQ(TotalKills(), 0);
  // These are the shaker's starting values: no shake was begun.
  ExpectShake(0.5f, 0.0f);
}

TEST_F(DestructiveWaveTest, ItsSoundsPlayAtFullVolumeEvenWithSoundOff) {
  game::Prefs::Set(game::PrefKeys::kSoundVolume, 0.0f);
  // Activated directly and not through Release(), which would wipe the passing sound this test
  // needs to see.
  waveRoot->SetActive(true);
  Touch(*wave, Touchable("npc_chain"));
  ASSERT_EQ(Plays().size(), 2u);
  EXPECT_EQ(Plays()[0].clip, "wavePassingAudio");
  EXPECT_FLOAT_EQ(Plays()[0].volume, 1.0f);
  EXPECT_FLOAT_EQ(Plays()[1].volume, 1.0f);
}

TEST_F(DestructiveWaveTest, OnlyTheFirstReleaseOfTheSceneIsHeardPassing) {
  waveRoot->SetActive(true);
  waveRoot->SetActive(false);
  waveRoot->SetActive(true);
  waveRoot->SetActive(false);
  waveRoot->SetActive(true);
  // The wave must remember across deactivation that its sound was already played; three
  // activations leave one entry.
  EXPECT_EQ(PlayedClips(), std::vector<std::string>{"wavePassingAudio"});
}

TEST_F(DestructiveWaveTest, EachKillSoundsOneOfTheKillClips) {
  Release();
  std::map<std::string, int> heard;
  // With an even draw, one given clip stays unheard in 60 kills with a chance of (2/3)^60, about 3
  // in 10^11, so the test does not fail by bad luck.
  for (int i = 0; i < 60; ++i) Touch(*wave, Touchable("npc_chain", glm::vec3(0.0f, 0.0f, static_cast<float>(i))));
  for (const std::string& clip : PlayedClips()) ++heard[clip];
  EXPECT_EQ(heard.size(), 3u);
  // The sum of 60 shows that every kill played one clip and that no other clip got in between.
  EXPECT_EQ(heard["kill1"] + heard["kill2"] + heard["kill3"], 60);
}

TEST_F(DestructiveWaveTest, WithoutKillClipsTheWaveStillKills) {
  // An empty list leaves nothing to draw from; the sound is skipped, but the kill and its count
  // must go through.
  wave->npcKillAudios.clear();
  Release();
  eng::Entity& chain = Touchable("npc_chain");
  Touch(*wave, chain);
  EXPECT_FALSE(chain.parent()->activeSelf());
  EXPECT_TRUE(Plays().empty());
  EXPECT_EQ(TotalKills(), 1);
}

TEST_F(DestructiveWaveTest, TheThirdKillShowsTheStarOverThatEnemy) {
  Release();
  Touch(*wave, Touchable("npc_chain", glm::vec3(0.0f, 0.0f, 1.0f)));
  Touch(*wave, Touchable("npc_ball", glm::vec3(0.0f, 0.0f, 2.0f)));
  // Two kills are not enough for the reward.
  EXPECT_FALSE(Active(wave->star_3Kills));
  EXPECT_FALSE(Active(player->speechBubble));

  Touch(*wave, Touchable("npc_chain", glm::vec3(2.0f, 0.0f, 3.0f)));
  // The reward counter starts again at zero on the third kill, while the total keeps running.
  EXPECT_EQ(manager->rewardKillCounter, 0);
  EXPECT_EQ(TotalKills(), 3);
  EXPECT_TRUE(Active(wave->star_3Kills));
  EXPECT_TRUE(Active(player->speechBubble));
  // The star stands 1.5 further along z than the enemy: 3.0 becomes 4.5, with x unchanged.
  EXPECT_TRUE(VecNear(wave->star_3Kills.Get()->transform().position(), glm::vec3(2.0f, 0.0f, 4.5f)));
}

TEST_F(DestructiveWaveTest, KillsOfTheBallAndOfTheWaveShareTheThreeKillCount) {
  auto& ball = flail->AddComponent<game::UserBallCollisionManager_Levels>();
  Wire(ball);
  Release();
  Touch(ball, Touchable("npc_chain", glm::vec3(0.0f, 0.0f, 1.0f)));
  Touch(ball, Touchable("npc_chain", glm::vec3(0.0f, 0.0f, 2.0f)));
  // The third kill decides whose star is shown. The ball made the first two, yet the wave's star
  // appears, 1.5 beyond this enemy.
  Touch(*wave, Touchable("npc_ball", glm::vec3(1.0f, 0.0f, 3.0f)));

  EXPECT_EQ(TotalKills(), 3);
  EXPECT_TRUE(Active(wave->star_3Kills));
  EXPECT_FALSE(Active(ball.star_3Kills));
  EXPECT_TRUE(VecNear(wave->star_3Kills.Get()->transform().position(), glm::vec3(1.0f, 0.0f, 4.5f)));
}

TEST_F(DestructiveWaveTest, AnEnemyAlreadyKilledThisFrameIsNotKilledAgain) {
  Release();
  eng::Entity& chain = Touchable("npc_chain");
  // A second enemy part under the same parent, as when the wave reaches two parts of one enemy at
  // once.
  eng::Entity& head = scene().CreateEntity("npc_ball", chain.parent());
  head.SetTag("npc_ball");
  head.AddComponent<eng::BoxCollider>(glm::vec3(0.2f));
  Touch(*wave, chain);
  // The first touch switched off the parent, while the head's own flag is still on. The wave has
  // to notice the inactive parent, or this enemy would count twice.
  Touch(*wave, head);
  EXPECT_EQ(TotalKills(), 1);
  EXPECT_EQ(Plays().size(), 1u);
  EXPECT_EQ(Bursts("npcDestroyParticle").size(), 1u);
}

TEST_F(DestructiveWaveTest, WithoutALevelManagerTheEnemyStillDies) {
  // Without a manager there is nowhere to count the kill, but the enemy must still leave play.
  game::GamePlayManager_Levels::_Instance.set(nullptr);
  Release();
  eng::Entity& chain = Touchable("npc_chain");
  Touch(*wave, chain);
  EXPECT_FALSE(chain.parent()->activeSelf());
  EXPECT_EQ(TotalKills(), 0);
}

// The whole wave in the physics world: the growing sphere kills what it reaches while it may, and
// whatever it reaches later survives.
class DestructiveWaveInWorldTest : public DestructiveWaveTest {
 protected:
  void SetUp() override {
    DestructiveWaveTest::SetUp();
    engine->AddSystem(std::make_unique<eng::PhysicsWorld>());
    camera = &scene().CreateEntity("camera");
    growth = &waveRoot->AddComponent<game::DestructiveWaveManager>();
    growth->mCamera = camera;
    growth->mPlayer = &player->entity();
    growth->mWave = &wave->entity();
    // The collider sits on the entity that is scaled and has radius 1, so the wave's size is also
    // its reach in world units.
    growth->mCollider = &wave->entity().AddComponent<eng::SphereCollider>(1.0f);
  }

  eng::Entity* camera = nullptr;
  game::DestructiveWaveManager* growth = nullptr;
};

TEST_F(DestructiveWaveInWorldTest, EnemiesWithinTheMaxSizeDieAndOnesBeyondItSurvive) {
  // Camera level with the player: the wave kills out to 3.5 and fades out at 5.25.
  eng::Entity& near = Touchable("npc_chain", glm::vec3(0.0f, 0.0f, 3.0f), glm::vec3(0.0f));
  // At 4.4 this enemy lies between 3.5 and 5.25: the sphere does pass over it, but after the
  // killing volume has been switched off.
  eng::Entity& far = Touchable("npc_ball", glm::vec3(-4.4f, 0.0f, 0.0f), glm::vec3(0.0f));
  // Well within the killing range, so its survival is down to its tag and not to its distance.
  eng::Entity& bomb = Touchable("pick_bomb", glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(0.0f));
  Step();
  player->CreateDestructiveWave();
  // The limit turns a wave that never ends into a failed assertion below.
  for (int i = 0; i < 1000 && waveRoot->activeSelf(); ++i) Step();

  ASSERT_FALSE(waveRoot->activeSelf());
  EXPECT_FALSE(near.parent()->activeSelf());
  EXPECT_TRUE(far.parent()->activeSelf());
  EXPECT_TRUE(bomb.parent()->activeSelf());
  EXPECT_EQ(TotalKills(), 1);
}

}  // namespace
