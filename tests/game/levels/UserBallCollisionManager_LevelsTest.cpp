/*
 * Checks what happens when the flail's ball touches enemy chains and heads, pickups, spiky objects
 * and black holes. Touchable builds a tagged object under its own root, Touch delivers the
 * contact, and the shared fixture records messages, sounds, bursts, hints and vibrations for the
 * assertions. The outcome depends on the tag, on the player's lives and on flags held by the
 * manager and the player. Recordings pile up within a test, so loops either clear them or count
 * on. The final suite adds a physics world, where contacts come from moving the flail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "game/levels/HintSets.h"
#include "game/levels/UserBallCollisionManager_Levels.h"
#include "game/levels/UserChainCollisionManager_Levels.h"
#include "tests/game/levels/FlailContactFixture.h"
#include "tests/support/GlmExpect.h"

namespace {

using game::GamePlayManager_Levels;
using game::HintSets;
using testing_support::PickupRow;
using testing_support::VecNear;

// The hint is drawn from a set, so tests check membership instead of an exact text. Draws are
// numbered from 1 up to and including kDrawCount.
bool InSetA(const std::string& hint) {
  for (int draw = 1; draw <= HintSets::kDrawCount; ++draw) {
    if (hint == HintSets::SetA(draw)) return true;
  }
  return false;
}

bool Contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

class BallContactTest : public testing_support::FlailContactTest {
 protected:
  // The base set-up makes the flail and must run first; the ball component is then added to it and
  // wired to the fixture's objects.
  void SetUp() override {
    FlailContactTest::SetUp();
    ball = &flail->AddComponent<game::UserBallCollisionManager_Levels>();
    Wire(*ball);
  }

  game::UserBallCollisionManager_Levels* ball = nullptr;
};

TEST_F(BallContactTest, CuttingAnEnemyChainAlwaysKillsAndScoresWhateverTheHealth) {
  int expectedScore = 0;
  for (int lives : {1, 2, 4}) {
    SCOPED_TRACE("lives " + std::to_string(lives));
    player->lives = lives;
    // Only the messages are cleared for each round. Score, kills and bursts run on, which is why
    // expectedScore grows from 1 to 3.
    messages.clear();
    // Using lives as x puts the three enemies at x = 1, 2 and 4, so a burst left from an earlier
    // round cannot pass for the new one.
    eng::Entity& chain = Touchable("npc_chain", glm::vec3(lives, 0.0f, 3.0f));
    eng::Entity& root = *chain.parent();
    Touch(*ball, chain);

    ++expectedScore;
    EXPECT_FALSE(root.activeSelf());
    EXPECT_EQ(messages, std::vector<std::string>{"npc_chain_root.OnDestroy"});
    EXPECT_EQ(manager->currentScore, expectedScore);
    EXPECT_EQ(TotalKills(), expectedScore);
    EXPECT_EQ(player->lives, lives);
    ASSERT_EQ(Bursts("npcDestroyParticle").size(), static_cast<std::size_t>(expectedScore));
    EXPECT_TRUE(VecNear(Bursts("npcDestroyParticle").back()->transform().position(), root.transform().position()));
    ExpectShake(0.05f, 0.5f);
  }
  const std::vector<std::string> lines = ConsoleLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Destroy Enemy!"), 3);
}

// At one point a head hit sounds and brings a hint but breaks nothing; the next test shows the
// same contact at two points, where the enemy falls.
TEST_F(BallContactTest, BallOnAHeadAtOnePointOnlyHints) {
  player->lives = 1;
  eng::Entity& head = Touchable("npc_ball");
  Touch(*ball, head);

  EXPECT_TRUE(head.parent()->activeSelf());
  EXPECT_EQ(messages, std::vector<std::string>{"npc_ball.playHitAudio"});
  EXPECT_TRUE(InSetA(Hint())) << Hint();
  EXPECT_EQ(player->lives, 1);
  EXPECT_EQ(TotalKills(), 0);
  EXPECT_TRUE(Bursts("npcDestroyParticle").empty());
}

TEST_F(BallContactTest, BallOnAHeadWithHealthToSpareBreaksTheEnemyWithoutScore) {
  player->lives = 2;
  // The root sits at z = 2 and the head 0.8 further on, at z = 2.8, so the burst's position tells
  // the two apart.
  eng::Entity& head = Touchable("npc_ball", glm::vec3(1.0f, 0.0f, 2.0f), glm::vec3(0.0f, 0.0f, 0.8f));
  Touch(*ball, head);

  EXPECT_FALSE(head.parent()->activeSelf());
  EXPECT_EQ(messages, (std::vector<std::string>{"npc_ball.playHitAudio", "npc_ball_root.OnDestroy"}));
  EXPECT_EQ(manager->currentScore, 0);
  // Kills and score are separate counts: breaking a head raises only the first, while cutting a
  // chain raises both.
  EXPECT_EQ(TotalKills(), 1);
  EXPECT_EQ(player->lives, 2);
  ASSERT_EQ(Bursts("npcDestroyParticle").size(), 1u);
  // The burst marks the head, not the enemy's root.
  EXPECT_TRUE(VecNear(Bursts("npcDestroyParticle")[0]->transform().position(), glm::vec3(1.0f, 0.0f, 2.8f)));
  ExpectShake(0.05f, 0.5f);
  EXPECT_TRUE(Hint().empty());
}

TEST_F(BallContactTest, HeadHitSoundIsAskedForOnlyWithSoundOn) {
  // With volume 0 the playHitAudio message is dropped but the enemy still breaks, so the sound
  // setting must not guard the rest of the handling.
  game::Prefs::Set(game::PrefKeys::kSoundVolume, 0.0f);
  player->lives = 4;
  Touch(*ball, Touchable("npc_ball"));
  EXPECT_EQ(messages, std::vector<std::string>{"npc_ball_root.OnDestroy"});
}

const std::vector<PickupRow> kBallPickups = testing_support::FlailPickupRows(0.2f);

class BallPickupTest : public BallContactTest, public ::testing::WithParamInterface<PickupRow> {};

TEST_P(BallPickupTest, IsConsumedWithItsBurstSoundShakeHintAndEffect) {
  const PickupRow& row = GetParam();
  // Starting at 3 leaves room for a pickup to add a point as well as to take one.
  player->lives = 3;
  eng::Entity& pickup = Touchable(row.tag, glm::vec3(-1.0f, 0.0f, 4.0f));
  Touch(*ball, pickup);
  ExpectPickupTaken(row, pickup);
}

// The tag becomes part of the test name, so tags must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Ball, BallPickupTest, ::testing::ValuesIn(kBallPickups),
                         [](const ::testing::TestParamInfo<PickupRow>& row) { return row.param.tag; });

TEST_F(BallContactTest, PowerBoosterShowsTheShieldAndFreezesHealthForSixSeconds) {
  Touch(*ball, Touchable("pick_power"));
  EXPECT_TRUE(Active(ball->lighteningEffect));
  EXPECT_TRUE(player->freezeHealth);
  // At 60 frames a second six seconds are 360 frames: 355 is just inside the freeze and 365 just
  // past it.
  Step(355);
  EXPECT_TRUE(player->freezeHealth);
  Step(10);
  EXPECT_FALSE(player->freezeHealth);
}

TEST_F(BallContactTest, WaveBoosterStartsTheDestructiveWave) {
  Touch(*ball, Touchable("pick_waveBooster"));
  EXPECT_TRUE(Active(player->destructiveWave));
}

TEST_F(BallContactTest, RedSpikyObjectUnderTheShieldIsOnlyConsumed) {
  player->lives = 3;
  player->freezeHealth = true;
  eng::Entity& spiky = Touchable("minus_power");
  Touch(*ball, spiky);

  EXPECT_FALSE(spiky.parent()->activeSelf());
  EXPECT_EQ(Bursts("powerDownParticle").size(), 1u);
  EXPECT_EQ(player->lives, 3);
  EXPECT_TRUE(Plays().empty());
  EXPECT_TRUE(Hint().empty());
  EXPECT_TRUE(vibrations.empty());
}

// Only the vibration is dropped; the object still costs a point, from 4 to 3.
TEST_F(BallContactTest, RedSpikyObjectDoesNotVibrateWithVibrationOff) {
  manager->canDeviceVibrate = false;
  Touch(*ball, Touchable("minus_power"));
  EXPECT_TRUE(vibrations.empty());
  EXPECT_EQ(player->lives, 3);
}

// Three points can pay the cost of two, so the hole is consumed and the player keeps 1.
TEST_F(BallContactTest, BlackHoleAtThreePointsCostsTwoAndVanishes) {
  player->lives = 3;
  eng::Entity& hole = Touchable("blackHole");
  Touch(*ball, hole);

  EXPECT_TRUE(Contains(ConsoleLines(), "BlackHole Pick"));
  EXPECT_FALSE(hole.parent()->activeSelf());
  EXPECT_EQ(Bursts("powerDownParticle").size(), 1u);
  EXPECT_EQ(player->lives, 1);
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(Hint().empty());
}

// Two points cannot pay and survive, so the roles turn round: the hole stays and is told to stop
// rotating, while the player is switched off.
TEST_F(BallContactTest, BlackHoleAtTwoPointsCapturesThePlayer) {
  player->lives = 2;
  eng::Entity& hole = Touchable("blackHole");
  Touch(*ball, hole);

  EXPECT_TRUE(hole.parent()->activeSelf());
  EXPECT_EQ(messages, std::vector<std::string>{"blackHole_root.StopRotation"});
  EXPECT_EQ(Hint(), "Hint : Stay Away from Teleportal.");
  EXPECT_EQ(player->lives, 0);
  EXPECT_FALSE(player->entity().activeSelf());
  EXPECT_TRUE(Bursts("powerDownParticle").empty());
}

TEST_F(BallContactTest, UntaggedAndUnknownTagsChangeNothing) {
  // The last two tags share their prefixes with handled ones, so a handler that matched by prefix
  // would fail here.
  for (const std::string tag : {"Untagged", "npc_reset", "pick_diamond"}) {
    SCOPED_TRACE(tag);
    eng::Entity& other = Touchable(tag);
    Touch(*ball, other);
    EXPECT_TRUE(other.parent()->activeSelf());
  }
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(ConsoleLines().empty());
  EXPECT_TRUE(Plays().empty());
  EXPECT_EQ(player->lives, 4);
}

TEST_F(BallContactTest, NothingHappensDuringTheExitCarry) {
  // The flag has to stop the handler before its first side effect, even before the log line,
  // whatever the tag.
  manager->waitForPlayerRaysEntry = true;
  player->lives = 3;
  for (const std::string& tag : AllTags()) {
    SCOPED_TRACE(tag);
    eng::Entity& other = Touchable(tag);
    Touch(*ball, other);
    EXPECT_TRUE(other.parent()->activeSelf());
  }
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(ConsoleLines().empty());
  EXPECT_TRUE(Plays().empty());
  EXPECT_TRUE(Hint().empty());
  EXPECT_EQ(player->lives, 3);
  EXPECT_FALSE(player->freezeHealth);
  EXPECT_EQ(manager->currentScore, 0);
  EXPECT_EQ(TotalKills(), 0);
  // The shaker still holds 0.5 and 0; a handled kill would have set 0.05 and 0.5.
  ExpectShake(0.5f, 0.0f);
}

TEST_F(BallContactTest, LevelOneFirstChainCutShowsItsAnimationAndStartsTheKillsCounterASecondLater) {
  manager->currentLevel = 1;
  manager->firstTimeEnemyChainHit = false;
  ball->enemyFirstHitUIAnimObj = Hidden("enemyFirstHitUIAnimObj");
  Touch(*ball, Touchable("npc_chain"));

  EXPECT_TRUE(manager->firstTimeEnemyChainHit);
  EXPECT_TRUE(Active(ball->enemyFirstHitUIAnimObj));
  // The counter is switched on by a delayed call: 58 frames fall short of one second, and 61 are
  // past it.
  Step(58);
  EXPECT_FALSE(manager->canUpdateTotalKills);
  Step(3);
  EXPECT_TRUE(manager->canUpdateTotalKills);

  // Only the first kill of the level does it.
  manager->canUpdateTotalKills = false;
  // The first cut's effects are undone by hand so that a second showing would be noticed.
  ball->enemyFirstHitUIAnimObj.Get()->SetActive(false);
  Touch(*ball, Touchable("npc_chain"));
  EXPECT_FALSE(Active(ball->enemyFirstHitUIAnimObj));
  EXPECT_FALSE(ball->IsInvoking("EnabKillUpdate"));
}

TEST_F(BallContactTest, LevelOneFirstStarAndFirstRedSpikyObjectPlayTheHealthBarAnimationOnceEach) {
  manager->currentLevel = 1;
  manager->firstTimeHealthPlus = false;
  manager->firstTimeHealthMinus = false;
  eng::Animation& anim = scene().CreateEntity("healthBar").AddComponent<eng::Animation>();
  // The clip must carry the name the component plays, and its length of 1 keeps it running when it
  // is checked right after the touch.
  eng::AnimationClip clip("HealthbarFirstTimeAnimation");
  clip.length = 1.0f;
  anim.AddClip(clip);
  ball->healthBarFHAnim = &anim;

  for (const char* tag : {"plus_power", "minus_power"}) {
    SCOPED_TRACE(tag);
    anim.Stop();
    Touch(*ball, Touchable(tag));
    EXPECT_TRUE(anim.IsPlaying("HealthbarFirstTimeAnimation"));
    // After this stop, only a fresh start of the clip could make the next check find it playing.
    anim.Stop();
    Touch(*ball, Touchable(tag));
    EXPECT_FALSE(anim.IsPlaying("HealthbarFirstTimeAnimation"));
  }
  EXPECT_TRUE(manager->firstTimeHealthPlus);
  EXPECT_TRUE(manager->firstTimeHealthMinus);
}

TEST_F(BallContactTest, EnabKillUpdateIsOfferedByName) {
  EXPECT_TRUE(ball->CallMethod("EnabKillUpdate"));
  EXPECT_TRUE(manager->canUpdateTotalKills);
}

TEST_F(BallContactTest, EveryThirdKillOfAnyKindShowsTheStarAtTheThirdEnemyAndRestartsTheCount) {
  // Ball and chain sit on the same flail and share the manager's rewardKillCounter, so kills by
  // either add up to the same three.
  auto& chain = flail->AddComponent<game::UserChainCollisionManager_Levels>();
  Wire(chain);
  chain.star_3Kills = ball->star_3Kills;
  player->lives = 4;

  Touch(*ball, Touchable("npc_chain", glm::vec3(0.0f, 0.0f, 1.0f)));
  // This contact costs the player a point, leaving 3, which is still enough for the ball to break
  // a head on the third kill.
  Touch(chain, Touchable("npc_ball", glm::vec3(0.0f, 0.0f, 2.0f)));
  EXPECT_EQ(manager->rewardKillCounter, 2);
  EXPECT_FALSE(Active(ball->star_3Kills));
  EXPECT_FALSE(Active(player->speechBubble));

  Touch(*ball, Touchable("npc_ball", glm::vec3(2.0f, 0.0f, 3.0f)));
  EXPECT_EQ(manager->rewardKillCounter, 0);
  EXPECT_EQ(TotalKills(), 3);
  EXPECT_TRUE(Active(ball->star_3Kills));
  EXPECT_TRUE(Active(player->speechBubble));
  // The star's z of 4.5 is 1.5 past the 3 given for the third enemy.
  EXPECT_TRUE(VecNear(ball->star_3Kills.Get()->transform().position(), glm::vec3(2.0f, 0.0f, 4.5f)));

  Touch(*ball, Touchable("npc_chain", glm::vec3(-2.0f, 0.0f, 5.0f)));
  EXPECT_EQ(manager->rewardKillCounter, 1);
  // The fourth kill starts a new count at 1 and leaves the star where the third one put it.
  EXPECT_TRUE(VecNear(ball->star_3Kills.Get()->transform().position(), glm::vec3(2.0f, 0.0f, 4.5f)));
}

// The ball's own trigger volume in the physics world.
class BallInWorldTest : public BallContactTest {
 protected:
  void SetUp() override {
    BallContactTest::SetUp();
    engine->AddSystem(std::make_unique<eng::PhysicsWorld>());
    // Ten units to the side keeps the ball clear of the enemies until a test moves it.
    flail->transform().SetPosition(glm::vec3(10.0f, 0.0f, 0.0f));
    flail->AddComponent<eng::SphereCollider>(0.3f);
  }
};

TEST_F(BallInWorldTest, BallSweptIntoAnEnemyChainCutsItDown) {
  eng::Entity& chain = Touchable("npc_chain", glm::vec3(0.0f, 0.0f, 5.0f), glm::vec3(0.0f));
  Step(2);
  EXPECT_TRUE(chain.parent()->activeSelf());

  // With radius 0.3 the ball at z = 5.2 reaches back to 4.9 and so covers the chain's centre at 5.
  flail->transform().SetPosition(glm::vec3(0.0f, 0.0f, 5.2f));
  Step();
  EXPECT_FALSE(chain.parent()->activeSelf());
  EXPECT_EQ(manager->currentScore, 1);
  EXPECT_EQ(TotalKills(), 1);
}

TEST_F(BallInWorldTest, TwoPiecesOfOneChainEnteredInOneFrameCountOneKill) {
  // Two pieces hang under one root at z = 4.9 and 5.1. The ball at 5 will reach from 4.7 to 5.3,
  // so it enters both in the same step.
  eng::Entity& first = Touchable("npc_chain", glm::vec3(0.0f, 0.0f, 5.0f), glm::vec3(0.0f, 0.0f, -0.1f));
  eng::Entity& second = scene().CreateEntity("npc_chain", first.parent());
  second.SetTag("npc_chain");
  second.transform().SetLocalPosition(glm::vec3(0.0f, 0.0f, 0.1f));
  second.AddComponent<eng::BoxCollider>(glm::vec3(0.2f));
  Step();

  flail->transform().SetPosition(glm::vec3(0.0f, 0.0f, 5.0f));
  Step();
  // The first contact already breaks the root, so the second must not add a kill, a point or
  // another OnDestroy message.
  EXPECT_FALSE(first.parent()->activeSelf());
  EXPECT_EQ(manager->currentScore, 1);
  EXPECT_EQ(TotalKills(), 1);
  EXPECT_EQ(messages, std::vector<std::string>{"npc_chain_root.OnDestroy"});
}

}  // namespace
