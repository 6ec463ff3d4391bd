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

// A player cannot see past the top edge, so a chain only just coming in draws no ball, though the flail could
// reach it; the same chain well inside the screen does. The cases differ only in how far up the screen the enemy
// and the flail are.
TEST_F(BotPilotTest, OnlyAChainThatShowsDrawsTheBall) {
  eng::Entity& enemy = Tagged("enemy");
  struct Case {
    float lift;
    bool drawn;
  };
  for (const Case c : {Case{0.0f, true}, Case{2.3f, false}}) {
    bot::SceneView view;
    view.inPlay = true;
    view.lives = 3;
    view.pivot = {0.0f, 0.5f + c.lift};
    bot::SceneView::Enemy target;
    target.id = &enemy;
    target.pivot = {0.0f, 5.5f + c.lift};
    target.heads = {{0.0f, 6.5f + c.lift}};
    target.chain = {{0.0f, 4.7f + c.lift}, {0.0f, 4.9f + c.lift}};
    view.enemies = {target};
    bot::BotPilot pilot(*bot::BotSkill::Named("expert"), 1);
    glm::vec2 steering(0.0f);
    for (int frame = 0; frame < 4; ++frame) steering = pilot.Decide(view);
    EXPECT_EQ(steering.y > 0.0f, c.drawn) << "chain at " << 4.8f + c.lift << ", steering " << steering.y;
  }
}

}  // namespace
