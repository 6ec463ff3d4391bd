/*
 * Follows a broken chain weapon from the moment its break object is activated until it is hidden
 * again under its owner. Activation starts the sequence by itself: the pieces detach, scatter, fly
 * to the crusher's mouth, are pulled in, crushed and counted, and then return to their places. The
 * tests step to chosen times after the showing and read the pieces' phase, the crush sounds and
 * the generator's coin counter. Others cover a repeated showing, the pause flags and the random
 * scatter.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "game/crusher/ChainBreakManager.h"
#include "game/crusher/ChainPieceAnimator.h"
#include "game/crusher/CrusherInputPoint.h"
#include "game/crusher/CrusherInputPoint2.h"
#include "tests/game/crusher/CrusherFixture.h"

namespace {

using testing_support::VecNear;

// An enemy's weapon with a hidden break object of three pieces, a crusher mouth and inner point off to the side,
// and a coin generator counting what is crushed.
class ChainBreakManagerTest : public testing_support::CrusherTest {
 protected:
  void SetUp() override {
    CrusherTest::SetUp();
    game::Prefs::Set(game::PrefKeys::kSoundVolume, 0.5f);
    generator = &MakeGenerator();
    // Starting from 1, three crushed pieces bring the counter to 4.
    generator->coinCounter = 1;
    eng::Entity& mouth = Make("mouth");
    mouth.transform().SetPosition({-3.0f, 0.0f, -6.0f});
    auto& input = mouth.AddComponent<game::CrusherInputPoint>();
    input.mAudSrc = &mouth.AddComponent<eng::AudioSource>();
    input.crushAudio = Clip("crush");
    eng::Entity& inner = Make("inner");
    inner.transform().SetPosition({-3.0f, 0.0f, -7.0f});
    inner.AddComponent<game::CrusherInputPoint2>();

    weapon = &Make("weapon");
    weapon->transform().SetPosition({1.0f, 0.0f, 2.0f});
    // Created inactive, since activating it is what starts a break; the step at the end of SetUp
    // must not set one off.
    breakObject = &MakeInactive("BreakObject", weapon);
    breakObject->transform().SetLocalPosition({0.0f, 0.0f, 0.5f});
    manager = &breakObject->AddComponent<game::ChainBreakManager>();
    // The owner that the object returns to after it has detached itself.
    manager->parentObjTran = weapon;
    for (int i = 0; i < 3; ++i) {
      eng::Entity& piece = Make("Piece" + std::to_string(i), breakObject);
      piece.transform().SetLocalPosition({0.0f, 0.0f, 0.3f * static_cast<float>(i)});
      piece.AddComponent<eng::SpriteRenderer>();
      auto& animator = piece.AddComponent<game::ChainPieceAnimator>();
      // Recorded after the piece has been placed, as this is where it has to be when the break is
      // over.
      animator.initialPosition = piece.transform().localPosition();
      manager->allChainPiecesAnimator.emplace_back(animator);
      pieces.push_back(&animator);
    }
    Step();
  }

  game::ChainPieceAnimator& First() { return *pieces.front(); }
  // Steps to the first frame past `seconds` after the break was shown (the frame of showing is frame 0).
  void StepPast(double seconds) {
    // The time counts from the showing, not from the previous call, so only the difference is
    // stepped and the times within a test have to rise.
    const int target = FramesFor(seconds) + 1;
    Step(target - framesShown);
    framesShown = target;
  }

  // Has to be raised by hand when a test calls Step directly partway through, or the next StepPast
  // goes too far.
  int framesShown = 0;

  game::CoinGenerator* generator = nullptr;
  eng::Entity* weapon = nullptr;
  eng::Entity* breakObject = nullptr;
  game::ChainBreakManager* manager = nullptr;
  std::vector<game::ChainPieceAnimator*> pieces;
};

TEST_F(ChainBreakManagerTest, PiecesScatterFlyToTheMouthArePulledInCrushedAndCountedThenReturnHidden) {
  breakObject->SetActive(true);
  EXPECT_EQ(breakObject->parent(), nullptr) << "the pieces stay behind as their owner goes back to its pool";
  // The owner moves far away, so pieces still attached to it would miss the mouth.
  weapon->transform().SetPosition({20.0f, 0.0f, 20.0f});
  // The frame of showing, frame 0, which is why framesShown stays as it is.
  Step();
  EXPECT_TRUE(First().scattering());
  EXPECT_GE(First().entity().GetComponent<eng::SpriteRenderer>()->order, 10);

  StepPast(0.25);
  EXPECT_TRUE(First().flyingToMouth());
  StepPast(1.5);
  EXPECT_TRUE(First().pulledIn());
  EXPECT_LT(glm::distance(First().transform().position(), glm::vec3(-3.0f, 0.0f, -6.0f)), 1.0f)
      << "it came most of the way to the mouth";

  // Crushing and counting are separate moments: here the three sounds have played but the counter
  // is still 1, and it reaches 4 by 1.925 s.
  StepPast(1.775);
  EXPECT_EQ(PlaysOf("crush"), 3);
  const auto& plays = eng::AudioSystem::Find()->recording()->plays();
  // A tenth of the 0.5 stored in SetUp.
  EXPECT_FLOAT_EQ(plays.back().volume, 0.05f) << "the crush plays at a tenth of the stored volume";
  EXPECT_EQ(generator->coinCounter, 1);
  StepPast(1.925);
  EXPECT_EQ(generator->coinCounter, 4) << "each piece counted once";
  EXPECT_TRUE(breakObject->activeSelf());

  StepPast(2.0);
  EXPECT_FALSE(breakObject->activeSelf());
  EXPECT_EQ(breakObject->parent(), weapon);
  // The place is relative to the weapon, so it holds although the weapon has moved to another
  // spot.
  EXPECT_TRUE(VecNear(breakObject->transform().localPosition(), {0.0f, 0.0f, 0.5f})) << "back in its place";
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_TRUE(VecNear(pieces[i]->transform().localPosition(), {0.0f, 0.0f, 0.3f * static_cast<float>(i)}));
  }
}

TEST_F(ChainBreakManagerTest, ShowingABreakThatIsStillRunningChangesNothing) {
  breakObject->SetActive(true);
  framesShown = 0;
  StepPast(1.0);
  // The object is already active, one second into its break. A restart would put the pieces back
  // to scattering, and a second count would take the counter past 4.
  breakObject->SetActive(true);
  Step();
  ++framesShown;
  EXPECT_TRUE(First().flyingToMouth()) << "the pieces did not restart";
  StepPast(2.0);
  EXPECT_FALSE(breakObject->activeSelf()) << "the reset stays as scheduled";
  EXPECT_EQ(generator->coinCounter, 4);
}

TEST_F(ChainBreakManagerTest, APausedGameFreezesThePiecesButTheyStillCountOnTime) {
  game::GamePlayManager_Levels& level = PublishIdleLevelManager();
  breakObject->SetActive(true);
  framesShown = 0;
  StepPast(0.5);
  level.isPaused = true;
  const glm::vec3 at = First().transform().position();
  // Paused in mid-flight, the pieces stay put yet are counted by 1.925 s, so the count follows the
  // schedule and not their arrival.
  StepPast(1.925);
  EXPECT_TRUE(VecNear(First().transform().position(), at));
  EXPECT_EQ(generator->coinCounter, 4);
}

TEST_F(ChainBreakManagerTest, AnEndlessPieceReadsTheEndlessPauseFlag) {
  PublishIdleLevelManager().isPaused = true;
  // Set before the showing, so the pieces ignore the level's pause flag from their first frame.
  for (game::ChainPieceAnimator* piece : pieces) piece->IsEndlessMode = true;
  breakObject->SetActive(true);
  const glm::vec3 at = First().transform().position();
  Step(FramesFor(0.5));
  EXPECT_FALSE(VecNear(First().transform().position(), at)) << "the level's pause does not hold it";
}

TEST_F(ChainBreakManagerTest, ScatterSpeedsAreMostlyStillAndSpinsComeFromTheList) {
  int still = 0;
  int moving = 0;
  // 60 runs of three pieces give 180 draws; with two thirds of them still, about 120 stand against
  // 60, a wide margin for a random test.
  for (int run = 0; run < 60; ++run) {
    breakObject->SetActive(true);
    for (game::ChainPieceAnimator* piece : pieces) {
      const glm::ivec2 v = piece->scatterVelocity();
      EXPECT_TRUE(v.x >= -1 && v.x <= 1 && v.y >= -1 && v.y <= 1);
      (v.x == 0 ? still : moving) += 1;
      EXPECT_NE(piece->spinSpeed(), 0);
      // Spins are non-zero multiples of 50 in either direction, hence the absolute value.
      EXPECT_EQ(std::abs(piece->spinSpeed()) % 50, 0);
    }
    // Ends the break at once, without stepping, so that the next activation draws new values.
    manager->ResetRootObj();
  }
  EXPECT_GT(still, moving) << "two thirds of the draws are still on each axis";
  EXPECT_GT(moving, 0);
}

}  // namespace
