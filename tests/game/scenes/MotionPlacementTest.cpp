// Motion behaviours placed in the menu and the boss scene, in the built scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Transform.h"
#include "game/boss/Game_Manager_BossLevel.h"
#include "game/foundation/CameraZoomManager.h"
#include "game/foundation/I_RightLeft.h"
#include "game/play/SceneRoutes.h"
#include "tests/game/scenes/MenuSceneFixture.h"

namespace {

using testing_support::MenuSceneTest;

// Counts over the whole engine rather than one scene, so a copy carried across a scene change is
// included.
int CountNamed(eng::Engine& engine, const char* name) {
  int count = 0;
  engine.ForEachEntity([&](eng::Entity& e) { count += e.name() == name ? 1 : 0; });
  return count;
}

TEST_F(MenuSceneTest, TheCameraZoomKeeperIsMadeOnceAndOutlivesTheMenu) {
  OpenMenu();
  ASSERT_EQ(CountNamed(*engine, "cameraZoomManager"), 1);
  // Held to compare identity later: a keeper rebuilt by a scene change would sit behind instance
  // as a different object.
  game::CameraZoomManager* keeper = game::CameraZoomManager::instance.get();
  ASSERT_NE(keeper, nullptr);
  EXPECT_NE(keeper->mCam.Get(), nullptr) << "it knows the menu's camera";

  game::Manager_Menu::_levelSelectedToPlay = 3;
  engine->scenes().LoadScene(game::scene_routes::kLevel);
  Step(2);
  EXPECT_EQ(game::CameraZoomManager::instance.get(), keeper) << "kept across the scene change";
  OpenMenu();
  // OpenMenu has already stepped one frame; by the end of this one the copy built with the menu
  // must be gone and the first keeper still in charge.
  Step();
  EXPECT_EQ(CountNamed(*engine, "cameraZoomManager"), 1) << "the menu's second copy went at once";
  EXPECT_EQ(game::CameraZoomManager::instance.get(), keeper);
}

TEST_F(MenuSceneTest, TheBossSwaysFromSideToSideAndHoldsWhileTheBossGameIsPaused) {
  game::Manager_Menu::_levelSelectedToPlay = 11;
  engine->scenes().LoadScene(game::scene_routes::kBoss);
  Step();
  std::vector<game::I_RightLeft*> sways;
  engine->ForEachEntity([&](eng::Entity& e) {
    if (auto* sway = e.GetComponent<game::I_RightLeft>()) sways.push_back(sway);
  });
  ASSERT_FALSE(sways.empty()) << "every boss body sways";
  game::I_RightLeft& sway = *sways.front();
  eng::Entity& body = sway.entity();
  // Both the parent and the body are switched on, because an entity under an inactive parent does
  // not run.
  if (eng::Entity* boss = body.parent()) boss->SetActive(true);
  body.SetActive(true);

  // Both extremes start at the centre, so each reaches its bound only if the body really swings to
  // that side. Six seconds have to cover both turning points, and the tolerance allows for a frame
  // landing just beside one.
  float lowest = 0.0f;
  float highest = 0.0f;
  for (int i = 0; i < 6 * 60; ++i) {
    Step();
    lowest = std::min(lowest, body.transform().localPosition().x);
    highest = std::max(highest, body.transform().localPosition().x);
  }
  EXPECT_NEAR(lowest, -sway.moveValue, 0.01f);
  EXPECT_NEAR(highest, sway.moveValue, 0.01f);

  game::Game_Manager_BossLevel::_Instance.get()->isPaused = true;
  // Read straight after the flag is set, with no frame between, so any movement in the next 30
  // frames shows up.
  const float held = body.transform().localPosition().x;
  Step(30);
  EXPECT_FLOAT_EQ(body.transform().localPosition().x, held);
}

}  // namespace
