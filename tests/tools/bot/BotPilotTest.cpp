#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "tests/support/EngineFixture.h"
#include "tools/bot/BotPilot.h"
#include "tools/bot/BotSkill.h"
#include "tools/bot/SceneView.h"

namespace {

class BotPilotTest : public testing_support::EngineTest {
 protected:
  eng::Entity& Tagged(const char* tag) {
    eng::Entity& entity = scene().CreateEntity(tag);
    entity.SetTag(tag);
    return entity;
  }
};

TEST_F(BotPilotTest, TheReaderTellsHazardsApartByTheHealthTheyTake) {
  struct Case {
    const char* tag;
    int harm;
  };
  const Case cases[] = {{"minus_power", 1}, {"pick_bomb", 1}, {"blackHole", 2}};
  for (const Case& c : cases) Tagged(c.tag);
  bot::SceneReader reader(*engine);
  const bot::SceneView view = reader.Capture();
  ASSERT_EQ(view.hazards.size(), std::size(cases));
  for (const bot::SceneView::Thing& hazard : view.hazards) {
    for (const Case& c : cases) {
      if (hazard.id->tag() == c.tag) {
        EXPECT_EQ(hazard.harm, c.harm) << c.tag;
      }
    }
  }
}

// Hemmed in between a black hole and a spiky object as near, with two health left, the expert gets out on the
// spiky object's side: the black hole would end the run. The mirrored case rules out a side taken by chance.
TEST_F(BotPilotTest, TheExpertKeepsFurtherFromAHazardThatWouldEndTheRun) {
  eng::Entity& hole = Tagged("blackHole");
  eng::Entity& spiky = Tagged("minus_power");
  for (const float holeSide : {1.0f, -1.0f}) {
    bot::SceneView view;
    view.inPlay = true;
    view.lives = 2;
    view.pivot = {0.0f, -2.5f};
    bot::SceneView::Thing holeThing{&hole, {2.6f * holeSide, -2.5f}, glm::vec2(0.55f), -1.0f, 2};
    bot::SceneView::Thing spikyThing{&spiky, {-2.6f * holeSide, -2.5f}, glm::vec2(0.55f)};
    view.hazards = {holeThing, spikyThing};
    bot::BotPilot pilot(*bot::BotSkill::Named("expert"), 1);
    glm::vec2 steering(0.0f);
    for (int frame = 0; frame < 4; ++frame) steering = pilot.Decide(view);
    EXPECT_LT(steering.x * holeSide, 0.0f) << "black hole on the " << (holeSide > 0.0f ? "right" : "left");
  }
}

}  // namespace
