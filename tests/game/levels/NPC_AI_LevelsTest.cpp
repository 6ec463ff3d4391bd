/*
 * Checks how an enemy takes its weapon, travel, spin and break pieces from a level record. A test
 * edits the record or wave, spawns the enemy so that the values are applied, steps some frames and
 * then reads what is shown and where things stand. A changed record has no effect until the next
 * spawn. Tests of random choices seed the engine's generator before each configuration, so they
 * see many draws and yet give the same result on every run.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "game/levels/NPC_AI_Levels.h"
#include "tests/game/levels/EnemyFixture.h"

namespace {

using game::MovementType;
using game::NPCType;
using game::RotationDirection;
using game::RotationType;
using testing_support::SameRotation;
using testing_support::VecNear;

class NPC_AI_LevelsTest : public testing_support::EnemyTest {
 protected:
  // The weapon kinds that `draws` configurations of the same record give, one seed each.
  std::set<int> KindsOverSeeds(int draws, int level = 1) {
    // Calls SetValues directly instead of spawning, because the kind is already settled there. The
    // set drops repeats and keeps the kinds sorted, so its ends are the lowest and highest kind
    // drawn.
    std::set<int> kinds;
    for (int seed = 1; seed <= draws; ++seed) {
      engine->random().Seed(static_cast<std::uint64_t>(seed));
      ai->SetValues(level, 1, 1);
      kinds.insert(ai->NPC_currentType);
    }
    return kinds;
  }
};

TEST_F(NPC_AI_LevelsTest, RecordKindsOutsideTwoToEighteenGiveThePlainFlail) {
  struct Case {
    int npcType;
    int kind;
  };
  // Covers both edges of the range: 2 and 18 are kept, while 1, 19 and -3 all end as kind 1.
  for (const Case c : {Case{1, 1}, Case{19, 1}, Case{-3, 1}, Case{2, 2}, Case{14, 14}, Case{17, 17}, Case{18, 18}}) {
    Record().npcType = static_cast<NPCType>(c.npcType);
    Spawn();
    EXPECT_EQ(ai->NPC_currentType, c.kind) << "npcType " << c.npcType;
    // A list of exactly one also proves that no other weapon is shown beside the right one.
    EXPECT_EQ(ShownKinds(), std::vector<int>{c.kind}) << "npcType " << c.npcType;
  }
}

TEST_F(NPC_AI_LevelsTest, RandomKindIsOneOfTheFirstFourteenOnly) {
  Record().npcType = NPCType::random;
  std::set<int> all;
  for (int k = 1; k <= 14; ++k) all.insert(k);
  // Equality checks both ways: each kind from 1 to 14 turns up and none from 15 to 18 does. With
  // even draws, the chance that 600 of them miss a given kind is (13/14)^600, practically zero.
  EXPECT_EQ(KindsOverSeeds(600), all);
}

TEST_F(NPC_AI_LevelsTest, WaveOfRandomKindsRedrawsEvenAFixedKind) {
  Record().npcType = NPCType::flail_4Heads;
  // The wave's flag outranks the record, which still names a fixed kind.
  Wave().containsRandomEnemyType = true;
  const std::set<int> kinds = KindsOverSeeds(300);
  EXPECT_EQ(*kinds.begin(), 1);
  EXPECT_EQ(*kinds.rbegin(), 14);
  // The two checks above pin the ends of the range; this one only asks for a good spread, so it
  // doesn't depend on 300 seeds hitting every kind.
  EXPECT_GT(kinds.size(), 10u);
}

TEST_F(NPC_AI_LevelsTest, ChainLengthFollowsTheRecordUpToLevelEightThenIsRandom) {
  // Level 9 gets the fixed length 3 as well, so the spread found there can't come from a record
  // left unset.
  for (int level = 1; level <= 9; ++level) {
    Record(level).npcType = NPCType::flail;
    Record(level).npcSize = 3;
  }
  Spawn(8);
  EXPECT_EQ(ShownOf(ai->allSizeObjs), std::vector<int>{3});

  std::set<int> sizes;
  for (int seed = 1; seed <= 200; ++seed) {
    engine->random().Seed(static_cast<std::uint64_t>(seed));
    Spawn(9);
    const std::vector<int> shown = ShownOf(ai->allSizeObjs);
    // Must stop the test here if nothing is shown, since front() on an empty vector is undefined.
    ASSERT_EQ(shown.size(), 1u);
    sizes.insert(shown.front());
  }
  EXPECT_EQ(sizes, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(NPC_AI_LevelsTest, HeaderKindsShowTheirHeadsAndVariant) {
  Record().npcType = NPCType::headerLayers;
  // The head count shows heads 1 up to that number, so 3 gives {1, 2, 3}. The header type further
  // down picks a single variant, so 2 gives just {2}.
  Record().noOfHeaderObjs = 3;
  Spawn();
  EXPECT_EQ(ShownOf(ai->allHeaderHeads), (std::vector<int>{1, 2, 3}));

  Record().npcType = NPCType::header_roundRot;
  Record().headerType = 2;
  Spawn();
  EXPECT_EQ(ShownKinds(), std::vector<int>{18});
  EXPECT_EQ(ShownOf(ai->Header_Types), std::vector<int>{2});
}

TEST_F(NPC_AI_LevelsTest, SemiSwingPicksOneClipPerConfiguration) {
  Record().rotationType = RotationType::semi;
  std::set<int> clips;
  for (int seed = 1; seed <= 120; ++seed) {
    engine->random().Seed(static_cast<std::uint64_t>(seed));
    Spawn();
    // One frame has to pass after the spawn before the chosen clip is read.
    Step();
    const int clip = SwingAnim();
    ASSERT_GE(clip, 1);
    ASSERT_LE(clip, 8);
    EXPECT_TRUE(animator->enabled());
    Step(30);
    root->SetActive(false);
    root->SetActive(true);  // a re-activation without new values keeps the clip
    Step(30);
    // The clip must survive both the playing time and the switch off and on; only a new spawn may
    // draw another.
    ASSERT_EQ(SwingAnim(), clip);
    clips.insert(clip);
  }
  // Together with the bounds above, this shows that all of the clips 1 to 8 can be drawn.
  EXPECT_EQ(clips.size(), 8u);
}

TEST_F(NPC_AI_LevelsTest, StraightMoverEntersAheadOfThePlayerAndHeadsDownThePlayfield) {
  player->transform().SetPosition({-1.0f, 0.0f, 30.0f});
  Record().movementType = MovementType::straightLine;
  Record().initialPosition = {2.0f, 0.0f, 12.0f};
  Record().movementSpeed = 3.0f;
  Spawn();
  // Depth counts from the player, 30 + 12 = 42, but the x of 2 is taken as it is, without the
  // player's -1.
  EXPECT_TRUE(VecNear(root->transform().position(), {2.0f, 0.0f, 42.0f}));
  EXPECT_TRUE(VecNear(root->transform().forward(), {0.0f, 0.0f, -1.0f}));

  // Sixty steps make one second, so speed 3 carries the enemy from z = 42 to 39. The wider
  // tolerance allows for rounding that adds up over the steps.
  Step(60);
  EXPECT_TRUE(VecNear(root->transform().position(), {2.0f, 0.0f, 39.0f}, 1e-3f));
}

TEST_F(NPC_AI_LevelsTest, DiagonalMoverTravelsAtItsAngleWithUprightVisuals) {
  Record().movementType = MovementType::diagonal;
  Record().diagonalAngle = 150.0f;
  Record().initialPosition = {-3.0f, 0.0f, 8.0f};
  Record().movementSpeed = 2.0f;
  Spawn();
  // The angle is measured from +z towards +x, so 150 degrees gives about (0.5, 0, -0.87): sideways
  // and towards the player.
  const glm::vec3 heading{std::sin(glm::radians(150.0f)), 0.0f, std::cos(glm::radians(150.0f))};
  EXPECT_TRUE(VecNear(root->transform().forward(), heading));
  // The visuals look like those of a straight mover, whatever the angle.
  EXPECT_TRUE(SameRotation(child->transform().rotation(), eng::Transform::FromEuler({0.0f, 180.0f, 0.0f}), 1e-5f));

  // Half a second at speed 2 is one unit of travel, so the end point is the start plus the unit
  // heading, about (-2.5, 0, 7.13).
  Step(30);
  EXPECT_TRUE(VecNear(root->transform().position(), glm::vec3(-3.0f, 0.0f, 8.0f) + heading, 1e-3f));
}

TEST_F(NPC_AI_LevelsTest, AimingMoverEntersInTheBandAheadAndFacesItsTarget) {
  Record().movementType = MovementType::randomTowardsPlayer;
  player->transform().SetPosition({0.0f, 0.0f, 100.0f});
  std::set<int> across;
  std::set<int> ahead;
  for (int seed = 1; seed <= 300; ++seed) {
    engine->random().Seed(static_cast<std::uint64_t>(seed));
    // The target's x runs through -2 to 2 with the seed, so an enemy that always faced one fixed
    // point would fail.
    target->transform().SetPosition({static_cast<float>(seed % 5) - 2.0f, 0.0f, 95.0f});
    Spawn();
    const glm::vec3 at = root->transform().position();
    across.insert(static_cast<int>(at.x));
    ahead.insert(static_cast<int>(at.z) - 100);
    // The cast to int cuts off fractions, so the set alone would not notice an x of 1.5.
    EXPECT_EQ(at.x, std::floor(at.x));
    const glm::vec3 toTarget = glm::normalize(target->transform().position() - at);
    ASSERT_TRUE(VecNear(root->transform().forward(), toTarget, 1e-4f));
  }
  // The upper end is left out: x runs from -4 to 3, and the distance ahead from 10 to 14.
  EXPECT_EQ(across, (std::set<int>{-4, -3, -2, -1, 0, 1, 2, 3}));
  EXPECT_EQ(ahead, (std::set<int>{10, 11, 12, 13, 14}));
}

TEST_F(NPC_AI_LevelsTest, FullSpinTurnsThePivotBySpeedDirectionAndTime) {
  struct Case {
    RotationDirection direction;
    float degreesPerFrame;
  };
  Record().rotationType = RotationType::full;
  Record().rotationSpeed = 6.0f;
  for (const Case c : {Case{RotationDirection::antiClockwise, 1.0f}, Case{RotationDirection::clockwise, -1.0f}}) {
    Record().rotationDirection = c.direction;
    Spawn();
    Step(3);
    // Speed 6 turns one degree per frame, so three steps give 3 or -3. The second case also relies
    // on the spawn putting the pivot back to zero; otherwise 3 - 3 would leave it at 0.
    EXPECT_NEAR(PivotAngle(), 3.0f * c.degreesPerFrame, 1e-3f);
  }
}

TEST_F(NPC_AI_LevelsTest, RandomSpinSenseGoesBothWays) {
  Record().rotationType = RotationType::full;
  Record().rotationDirection = RotationDirection::antiClockwise;
  // The flag outranks the fixed direction set just above.
  Record().haveRandomRotationDirection = true;
  std::set<int> senses;
  for (int seed = 1; seed <= 40; ++seed) {
    engine->random().Seed(static_cast<std::uint64_t>(seed));
    Spawn();
    Step();
    senses.insert(PivotAngle() > 0.0f ? 1 : -1);
  }
  EXPECT_EQ(senses, (std::set<int>{-1, 1}));
}

TEST_F(NPC_AI_LevelsTest, RestPostureTurnsOnlyStillWeapons) {
  struct Case {
    RotationType rotation;
    int posture;
    float angle;
  };
  // Postures 1 to 4 give -90, 0, 90 and 180 degrees, and 7, outside that range, falls back to -90.
  // Spinning and swinging weapons get -90 whatever the posture says.
  for (const Case c : {Case{RotationType::noRotation, 1, -90.0f}, Case{RotationType::noRotation, 2, 0.0f},
                       Case{RotationType::noRotation, 3, 90.0f}, Case{RotationType::noRotation, 4, 180.0f},
                       Case{RotationType::noRotation, 7, -90.0f}, Case{RotationType::full, 3, -90.0f},
                       Case{RotationType::semi, 2, -90.0f}}) {
    Record().rotationType = c.rotation;
    Record().restRotationPosture = c.posture;
    Spawn();
    EXPECT_TRUE(SameRotation(animator->entity().transform().localRotation(),
                             eng::Transform::FromEuler({90.0f, c.angle, 0.0f}), 1e-5f))
        << "posture " << c.posture;
  }
}

TEST_F(NPC_AI_LevelsTest, PauseFreezesTravelSpinAndSwingUntilResumed) {
  game::GamePlayManager_Levels& manager = PublishIdleLevelManager();
  Record().movementType = MovementType::straightLine;
  Record().rotationType = RotationType::full;
  Spawn();
  Step(10);
  const glm::vec3 at = root->transform().position();
  const float angle = PivotAngle();

  manager.isPaused = true;
  Step(30);
  EXPECT_TRUE(VecNear(root->transform().position(), at));
  EXPECT_FLOAT_EQ(PivotAngle(), angle);

  manager.isPaused = false;
  Step(1);
  // The enemy travels towards lower z, so a single frame after resuming must already lessen it.
  EXPECT_LT(root->transform().position().z, at.z);
  EXPECT_NE(PivotAngle(), angle);

  Record().rotationType = RotationType::semi;
  Spawn();
  Step();
  // Proves that the swing was running; otherwise the final check would pass without the pause
  // doing anything.
  ASSERT_TRUE(animator->enabled());
  manager.isPaused = true;
  Step();
  EXPECT_FALSE(animator->enabled());
}

TEST_F(NPC_AI_LevelsTest, ActivationStartsFromRestEvenAfterASpin) {
  Record().rotationType = RotationType::full;
  Spawn();
  Step(20);
  // Makes sure there is a turned pivot to reset, or the zero below would prove nothing.
  ASSERT_NE(PivotAngle(), 0.0f);
  Record().rotationType = RotationType::noRotation;
  Spawn();
  EXPECT_FLOAT_EQ(PivotAngle(), 0.0f);
  EXPECT_FALSE(animator->enabled());
}

TEST_F(NPC_AI_LevelsTest, DestroyMessageShowsTheBreakPiecesOfTheWeaponInUse) {
  struct Case {
    int kind;
    int variant;  // chain length, head count or header type, as the kind reads it
  };
  for (const Case c : {Case{1, 2}, Case{2, 1}, Case{9, 1}, Case{16, 1}, Case{17, 3}, Case{18, 3}}) {
    Record().npcType = static_cast<NPCType>(c.kind);
    // The same number goes into all three fields, so each kind finds its variant in whichever one
    // it reads.
    Record().npcSize = c.variant;
    Record().noOfHeaderObjs = c.variant;
    Record().headerType = c.variant;
    Spawn();
    eng::Log::ClearCaptured();
    // Sending the message runs the handler without destroying the entity, so the pieces can still
    // be inspected.
    root->SendMessage("OnDestroy");
    EXPECT_TRUE(eng::Log::CapturedContains("NPC OnDestroy"));

    const bool chainKind = c.kind == 1;
    EXPECT_EQ(ShownOf(ai->type_1_BreakObjs), chainKind ? std::vector<int>{c.variant} : std::vector<int>{});
    // Kinds 2 to 17 have one break object each. For kinds 1 and 18 no k matches, so all of these
    // must stay hidden.
    for (int k = 2; k <= 17; ++k) EXPECT_EQ(SingleBreak(k).Get()->activeSelf(), k == c.kind) << "kind " << k;
    // Kind 17 shows inner pieces up to its head count, here 1 to 3, besides its single object;
    // kind 18 shows only the piece of its header type.
    const std::vector<int> inner = c.kind == 17 ? std::vector<int>{1, 2, 3} : std::vector<int>{};
    EXPECT_EQ(ShownOf(ai->type_17_InnerBreakObjs), inner);
    EXPECT_EQ(ShownOf(ai->type_18_BreakObj), c.kind == 18 ? std::vector<int>{3} : std::vector<int>{});

    // The pieces stay shown for whoever carries them off; the next enemy starts clean in this fixture.
    for (auto* list : {&ai->type_1_BreakObjs, &ai->type_17_InnerBreakObjs, &ai->type_18_BreakObj}) {
      for (auto& e : *list) e.Get()->SetActive(false);
    }
    for (int k = 2; k <= 17; ++k) SingleBreak(k).Get()->SetActive(false);
  }
}

TEST_F(NPC_AI_LevelsTest, UnknownWaveOrEnemyKeepsTheLastSettingsWithADiagnostic) {
  Record().npcType = NPCType::chainAxe;
  Spawn();
  struct Case {
    int level, wave, enemy;
  };
  // Each case spoils just one of the three numbers. They count from 1, so 0 is unknown as well as
  // a number past the end.
  for (const Case c : {Case{0, 1, 1}, Case{13, 1, 1}, Case{1, 5, 1}, Case{1, 0, 1}, Case{1, 1, 2}, Case{1, 1, 0}}) {
    // Cleared each time, so the message of an earlier case can't satisfy the check.
    eng::Log::ClearCaptured();
    Spawn(c.level, c.wave, c.enemy);
    EXPECT_EQ(ai->NPC_currentType, 6);
    EXPECT_TRUE(eng::Log::CapturedContains("NPC_AI_Levels: no ")) << c.level << "/" << c.wave << "/" << c.enemy;
  }
}

TEST_F(NPC_AI_LevelsTest, VariantBeyondTheSceneListsIsReportedNotFatal) {
  // With two entries left, size 4 asks for index 3, which is the number in the message. The same
  // gap is met again when the break pieces are shown.
  ai->allSizeObjs.resize(2);
  ai->type_1_BreakObjs.resize(2);
  Record().npcType = NPCType::flail;
  Record().npcSize = 4;
  Spawn();
  EXPECT_TRUE(eng::Log::CapturedContains("allSizeObjs has no entry 3"));
  root->SendMessage("OnDestroy");
  EXPECT_TRUE(eng::Log::CapturedContains("type_1_BreakObjs has no entry 3"));
}

TEST_F(NPC_AI_LevelsTest, OnDisablessssUprightsTheVisuals) {
  Record().movementType = MovementType::diagonal;
  Spawn();
  // The diagonal spawn must have turned the visuals first, or the reset could not be seen. The
  // quaternion takes w first, so (1, 0, 0, 0) means no rotation.
  ASSERT_FALSE(SameRotation(child->transform().localRotation(), glm::quat(1, 0, 0, 0)));
  // The message is matched by its text, so this odd spelling has to agree with the handler's name.
  root->SendMessage("OnDisablessss");
  EXPECT_TRUE(SameRotation(child->transform().localRotation(), glm::quat(1, 0, 0, 0)));
}

}  // namespace
