// The gallery's previews of the small motion behaviours, in the built gallery scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/foundation/I_TempParticleCheck.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "game/scenes/GalleryScene.h"
#include "tests/support/EngineFixture.h"

namespace {

// Loads the gallery scene with input, UI and audio running, then presses its buttons or lets
// frames pass and looks at what moved. Frame counts stand for time at 60 frames a second.
class GalleryMotionTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The store lives in memory, so diamonds added by a test are not kept on disk. It is set
    // before the scene is built, as are the systems below.
    engine->SetService<eng::PreferenceStore>(
        std::shared_ptr<eng::PreferenceStore>(eng::PreferenceStore::OpenInMemory()));
    engine->AddSystem(std::make_unique<eng::Input>());
    engine->AddSystem(std::make_unique<eng::UiSystem>());
    engine->AddSystem(std::make_unique<eng::AudioSystem>());
    engine->scenes().Register(game::kGallerySceneName, game::BuildGalleryScene);
    engine->scenes().LoadScene(game::kGallerySceneName);
  }

  // A missing or inactive button gives false, but an entity found by that name must carry a
  // Button.
  bool Press(const char* name) {
    eng::Entity* button = engine->FindActiveEntity(name);
    return button && button->GetComponent<eng::Button>()->Press();
  }
  // The name must belong to an active entity, since the lookup result is used unchecked.
  glm::vec3 At(const char* name) { return engine->FindActiveEntity(name)->transform().position(); }
};

TEST_F(GalleryMotionTest, TheNextPreviewButtonStepsThroughThePreviewsAndWrapsAround) {
  Step(2);
  auto* row = engine->FindActiveEntity("effectPreviews")->GetComponent<game::I_TempParticleCheck>();
  ASSERT_EQ(row->allParticles.size(), 3u);
  for (int press = 1; press <= 4; ++press) {
    ASSERT_TRUE(Press("nextPreviewButton"));
    Step();
    // The first preview is up at the start, so presses 1 to 4 should show indices 1, 2, 0 and 1.
    const int shown = press % 3;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(row->allParticles[static_cast<std::size_t>(i)].Get()->activeSelf(), i == shown) << press;
    }
  }
}

TEST_F(GalleryMotionTest, ThePlusOneDiamondFliesHomeAndAddsExactlyOneDiamondEachTimeItIsShown) {
  Step(2);
  const int before = game::Prefs::Get(game::PrefKeys::kTotalDiamonds);
  for (int shown = 1; shown <= 2; ++shown) {
    ASSERT_TRUE(Press("plusDiamondButton"));
    Step();
    ASSERT_NE(engine->FindActiveEntity("plusDiamond"), nullptr);
    EXPECT_TRUE(Press("plusDiamondButton")) << "a press while it flies does not show a second one";
    // By now 61 frames have passed, about 1.02 seconds. The 40 that follow bring it to 101, about
    // 1.68, so the two checks lie on either side of the 1.5 second mark.
    Step(60);
    EXPECT_EQ(game::Prefs::Get(game::PrefKeys::kTotalDiamonds), before + shown - 1) << "not before 1.5 s";
    Step(40);
    // The diamond must be inactive again here, or the second round could not show it anew.
    EXPECT_EQ(engine->FindActiveEntity("plusDiamond"), nullptr);
    EXPECT_EQ(game::Prefs::Get(game::PrefKeys::kTotalDiamonds), before + shown);
  }
}

TEST_F(GalleryMotionTest, TheFaceStaysUprightTheFollowerCirclesAndThePointerTurnsToTheStar) {
  Step(30);
  eng::Entity* face = engine->FindActiveEntity("ballFace");
  ASSERT_NE(face, nullptr);
  for (int i = 0; i < 4; ++i) {
    // Four samples 13 frames apart catch the ball at different angles. A dot product above 0.999
    // allows the face to tilt by less than 3 degrees.
    Step(13);
    EXPECT_GT(glm::dot(face->transform().forward(), glm::vec3(0, 0, 1)), 0.999f)
        << "the face does not turn with the ball";
  }
  const glm::vec3 ball = At("spinningBall");
  const glm::vec3 follower = At("follower");
  // The distance is measured in the x-z plane only, so a difference in height does not change the
  // radius of 0.9.
  EXPECT_NEAR(glm::length(glm::vec2(follower.x - ball.x, follower.z - ball.z)), 0.9f, 0.05f);
  const glm::vec3 before = follower;
  Step(30);
  EXPECT_GT(glm::length(At("follower") - before), 0.05f) << "it trails the spinning ball around";

  // Two seconds let the pointer finish turning. Both directions are flattened to y = 0 before
  // comparing, and 0.95 allows about 18 degrees of error.
  Step(120);
  const glm::vec3 toStar = glm::normalize(At("bobbingStar") - At("pointer"));
  const glm::vec3 facing = engine->FindActiveEntity("pointer")->transform().forward();
  EXPECT_GT(
      glm::dot(glm::normalize(glm::vec3(facing.x, 0, facing.z)), glm::normalize(glm::vec3(toStar.x, 0, toStar.z))),
      0.95f);
}

TEST_F(GalleryMotionTest, TheLateSpinnerWaitsASecondAndAHalfAndTheBouncerRunsUpAndDown) {
  Step(2);
  eng::Entity* late = engine->FindActiveEntity("lateSpinner");
  const glm::quat still = late->transform().rotation();
  // This brings the total to 82 frames, about 1.37 seconds and still inside the wait. Twenty more
  // reach 1.7 seconds.
  Step(80);
  EXPECT_FLOAT_EQ(glm::dot(late->transform().rotation(), still), 1.0f) << "held for 1.5 s";
  Step(20);
  // A quaternion and its negative are the same rotation, so the sign is dropped. Falling below
  // 0.9999 means a turn of more than about 1.6 degrees.
  EXPECT_LT(std::abs(glm::dot(late->transform().rotation(), still)), 0.9999f) << "then it spins";

  float lowest = At("bouncer").z;
  float highest = lowest;
  // Every frame of five seconds is sampled, so the extremes are found without knowing where in its
  // run the bouncer started.
  for (int i = 0; i < 5 * 60; ++i) {
    Step();
    lowest = std::min(lowest, At("bouncer").z);
    highest = std::max(highest, At("bouncer").z);
  }
  EXPECT_NEAR(highest - lowest, 1.0f, 0.05f) << "within half a unit either way, up the screen";
}

}  // namespace
