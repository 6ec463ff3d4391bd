/*
 * Calls CountRewardKill directly and checks what a counted kill changes: the running total, the
 * counter toward the reward, the player's speech bubble and the star. The counter is set to 2
 * beforehand, so one call brings it to the reward and back to 0.
 */
#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/play/KillReward.h"
#include "game/levels/UserControl_Levels.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/GlmExpect.h"

namespace {

using testing_support::VecNear;

class KillRewardTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::Entity& holder = scene().CreateEntity("manager");
    holder.SetActive(false);
    manager = &holder.AddComponent<game::GamePlayManager_Levels>();
    player = &scene().CreateEntity("player").AddComponent<game::UserControl_Levels>();
    bubble = &scene().CreateEntity("speechBubble");
    bubble->SetActive(false);
    player->speechBubble = bubble;
    star = &scene().CreateEntity("star_3Kills");
    star->SetActive(false);
    enemy = &scene().CreateEntity("enemy");
    enemy->transform().SetPosition({-2.0f, 0.0f, 7.0f});
  }

  game::GamePlayManager_Levels* manager = nullptr;
  game::UserControl_Levels* player = nullptr;
  eng::Entity* bubble = nullptr;
  eng::Entity* star = nullptr;
  eng::Entity* enemy = nullptr;
};

TEST_F(KillRewardTest, TheCountGoesOnFromWhereAnyKillLeftIt) {
  manager->rewardKillCounter = 2;
  game::GamePlayManager_Levels::totalKills.ref() = 40;
  game::CountRewardKill(*enemy, *manager, player, star);
  EXPECT_EQ(game::GamePlayManager_Levels::totalKills.get(), 41);
  EXPECT_EQ(manager->rewardKillCounter, 0);
  EXPECT_TRUE(bubble->activeSelf());
  EXPECT_TRUE(star->activeSelf());
  // The star is placed at the enemy's position and 1.5 further along z: 7 + 1.5 = 8.5.
  EXPECT_TRUE(VecNear(star->transform().position(), glm::vec3(-2.0f, 0.0f, 8.5f)));
}

TEST_F(KillRewardTest, TheRewardWorksWithoutAPlayerOrAStar) {
  manager->rewardKillCounter = 2;
  game::CountRewardKill(*enemy, *manager, nullptr, nullptr);
  EXPECT_EQ(manager->rewardKillCounter, 0);
  // totalKills is static, so a total of 1 also needs the count to start from 0 here and not from
  // the 40 another test sets.
  EXPECT_EQ(game::GamePlayManager_Levels::totalKills.get(), 1);
  EXPECT_FALSE(bubble->activeSelf());
}

}  // namespace
