/*
 * Runs the arrow component for three frames and counts its log lines, with and without an NPC set.
 * The expected text comes from the same camera's projection, so the test depends on the line's
 * format and not on screen size.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/render/Camera.h"
#include "game/foundation/TutorialArrowPosition.h"
#include "tests/game/foundation/FoundationFixture.h"

namespace {

class TutorialArrowPositionTest : public testing_support::FoundationTest {
 protected:
  int Lines() const {
    int n = 0;
    // rfind with position 0 can match only at the start, so this counts lines that begin with the
    // prefix.
    for (const auto& entry : eng::Log::Captured()) n += entry.text.rfind("npc screen pos : ", 0) == 0 ? 1 : 0;
    return n;
  }
};

TEST_F(TutorialArrowPositionTest, LogsTheEnemysScreenPositionEachTick) {
  eng::Entity& cameraEntity = Make("Main Camera");
  cameraEntity.transform().SetPosition({0.0f, 10.0f, 0.0f});
  // Pitched by 90 degrees from a height of 10, the camera looks straight down at the NPC at the
  // origin.
  cameraEntity.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
  auto& camera = cameraEntity.AddComponent<eng::Camera>();
  eng::Entity& npc = Make("npc");
  npc.transform().SetPosition({0.0f, 0.0f, 0.0f});
  Make("arrow").AddComponent<game::TutorialArrowPosition>().NPC = &npc;
  Step(3);
  EXPECT_EQ(Lines(), 3);
  const glm::vec3 screen = camera.WorldToScreenPoint({0.0f, 0.0f, 0.0f});
  char expected[96];
  std::snprintf(expected, sizeof expected, "npc screen pos : (%.1f, %.1f, %.1f)", static_cast<double>(screen.x),
                static_cast<double>(screen.y), static_cast<double>(screen.z));
  EXPECT_EQ(eng::Log::Captured().back().text, expected);
}

TEST_F(TutorialArrowPositionTest, SaysNothingWithoutAnEnemy) {
  Make("Main Camera").AddComponent<eng::Camera>();
  Make("arrow").AddComponent<game::TutorialArrowPosition>();
  Step(3);
  EXPECT_EQ(Lines(), 0);
}

}  // namespace
