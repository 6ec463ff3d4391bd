/*
 * Drives the speech bubble by switching its entity on and off and stepping frames. Activation is
 * the trigger for everything tested here: it picks one of four variants, places the frame above or
 * below, and starts the time after which the bubble hides itself. The choice and the placement are
 * checked straight after SetActive, without a step, so they have to happen during the activation.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/foundation/SpeechBubbles.h"
#include "tests/game/foundation/FoundationFixture.h"

namespace {

using testing_support::VecNear;

class SpeechBubblesTest : public testing_support::FoundationTest {
 protected:
  // The bubble is created inactive so that its references and variants are wired before the first
  // activation makes use of them.
  void SetUp() override {
    FoundationTest::SetUp();
    player = &Make("player");
    camera = &Make("camera");
    bubble = &MakeInactive("speechBubble");
    frame = &Make("sb", bubble);
    speech = &bubble->AddComponent<game::SpeechBubbles>();
    speech->playerT = player;
    speech->cameraT = camera;
    speech->sb = frame;
    for (int i = 0; i < 4; ++i) {
      variants.push_back(&Make("bubble" + std::to_string(i), frame));
      speech->allBubbles.emplace_back(variants.back());
    }
  }
  int ActiveVariants() const {
    int n = 0;
    for (const eng::Entity* v : variants) n += v->activeSelf() ? 1 : 0;
    return n;
  }

  eng::Entity* player = nullptr;
  eng::Entity* camera = nullptr;
  eng::Entity* bubble = nullptr;
  eng::Entity* frame = nullptr;
  game::SpeechBubbles* speech = nullptr;
  std::vector<eng::Entity*> variants;
};

TEST_F(SpeechBubblesTest, HidesItself1Point31SecondsAfterEachActivation) {
  for (int round = 0; round < 3; ++round) {
    bubble->SetActive(true);
    Step(78);  // 1.3 s
    EXPECT_TRUE(bubble->activeSelf()) << round;
    // Frame 79 is at about 1.317 s, the first one past 1.31 s.
    Step(1);
    EXPECT_FALSE(bubble->activeSelf()) << round;
    Step(30);
  }
}

TEST_F(SpeechBubblesTest, AnEarlyReactivationGetsItsOwnFullTime) {
  bubble->SetActive(true);
  // If the first activation's 60 frames still counted, the bubble would hide after 19 more instead
  // of lasting the next 78.
  Step(60);
  bubble->SetActive(false);
  bubble->SetActive(true);
  Step(78);
  EXPECT_TRUE(bubble->activeSelf());
  Step(1);
  EXPECT_FALSE(bubble->activeSelf());
}

TEST_F(SpeechBubblesTest, ShowsExactlyOneVariantAndEachComesUp) {
  std::vector<int> shown(variants.size(), 0);
  for (int round = 0; round < 200; ++round) {
    bubble->SetActive(true);
    ASSERT_EQ(ActiveVariants(), 1);
    for (std::size_t i = 0; i < variants.size(); ++i) shown[i] += variants[i]->activeSelf() ? 1 : 0;
    bubble->SetActive(false);
  }
  // 200 rounds over four variants average 50 each, so a floor of 20 leaves wide room for chance.
  for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_GT(shown[i], 20) << i;
}

TEST_F(SpeechBubblesTest, SitsOnTheSideOfThePlayerThatStaysOnScreen) {
  struct Case {
    float playerZ;
    float cameraZ;
    float frameY;
  };
  // The middle case is the tie: with equal z the frame goes to -400, as it does when the player is
  // ahead.
  for (const Case c : {Case{5.0f, 2.0f, -400.0f}, Case{2.0f, 2.0f, -400.0f}, Case{1.0f, 2.0f, 400.0f}}) {
    player->transform().SetPosition({0.0f, 0.0f, c.playerZ});
    camera->transform().SetPosition({0.0f, 10.0f, c.cameraZ});
    bubble->SetActive(true);
    EXPECT_TRUE(VecNear(frame->transform().localPosition(), {0.0f, c.frameY, 0.0f})) << c.playerZ << " " << c.cameraZ;
    bubble->SetActive(false);
  }
}

}  // namespace
