/*
 * Toggles the boundary volume and watches which messages reach the trigger state object.
 * MessageLog writes each one into calls as "entity.method", so the test can check both the
 * receiver and the number of sends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/levels/Boundary.h"
#include "tests/game/levels/FlailContactFixture.h"
#include "tests/support/EngineFixture.h"

namespace {

class BoundaryTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    volume = &scene().CreateEntity("path4_boundary");
    boundary = &volume->AddComponent<game::Boundary>();
  }

  std::vector<std::string> calls;
  eng::Entity* volume = nullptr;
  game::Boundary* boundary = nullptr;
};

TEST_F(BoundaryTest, SwitchingTheVolumeOffReArmsThePathTriggers) {
  eng::Entity& state = scene().CreateEntity("pathTriggers");
  boundary->mPathTriggerer = &state.AddComponent<testing_support::MessageLog>(calls);

  volume->SetActive(false);
  EXPECT_EQ(calls, std::vector<std::string>{"pathTriggers.EnableAllTriggers"});
  // Switching on sends nothing; the count grows again at the next switch-off, so re-arming is not
  // a one-time event.
  volume->SetActive(true);
  EXPECT_EQ(calls.size(), 1u);
  volume->SetActive(false);
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(BoundaryTest, WithoutATriggerStateSwitchingOffDoesNothing) {
  // mPathTriggerer is left unset here, and the volume must still switch off normally.
  volume->SetActive(false);
  EXPECT_FALSE(volume->activeSelf());
}

}  // namespace
