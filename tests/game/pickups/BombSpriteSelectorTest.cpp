/*
 * Checks that a bomb picks a sprite from its list when it is activated, keeps it while it stays
 * active, and leaves its renderer alone when the list is empty. Each test fills the list first and
 * then activates the bomb, since the pick happens on activation.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "game/pickups/BombSpriteSelector.h"
#include "tests/support/EngineFixture.h"

namespace {

eng::SpriteRef NamedSprite(const std::string& name) {
  auto sprite = std::make_shared<eng::Sprite>();
  sprite->name = name;
  return sprite;
}

class BombSpriteSelectorTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    bomb = &scene().CreateEntity("bomb");
    // Inactive before the components go on, so the renderer link and the list are in place when
    // the first pick is made.
    bomb->SetActive(false);
    renderer = &bomb->AddComponent<eng::SpriteRenderer>();
    selector = &bomb->AddComponent<game::BombSpriteSelector>();
    selector->mSpriteRenderer = renderer;
  }

  std::string SpriteName() const { return renderer->sprite ? renderer->sprite->name : ""; }

  eng::Entity* bomb = nullptr;
  eng::SpriteRenderer* renderer = nullptr;
  game::BombSpriteSelector* selector = nullptr;
};

TEST_F(BombSpriteSelectorTest, EveryActivationWearsOneOfTheSpritesAndAllOfThemTurnUp) {
  selector->allBombSprites = {NamedSprite("a"), NamedSprite("b"), NamedSprite("c")};
  std::set<std::string> worn;
  // With an even pick among three, the odds of missing a given sprite 100 times are (2/3)^100, so
  // a failure here is not bad luck.
  for (int i = 0; i < 100; ++i) {
    bomb->SetActive(true);
    worn.insert(SpriteName());
    bomb->SetActive(false);
  }
  EXPECT_EQ(worn, (std::set<std::string>{"a", "b", "c"}));
}

TEST_F(BombSpriteSelectorTest, ThePickHoldsWhileTheBombStaysInPlay) {
  selector->allBombSprites = {NamedSprite("a"), NamedSprite("b"), NamedSprite("c")};
  bomb->SetActive(true);
  const std::string first = SpriteName();
  Step(30);
  EXPECT_EQ(SpriteName(), first);
}

TEST_F(BombSpriteSelectorTest, AnEmptyListLeavesTheSpriteAsItIsWithADiagnostic) {
  // A sprite set beforehand shows that the empty list neither clears nor replaces it.
  renderer->sprite = NamedSprite("scene");
  bomb->SetActive(true);
  EXPECT_EQ(SpriteName(), "scene");
  // Exactly one entry, so one activation must not report the empty list twice.
  ASSERT_EQ(eng::Log::Captured().size(), 1u);
  EXPECT_EQ(eng::Log::Captured()[0].channel, eng::Log::Channel::Diagnostic);
}

}  // namespace
