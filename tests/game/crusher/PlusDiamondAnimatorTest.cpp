/*
 * Checks the popup that carries one diamond to the balance. It moves and shrinks over one and a
 * half seconds, then hides itself, pays and plays its sound. The movement rates live in the
 * component and outlast hiding, which the second test relies on.
 */
#include <gtest/gtest.h>

#include "game/crusher/PlusDiamondAnimator.h"
#include "tests/game/crusher/CrusherFixture.h"

namespace {

class PlusDiamondAnimatorTest : public testing_support::CrusherTest {};

TEST_F(PlusDiamondAnimatorTest, ThePopupFliesInShrinksAndAddsOneDiamondWhenItEnds) {
  game::Prefs::Set(game::PrefKeys::kSoundVolume, 0.5f);
  eng::Entity& popup = MakeInactive("plusOne");
  popup.transform().SetLocalPosition({2.0f, 0.0f, 3.0f});
  auto& animator = popup.AddComponent<game::PlusDiamondAnimator>();
  animator.diamondAddAudio = Clip("diamondAdd");
  animator.maxVolume = 0.8f;
  popup.SetActive(true);
  Step(30);
  const glm::vec3 at = popup.transform().localPosition();
  EXPECT_LT(at.x, 2.0f);
  EXPECT_LT(at.z, 3.0f);
  EXPECT_LT(popup.transform().localScale().x, 1.0f);
  EXPECT_EQ(Diamonds(), 40);
  // Together with the 30 frames above this is one frame more than the full time, so the end has
  // been handled.
  Step(FramesFor(1.5) - 30 + 1);
  EXPECT_FALSE(popup.activeSelf());
  EXPECT_EQ(Diamonds(), 41);
  ASSERT_EQ(PlaysOf("diamondAdd"), 1);
  // Stored volume times the popup's own maximum: 0.5 * 0.8 = 0.4.
  EXPECT_FLOAT_EQ(eng::AudioSystem::Find()->recording()->plays().back().volume, 0.4f);
}

TEST_F(PlusDiamondAnimatorTest, ShownAgainItKeepsTheRatesItReached) {
  eng::Entity& popup = Make("plusOne");
  auto& animator = popup.AddComponent<game::PlusDiamondAnimator>();
  Step(10);
  const float rate = animator.approachRateY();
  EXPECT_NEAR(rate, 2.0f, 1e-4f);
  popup.SetActive(false);
  popup.SetActive(true);
  Step();
  // One frame adds 0.1 to the kept rate, giving 2.1. A rate that started over would fall well
  // below that.
  EXPECT_NEAR(animator.approachRateY(), rate + 0.1f, 1e-4f);
}

}  // namespace
