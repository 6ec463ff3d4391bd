/*
 * Checks the trailer's animation by asking for moments directly: ShowAt places everything for a
 * given time, so no frames need to pass. The fixture wires a ball, three links, one enemy and a
 * mode text to the trailer by hand, and the tests read back positions and text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/Entity.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/services/VideoTrailer.h"
#include "tests/support/EngineFixture.h"

namespace {

using game::VideoTrailer;

class VideoTrailerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::Entity& stage = scene().CreateEntity("stage");
    trailer = &stage.AddComponent<VideoTrailer>();
    // Off the origin, so a swing that ignored the grip would fail the distance checks.
    trailer->grip = {0.0f, -100.0f};
    auto image = [&](const char* name) -> eng::Image& {
      eng::Entity& e = scene().CreateEntity(name, &stage);
      return e.AddComponent<eng::Image>();
    };
    ball = &image("ball");
    trailer->ball = *ball;
    for (int i = 0; i < 3; ++i) trailer->links.emplace_back(image("link"));
    enemy = &image("enemy");
    trailer->enemies.emplace_back(*enemy);
    eng::Entity& modeEntity = scene().CreateEntity("mode");
    mode = &modeEntity.AddComponent<eng::Text>();
    trailer->modeText = *mode;
  }
  static glm::vec2 At(const eng::Image& image) {
    // The cast is only there because UiRect::Of is given a non-const image; the position is just
    // read.
    return eng::UiRect::Of(const_cast<eng::Image&>(image)).anchoredPosition;
  }

  VideoTrailer* trailer = nullptr;
  eng::Image* ball = nullptr;
  eng::Image* enemy = nullptr;
  eng::Text* mode = nullptr;
};

TEST_F(VideoTrailerTest, TheBallSwingsRoundTheGripWithItsLinksBetweenAndTheEnemiesFallPastIt) {
  std::set<int> quadrants;
  float highest = -1e9f;
  float lowest = 1e9f;
  for (float t = 0.0f; t < VideoTrailer::kSwingSeconds * 3.0f; t += 0.05f) {
    trailer->ShowAt(t);
    const glm::vec2 reach = At(*ball) - trailer->grip;
    EXPECT_NEAR(glm::length(reach), VideoTrailer::kSwingRadius, 1e-2f) << t;
    const glm::vec2 firstLink = At(*trailer->links.front().Get()) - trailer->grip;
    // Three links split the line from grip to ball into four equal parts, so the first lies a
    // quarter of the radius out.
    EXPECT_NEAR(glm::length(firstLink), VideoTrailer::kSwingRadius / 4.0f, 1e-2f);
    // Numbers the quadrants 0 to 3: 1 for right of the grip plus 2 for above it. Four different
    // numbers mean the ball went all the way round.
    quadrants.insert((reach.x > 0 ? 1 : 0) + (reach.y > 0 ? 2 : 0));
    highest = std::max(highest, At(*enemy).y);
    lowest = std::min(lowest, At(*enemy).y);
  }
  EXPECT_EQ(quadrants.size(), 4u) << "a whole turn";
  // The enemy must be seen both above the top of the swing circle and below its bottom, so it
  // crosses the ball's whole reach.
  EXPECT_GT(highest, trailer->grip.y + VideoTrailer::kSwingRadius);
  EXPECT_LT(lowest, trailer->grip.y - VideoTrailer::kSwingRadius);
}

TEST_F(VideoTrailerTest, NamesEachModeInTurnAndStartsAgainFromTheFirst) {
  for (std::size_t i = 0; i < VideoTrailer::kModes.size() * 2; ++i) {
    // Half a mode further on lands in the middle of each mode's time, away from the change where
    // rounding could pick either. The second round checks the wrap to the first.
    trailer->ShowAt(VideoTrailer::kModeSeconds * (static_cast<float>(i) + 0.5f));
    EXPECT_EQ(mode->text, VideoTrailer::kModes[i % VideoTrailer::kModes.size()]);
  }
  trailer->Restart();
  EXPECT_EQ(mode->text, VideoTrailer::kModes.front());
}

}  // namespace
