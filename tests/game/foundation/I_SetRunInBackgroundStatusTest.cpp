/*
 * Checks through the engine's Platform service that I_SetRunInBackgroundStatus switches background
 * running off at scene start, and that the component still starts when no such service is set.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/Platform.h"
#include "game/foundation/I_SetRunInBackgroundStatus.h"
#include "tests/support/EngineFixture.h"

namespace {

using testing_support::EngineTest;

// NOLINTNEXTLINE(readability-identifier-naming): named after the component
using I_SetRunInBackgroundStatusTest = EngineTest;

TEST_F(I_SetRunInBackgroundStatusTest, TheAppStopsRunningInTheBackgroundWhenTheSceneStarts) {
  auto platform = std::make_shared<eng::Platform>();
  // The flag goes in as true, so the false read after the first frame has to come from a change
  // made during that frame.
  platform->SetRunInBackground(true);
  engine->SetService<eng::Platform>(platform);
  scene().CreateEntity("runInBackground").AddComponent<game::I_SetRunInBackgroundStatus>();
  EXPECT_TRUE(platform->RunInBackground()) << "not before the scene starts";
  Step();
  EXPECT_FALSE(platform->RunInBackground());
}

TEST_F(I_SetRunInBackgroundStatusTest, WithoutAPlatformServiceTheSceneStartsAsUsual) {
  auto& status = scene().CreateEntity("runInBackground").AddComponent<game::I_SetRunInBackgroundStatus>();
  Step();
  EXPECT_TRUE(status.started());
}

}  // namespace
