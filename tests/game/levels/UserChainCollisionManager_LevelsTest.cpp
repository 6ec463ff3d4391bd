/*
 * Checks contacts with the flail's chain, where an enemy head costs the player a point unless
 * health is frozen, and an enemy chain breaks only under that freeze. Kills made this way count
 * toward the total but add no score and send no break message. The tests set lives and the freeze,
 * deliver a contact through Touch, and read the fixture's recordings; the last one lets a physics
 * world find the contact instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "game/levels/HintSets.h"
#include "game/levels/UserChainCollisionManager_Levels.h"
#include "tests/game/levels/FlailContactFixture.h"
#include "tests/support/GlmExpect.h"

namespace {

using game::HintSets;
using testing_support::PickupRow;
using testing_support::VecNear;

// The hint for a fatal contact is drawn from set B, so any member of that set is accepted.
bool InSetB(const std::string& hint) {
  for (int draw = 1; draw <= HintSets::kDrawCount; ++draw) {
    if (hint == HintSets::SetB(draw)) return true;
  }
  return false;
}

class ChainContactTest : public testing_support::FlailContactTest {
 protected:
  void SetUp() override {
    FlailContactTest::SetUp();
    chain = &flail->AddComponent<game::UserChainCollisionManager_Levels>();
    Wire(*chain);
    // The names share the prefix that IsKillClip looks for and differ in their last digit, so a
    // test can tell which one was drawn.
    chain->npcKillAudios = {Clip("kill1"), Clip("kill2"), Clip("kill3")};
  }

  std::vector<std::string> PlayedClips() const {
    std::vector<std::string> clips;
    for (const auto& play : Plays()) clips.push_back(play.clip);
    return clips;
  }
  // Searching backwards from position 0 can match only at the start, so kill2 passes and
  // minusPowerAudio does not.
  static bool IsKillClip(const std::string& clip) { return clip.rfind("kill", 0) == 0; }

  game::UserChainCollisionManager_Levels* chain = nullptr;
};

TEST_F(ChainContactTest, EveryContactIsLoggedWithTheTagOfWhatTouchedTheChain) {
  // None of these contacts has an effect at this point, yet each must be logged, so logging cannot
  // depend on the tag being handled.
  for (const std::string tag : {"blackHole", "Untagged", "npc_chain"}) Touch(*chain, Touchable(tag));
  EXPECT_EQ(ConsoleLines(),
            (std::vector<std::string>{"Player Chain Collided with : blackHole", "Player Chain Collided with : Untagged",
                                      "Player Chain Collided with : npc_chain"}));
}

TEST_F(ChainContactTest, HeadOnTheChainAtTwoPointsBreaksTheEnemyAndLeavesOne) {
  // Two points are the least that survive a head. The kill sound has to come before the damage
  // sound, and one point is left.
  player->lives = 2;
  eng::Entity& head = Touchable("npc_ball", glm::vec3(1.0f, 0.0f, 2.0f), glm::vec3(0.0f, 0.0f, 0.8f));
  Touch(*chain, head);

  EXPECT_FALSE(head.parent()->activeSelf());
  // No break pieces and no level score from the chain.
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(manager->currentScore, 0);
  EXPECT_EQ(TotalKills(), 1);
  ASSERT_EQ(Bursts("npcDestroyParticle").size(), 1u);
  // The burst is expected at z = 2, the root's place, and not at 2.8 where the head is.
  EXPECT_TRUE(VecNear(Bursts("npcDestroyParticle")[0]->transform().position(), glm::vec3(1.0f, 0.0f, 2.0f)));
  ExpectShake(0.05f, 0.5f);

  const std::vector<std::string> clips = PlayedClips();
  ASSERT_EQ(clips.size(), 2u);
  EXPECT_TRUE(IsKillClip(clips[0])) << clips[0];
  EXPECT_EQ(clips[1], "minusPowerAudio");
  EXPECT_EQ(player->lives, 1);
  EXPECT_TRUE(player->freezeHealth) << "a hit grants a moment of protection";
  EXPECT_TRUE(Hint().empty());
}

TEST_F(ChainContactTest, HeadOnTheChainAtOnePointEndsTheRunWithAHintAndTheEnemySurvives) {
  // With one point left the player goes down instead of the enemy, so there is no kill, no kill
  // sound, and the head's root stays active.
  player->lives = 1;
  eng::Entity& head = Touchable("npc_ball");
  Touch(*chain, head);

  EXPECT_EQ(player->lives, 0);
  EXPECT_FALSE(player->entity().activeSelf());
  EXPECT_EQ(manager->currentPanel, game::GamePlayManager_Levels::kRevivePanel);
  EXPECT_TRUE(InSetB(Hint())) << Hint();
  EXPECT_TRUE(head.parent()->activeSelf());
  EXPECT_EQ(TotalKills(), 0);
  EXPECT_TRUE(Plays().empty());
}

TEST_F(ChainContactTest, UnderTheShieldTheChainBreaksHeadsAndChainsAtNoCost) {
  // No frame is stepped after this, so the six seconds do not run down during the four contacts.
  player->FreezeHealthForSecs(6.0f);
  for (int lives : {1, 4}) {
    for (const std::string tag : {"npc_ball", "npc_chain"}) {
      SCOPED_TRACE(tag + " at " + std::to_string(lives));
      player->lives = lives;
      eng::Entity& enemy = Touchable(tag);
      Touch(*chain, enemy);
      EXPECT_FALSE(enemy.parent()->activeSelf());
      EXPECT_EQ(player->lives, lives);
    }
  }
  // Two life counts times two tags give four kills, each with one kill sound and no damage sound.
  EXPECT_EQ(TotalKills(), 4);
  EXPECT_EQ(manager->currentScore, 0);
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(Hint().empty());
  const std::vector<std::string> clips = PlayedClips();
  EXPECT_EQ(clips.size(), 4u);
  EXPECT_TRUE(std::all_of(clips.begin(), clips.end(), IsKillClip));
}

TEST_F(ChainContactTest, EnemyChainWithoutTheShieldDoesNothing) {
  eng::Entity& enemy = Touchable("npc_chain");
  Touch(*chain, enemy);
  EXPECT_TRUE(enemy.parent()->activeSelf());
  EXPECT_EQ(TotalKills(), 0);
  EXPECT_EQ(player->lives, 4);
}

TEST_F(ChainContactTest, KillSoundsAreDrawnFromTheWholeList) {
  player->FreezeHealthForSecs(6.0f);
  std::set<std::string> heard;
  // If the three clips are equally likely, the chance that 60 draws miss one of them is below one
  // in ten billion, so a failure points to the draw and not to bad luck.
  for (int i = 0; i < 60; ++i) Touch(*chain, Touchable("npc_ball"));
  for (const std::string& clip : PlayedClips()) heard.insert(clip);
  EXPECT_EQ(heard, (std::set<std::string>{"kill1", "kill2", "kill3"}));
}

TEST_F(ChainContactTest, AnEmptyKillSoundListBreaksTheEnemySilently) {
  // With nothing to draw from, the sound is skipped but the enemy must still fall. The freeze
  // below keeps the damage sound out of the check.
  chain->npcKillAudios.clear();
  player->lives = 4;
  player->freezeHealth = true;
  eng::Entity& enemy = Touchable("npc_ball");
  Touch(*chain, enemy);
  EXPECT_FALSE(enemy.parent()->activeSelf());
  EXPECT_TRUE(Plays().empty());
}

TEST_F(ChainContactTest, BlackHoleOnTheChainDoesNothing) {
  player->lives = 2;
  eng::Entity& hole = Touchable("blackHole");
  Touch(*chain, hole);
  EXPECT_TRUE(hole.parent()->activeSelf());
  EXPECT_EQ(player->lives, 2);
  EXPECT_TRUE(messages.empty());
}

TEST_F(ChainContactTest, RedSpikyObjectUnderTheShieldIsOnlyConsumed) {
  player->lives = 3;
  player->freezeHealth = true;
  eng::Entity& spiky = Touchable("minus_power");
  Touch(*chain, spiky);
  EXPECT_FALSE(spiky.parent()->activeSelf());
  EXPECT_EQ(Bursts("powerDownParticle").size(), 1u);
  EXPECT_EQ(player->lives, 3);
  EXPECT_TRUE(Plays().empty());
  EXPECT_TRUE(Hint().empty());
  EXPECT_TRUE(vibrations.empty());
}

TEST_F(ChainContactTest, NothingHappensDuringTheExitCarry) {
  manager->waitForPlayerRaysEntry = true;
  player->lives = 3;
  // Without the freeze an enemy chain would do nothing anyway, so setting it makes that tag a real
  // test of the exit flag.
  player->freezeHealth = true;
  for (const std::string& tag : AllTags()) {
    SCOPED_TRACE(tag);
    eng::Entity& other = Touchable(tag);
    Touch(*chain, other);
    EXPECT_TRUE(other.parent()->activeSelf());
  }
  // Even the contact line is absent, so the exit flag has to be checked before logging.
  EXPECT_TRUE(ConsoleLines().empty());
  EXPECT_TRUE(Plays().empty());
  EXPECT_TRUE(Hint().empty());
  EXPECT_EQ(player->lives, 3);
  EXPECT_EQ(TotalKills(), 0);
  ExpectShake(0.5f, 0.0f);
}

const std::vector<PickupRow> kChainPickups = testing_support::FlailPickupRows(0.5f);

class ChainPickupTest : public ChainContactTest, public ::testing::WithParamInterface<PickupRow> {};

TEST_P(ChainPickupTest, IsConsumedWithItsBurstSoundShakeHintAndEffect) {
  const PickupRow& row = GetParam();
  player->lives = 3;
  eng::Entity& pickup = Touchable(row.tag, glm::vec3(-1.0f, 0.0f, 4.0f));
  Touch(*chain, pickup);
  ExpectPickupTaken(row, pickup);
  const std::vector<std::string> lines = ConsoleLines();
  // Stops the test if nothing was logged, because reading lines[0] of an empty vector is
  // undefined. The contact line must come first; what follows it is left open.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "Player Chain Collided with : " + row.tag);
}

INSTANTIATE_TEST_SUITE_P(Chain, ChainPickupTest, ::testing::ValuesIn(kChainPickups),
                         [](const ::testing::TestParamInfo<PickupRow>& row) { return row.param.tag; });

TEST_F(ChainContactTest, PowerBoosterShowsTheShield) {
  Touch(*chain, Touchable("pick_power"));
  EXPECT_TRUE(Active(chain->lighteningEffect));
  EXPECT_TRUE(player->freezeHealth);
}

TEST_F(ChainContactTest, EnemyHeadSweptOntoTheChainInTheWorldCostsAPoint) {
  engine->AddSystem(std::make_unique<eng::PhysicsWorld>());
  flail->AddComponent<eng::BoxCollider>(glm::vec3(0.1f, 0.1f, 1.0f));
  player->lives = 2;
  eng::Entity& head = Touchable("npc_ball", glm::vec3(5.0f, 0.0f, 0.0f), glm::vec3(0.0f));
  // The first step shows that a head five units away costs nothing.
  Step();
  EXPECT_EQ(player->lives, 2);

  // Here the enemy moves and the flail stays put. The head has no offset from its root, so moving
  // the root places it exactly.
  head.parent()->transform().SetPosition(glm::vec3(0.0f, 0.0f, 0.3f));
  Step();
  EXPECT_FALSE(head.parent()->activeSelf());
  EXPECT_EQ(player->lives, 1);
  EXPECT_EQ(TotalKills(), 1);
}

}  // namespace
