#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "game/endless/GamePlayManager.h"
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

// A level takes health for each hazard (a black hole two); an endless run is over at any bomb, blast or black hole.
TEST_F(BotPilotTest, TheReaderTellsHazardsApartByTheHealthTheyTakeInEachMode) {
  struct Case {
    const char* tag;
    int levelHarm;
    int endlessHarm;
  };
  constexpr int kAll = bot::SceneView::kWholeFlail;
  const Case cases[] = {{"minus_power", 1, 1}, {"pick_bomb", 1, kAll}, {"blackHole", 2, kAll}, {"timeBomb", 1, kAll}};
  for (const Case& c : cases) Tagged(c.tag);
  bot::SceneReader reader(*engine);
  const auto harmsRead = [&](bool endless) {
    const bot::SceneView view = reader.Capture();
    EXPECT_EQ(view.headsHurtTheBall, endless);
    EXPECT_EQ(view.steadySpin, endless);
    ASSERT_EQ(view.hazards.size(), std::size(cases));
    for (const bot::SceneView::Thing& hazard : view.hazards) {
      for (const Case& c : cases) {
        if (hazard.id->tag() == c.tag) {
          EXPECT_EQ(hazard.harm, endless ? c.endlessHarm : c.levelHarm) << c.tag;
        }
      }
    }
  };
  harmsRead(false);
  scene().CreateEntity("endlessManager").AddComponent<game::GamePlayManager>();
  harmsRead(true);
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

// Where the flail turns at its own slow pace, what matters is where the ball is going: a head just ahead of the
// ball on its circle is about to be struck and the expert gets the flail away from it, while the same head just
// behind the ball, which has passed it and will not come round again for seconds, is safe to close in on, and
// the expert goes in for its chain.
TEST_F(BotPilotTest, WhereTheBallTurnsSlowlyTheExpertMindsWhereTheBallGoes) {
  eng::Entity& enemy = Tagged("enemy");
  constexpr float kSpin = 1.0f;  // radians a second
  constexpr float kBallAt = -1.6f;
  struct Case {
    float headAngle;
    bool getsAway;
  };
  for (const Case c : {Case{kBallAt + 0.35f, true}, Case{kBallAt - 0.5f, false}}) {
    bot::BotPilot pilot(*bot::BotSkill::Named("expert"), 1);
    glm::vec2 steering(0.0f);
    glm::vec2 head(0.0f);
    for (int frame = 0; frame < 4; ++frame) {
      bot::SceneView view;
      view.inPlay = true;
      view.lives = 3;
      view.slipsCount = view.headsHurtTheBall = view.blastsEndTheRun = view.steadySpin = true;
      view.pivot = {0.0f, -1.0f};
      const float ballAngle = kBallAt + kSpin * static_cast<float>(frame) / 60.0f;
      view.ball = view.pivot + view.ballReach * glm::vec2(std::cos(ballAngle), std::sin(ballAngle));
      head = view.pivot + (view.ballReach + 0.3f) * glm::vec2(std::cos(c.headAngle), std::sin(c.headAngle));
      bot::SceneView::Enemy still;
      still.id = &enemy;
      still.pivot = head + glm::normalize(head - view.pivot) * 1.5f;  // its chain reaches away from the flail
      still.heads = {head};
      still.chain = {still.pivot + (head - still.pivot) * 0.5f};
      view.enemies = {still};
      steering = pilot.Decide(view);
    }
    const float away = -glm::dot(steering, glm::normalize(head - glm::vec2(0.0f, -1.0f)));
    if (c.getsAway) {
      EXPECT_GT(away, 1.0f) << "head ahead of the ball";
    } else {
      EXPECT_LT(away, -1.0f) << "head behind the ball";
    }
  }
}

}  // namespace
