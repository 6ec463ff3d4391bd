/*
 * Drives the growth of the destructive wave tick by tick and checks its size, its killing volume
 * and its end. Activating the wave entity starts a cycle: the size goes back to zero and the
 * maximum is worked out from the z distance between camera and player at that moment. Each tick
 * then adds a fixed amount to the sphere's scale, first with the killing volume on and later with
 * it off, until the wave deactivates itself. A test must therefore place camera and player before
 * it activates the wave.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/SphereCollider.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/levels/UserControl_Levels.h"
#include "game/pickups/DestructiveWaveManager.h"
#include "tests/support/EngineFixture.h"

namespace {

using game::DestructiveWaveManager;

// The wave as the player carries it: the wave entity (inactive until a wave booster is taken) with the
// visible sphere below it and the killing volume below the sphere; a camera and the player's pivot
// whose z distance sets how far the wave kills.
class DestructiveWaveManagerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::Entity& holder = scene().CreateEntity("manager");
    // Switched off before the manager is added, so that the manager does not wake up in this bare
    // scene; this is why the instance is registered by hand.
    holder.SetActive(false);
    levelManager = &holder.AddComponent<game::GamePlayManager_Levels>();
    game::GamePlayManager_Levels::_Instance.set(levelManager);

    camera = &scene().CreateEntity("camera");
    pivot = &scene().CreateEntity("player");
    wave = &scene().CreateEntity("DestructiveWave", pivot);
    wave->SetActive(false);
    growth = &wave->AddComponent<DestructiveWaveManager>();
    sphere = &scene().CreateEntity("sphere", wave);
    // Any scale but zero will do here: the zero checked after activation must then have been
    // written by the wave.
    sphere->transform().SetLocalScale(glm::vec3(2.0f));
    volume = &scene().CreateEntity("volume", sphere).AddComponent<eng::SphereCollider>(1.0f);
    growth->mCamera = camera;
    growth->mPlayer = pivot;
    growth->mWave = sphere;
    growth->mCollider = volume;
    // A z distance of 6 gives a maximum size of 6 * 0.4583 + 3.5 = 6.2498.
    PlaceAt(10.0f, 4.0f);
  }

  // The player stands one unit aside in x, so a full 3D distance (about 6.08 for z values 10 and
  // 4) would not pass for the z distance of 6.
  void PlaceAt(float cameraZ, float playerZ) {
    camera->transform().SetPosition({0.0f, 0.0f, cameraZ});
    pivot->transform().SetPosition({1.0f, 0.0f, playerZ});
  }

  float Scale() const { return sphere->transform().localScale().x; }
  // Steps until the killing volume is switched off or the wave ends; the ticks it took.
  int StepWhileKilling() {
    int ticks = 0;
    // The cap keeps a wave that stops growing from hanging the test run.
    while (volume->enabled() && wave->activeSelf() && ticks < 10000) {
      Step();
      ++ticks;
    }
    return ticks;
  }
  int StepUntilDone() {
    int ticks = 0;
    while (wave->activeSelf() && ticks < 10000) {
      Step();
      ++ticks;
    }
    return ticks;
  }
  static int Lines(const std::string& text) {
    int count = 0;
    for (const eng::Log::Entry& e : eng::Log::Captured()) {
      count += e.channel == eng::Log::Channel::Console && e.text == text;
    }
    return count;
  }

  game::GamePlayManager_Levels* levelManager = nullptr;
  eng::Entity* camera = nullptr;
  eng::Entity* pivot = nullptr;
  eng::Entity* wave = nullptr;
  DestructiveWaveManager* growth = nullptr;
  eng::Entity* sphere = nullptr;
  eng::SphereCollider* volume = nullptr;
};

TEST_F(DestructiveWaveManagerTest, ActivationStartsFromNothingWithTheKillingVolumeOn) {
  // Switched off first, so that finding it on afterwards proves that activation did it.
  volume->SetEnabled(false);
  wave->SetActive(true);
  EXPECT_FLOAT_EQ(Scale(), 0.0f);
  EXPECT_TRUE(volume->enabled());
  EXPECT_FLOAT_EQ(growth->CurrentSize(), 0.0f);
  EXPECT_FLOAT_EQ(growth->ZPosDiff(), 6.0f);
  EXPECT_FLOAT_EQ(growth->WaveMaxSize(), 6.0f * 0.4583f + 3.5f);
  // Activation logs the distance once, which makes this line a count of wave starts in the other
  // tests.
  EXPECT_EQ(Lines("zPosDiff : 6"), 1);
}

TEST_F(DestructiveWaveManagerTest, MaxSizeFollowsTheDistanceOfPlayerAndCameraEitherWay) {
  struct Case {
    float cameraZ;
    float playerZ;
    float zPosDiff;
  };
  // The camera is ahead of, behind and level with the player. The second case gives abs(2 - 5.5) =
  // 3.5, and the last leaves the base size of 3.5.
  for (const Case& c : {Case{10.0f, 4.0f, 6.0f}, Case{2.0f, 5.5f, 3.5f}, Case{7.0f, 7.0f, 0.0f}}) {
    SCOPED_TRACE(std::to_string(c.cameraZ) + " / " + std::to_string(c.playerZ));
    // The distance is taken on activation, so each case needs the wave off before it is placed
    // anew.
    wave->SetActive(false);
    PlaceAt(c.cameraZ, c.playerZ);
    wave->SetActive(true);
    EXPECT_FLOAT_EQ(growth->ZPosDiff(), c.zPosDiff);
    EXPECT_FLOAT_EQ(growth->WaveMaxSize(), c.zPosDiff * 0.4583f + 3.5f);
  }
}

TEST_F(DestructiveWaveManagerTest, OneCycleKillsUpToTheMaxSizeThenGrowsOnHarmlessToHalfAsMuchAgainAndEnds) {
  wave->SetActive(true);
  const float maxSize = growth->WaveMaxSize();
  const float speed = growth->destructionSpeed;

  StepWhileKilling();
  ASSERT_TRUE(wave->activeSelf());
  EXPECT_GE(growth->CurrentSize(), maxSize);
  // The tick that reaches the maximum overshoots by less than one step. The second step leaves
  // room for a switch-off one tick later, and 1e-4 covers rounding.
  EXPECT_LT(growth->CurrentSize(), maxSize + 2.0f * speed + 1e-4f);
  EXPECT_FLOAT_EQ(Scale(), growth->CurrentSize());

  // Still visible and growing, but no longer killing.
  const float sizeAtKillEnd = growth->CurrentSize();
  Step(10);
  EXPECT_FALSE(volume->enabled());
  EXPECT_NEAR(growth->CurrentSize(), sizeAtKillEnd + 10.0f * speed, 1e-4f);
  EXPECT_FLOAT_EQ(Scale(), growth->CurrentSize());

  StepUntilDone();
  EXPECT_FALSE(wave->activeSelf());
  // With the maximum of 6.2498 the wave ends at 9.3747 or less than one step beyond.
  EXPECT_GE(growth->CurrentSize(), 1.5f * maxSize);
  EXPECT_LT(growth->CurrentSize(), 1.5f * maxSize + speed + 1e-4f);
}

TEST_F(DestructiveWaveManagerTest, GrowthCountsTicksNotTimeAndGoesOnWhilePaused) {
  levelManager->isPaused = true;
  wave->SetActive(true);
  Step();
  const float first = growth->CurrentSize();
  // A tick of half a second still adds a single destructionSpeed.
  engine->Tick(0.5);
  EXPECT_NEAR(growth->CurrentSize() - first, growth->destructionSpeed, 1e-5f);
  engine->time().SetTimeScale(0.0f);
  Step();
  // Measured from the same first size, so the tick at time scale zero has added a second full
  // step.
  EXPECT_NEAR(growth->CurrentSize() - first, 2.0f * growth->destructionSpeed, 1e-5f);
}

TEST_F(DestructiveWaveManagerTest, ASecondWaveBoosterDuringAWaveDoesNotRestartIt) {
  auto& control = pivot->AddComponent<game::UserControl_Levels>();
  control.destructiveWave = wave;
  control.CreateDestructiveWave();
  Step(30);
  const float size = growth->CurrentSize();
  ASSERT_GT(size, 0.0f);

  // The wave is still active, so this call must change neither its size nor the number of logged
  // starts.
  control.CreateDestructiveWave();
  EXPECT_FLOAT_EQ(growth->CurrentSize(), size);
  EXPECT_EQ(Lines("zPosDiff : 6"), 1);
  Step();
  EXPECT_NEAR(growth->CurrentSize(), size + growth->destructionSpeed, 1e-5f);
}

TEST_F(DestructiveWaveManagerTest, TheNextWaveStartsAfreshFromWhereThePlayerIsThen) {
  wave->SetActive(true);
  StepUntilDone();
  ASSERT_FALSE(wave->activeSelf());

  // The distance is now 2, which gives a maximum of 0.9166 + 3.5 = 4.4166 in place of the first
  // wave's 6.2498.
  PlaceAt(10.0f, 8.0f);
  wave->SetActive(true);
  EXPECT_FLOAT_EQ(Scale(), 0.0f);
  EXPECT_TRUE(volume->enabled());
  EXPECT_FLOAT_EQ(growth->WaveMaxSize(), 2.0f * 0.4583f + 3.5f);
  Step();
  // Exactly one step of growth shows that nothing of the last cycle's size was carried over.
  EXPECT_NEAR(growth->CurrentSize(), growth->destructionSpeed, 1e-6f);
}

}  // namespace
