#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/levels/LevelData.h"
#include "game/levels/NPC_AI_Levels.h"
#include "game/levels/NPC_SpriteSelector.h"
#include "game/menu/Manager_Menu.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/GlmExpect.h"

namespace testing_support {

// A small hand-built enemy (no art, no volumes): the entities NPC_AI_Levels shows, hides, turns and moves, with
// one empty entity per weapon kind, variant and break object. A level table of 12 levels, one enemy per wave,
// every wave with fixed weapon kinds unless a test says otherwise.
class EnemyTest : public EngineTest {
 protected:
  static constexpr int kLevels = 12;
  static constexpr float kDt = 1.0f / 60.0f;

  void SetUp() override {
    EngineTest::SetUp();
    levels.levelNumber.resize(kLevels);
    for (game::LevelProperties& level : levels.levelNumber) {
      level.numberOfWaves.resize(4);
      for (game::Waves& wave : level.numberOfWaves) {
        wave.containsRandomEnemyType = false;
        wave.numberOfEnemies.resize(1);
      }
    }
    player = &scene().CreateEntity("player");
    target = &scene().CreateEntity("lookAtTarget");
    BuildEnemy();
  }

  // Record `enemy` of `wave` of `level` (all 1-based).
  game::NPC& Record(int level = 1, int wave = 1, int enemy = 1) {
    return levels.levelNumber[level - 1].numberOfWaves[wave - 1].numberOfEnemies[enemy - 1];
  }
  game::Waves& Wave(int level = 1, int wave = 1) { return levels.levelNumber[level - 1].numberOfWaves[wave - 1]; }

  // Configures the enemy from a record and activates it, as the wave spawner does.
  void Spawn(int level = 1, int wave = 1, int enemy = 1) {
    root->SetActive(false);
    ai->SetValues(level, wave, enemy);
    root->SetActive(true);
  }

  // A level manager that never wakes, published so enemies read its pause flag.
  game::GamePlayManager_Levels& PublishIdleLevelManager() {
    eng::Entity& holder = scene().CreateEntity("levelManager");
    holder.SetActive(false);
    auto& manager = holder.AddComponent<game::GamePlayManager_Levels>();
    game::GamePlayManager_Levels::_Instance.set(&manager);
    return manager;
  }

  eng::Entity& Kind(int kind) const { return *ai->NPC_allTypes[kind - 1].Get(); }
  // Kinds whose weapon entity is shown.
  std::vector<int> ShownKinds() const { return ShownOf(ai->NPC_allTypes); }
  static std::vector<int> ShownOf(const std::vector<eng::Weak<eng::Entity>>& list) {
    std::vector<int> shown;
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i].Get()->activeSelf()) shown.push_back(static_cast<int>(i) + 1);
    }
    return shown;
  }
  int SwingAnim() const { return animator->GetInteger("SwingAnim"); }
  // The pivot's turn about its own z, in -180..180.
  float PivotAngle() const {
    const float z = pivot->transform().localEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
  }

  game::LevelData levels;
  eng::Entity* player = nullptr;
  eng::Entity* target = nullptr;
  eng::Entity* root = nullptr;
  eng::Entity* child = nullptr;
  eng::Entity* pivot = nullptr;
  eng::Animator* animator = nullptr;
  game::NPC_AI_Levels* ai = nullptr;

  eng::Weak<eng::Entity>& SingleBreak(int kind) const {
    eng::Weak<eng::Entity>* const slots[] = {
        &ai->type_2_BreakObj,  &ai->type_3_BreakObj,  &ai->type_4_BreakObj,  &ai->type_5_BreakObj,
        &ai->type_6_BreakObj,  &ai->type_7_BreakObj,  &ai->type_8_BreakObj,  &ai->type_9_BreakObj,
        &ai->type_10_BreakObj, &ai->type_11_BreakObj, &ai->type_12_BreakObj, &ai->type_13_BreakObj,
        &ai->type_14_BreakObj, &ai->type_15_BreakObj, &ai->type_16_BreakObj, &ai->type_17_BreakObj};
    return *slots[kind - 2];
  }

 private:
  eng::Entity& Hidden(const std::string& name, eng::Entity& parent) {
    eng::Entity& e = scene().CreateEntity(name, &parent);
    e.SetActive(false);
    return e;
  }

  void BuildEnemy() {
    root = &scene().CreateEntity("NPC");
    root->SetActive(false);
    ai = &root->AddComponent<game::NPC_AI_Levels>();
    ai->mLevelData = &levels;
    ai->player = player;
    ai->lookAtTarget = target;
    child = &scene().CreateEntity("npc_child", root);
    eng::Entity& swing = scene().CreateEntity("swing", child);
    eng::AnimatorController controller;
    controller.AddState("Idle", eng::AnimationClip("Idle"), 1.0f, true).AddInt("SwingAnim", 0);
    animator = &swing.AddComponent<eng::Animator>(controller);
    pivot = &scene().CreateEntity("mPivot", &swing);
    ai->npc_child = child;
    ai->mAnimator = animator;
    ai->mPivot = pivot;

    for (int kind = 1; kind <= game::kWeaponKindCount; ++kind) {
      eng::Entity& weapon = Hidden("kind" + std::to_string(kind), *pivot);
      ai->NPC_allTypes.emplace_back(weapon);
      if (kind >= 2 && kind <= 17) SingleBreak(kind) = Hidden("break", weapon);
    }
    for (int v = 1; v <= 4; ++v) {
      ai->allSizeObjs.emplace_back(Hidden("size" + std::to_string(v), Kind(1)));
      ai->type_1_BreakObjs.emplace_back(Hidden("break", Kind(1)));
      ai->allHeaderHeads.emplace_back(Hidden("head" + std::to_string(v), Kind(17)));
      ai->type_17_InnerBreakObjs.emplace_back(Hidden("innerBreak", Kind(17)));
    }
    for (int v = 1; v <= 3; ++v) {
      ai->Header_Types.emplace_back(Hidden("type" + std::to_string(v), Kind(18)));
      ai->type_18_BreakObj.emplace_back(Hidden("break", Kind(18)));
    }
  }
};

// Sprite selectors on hand-made weapons: twelve stand-in ball sprites and four chain sprites, told apart by
// identity.
class SpriteSelectorTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    for (int i = 0; i < 12; ++i) balls.push_back(StandIn("ball" + std::to_string(i)));
    for (int i = 0; i < 4; ++i) chains.push_back(StandIn("chain" + std::to_string(i)));
    game::Manager_Menu::_IsLevelModeSelected = true;
    game::Manager_Menu::_levelSelectedToPlay = 1;
  }

  static eng::SpriteRef StandIn(const std::string& name) {
    auto sprite = std::make_shared<eng::Sprite>();
    sprite->name = name;
    return sprite;
  }
  eng::Entity& Hidden(const std::string& name) {
    eng::Entity& e = scene().CreateEntity(name);
    e.SetActive(false);
    return e;
  }
  // A renderer on a new child of `weapon`.
  eng::SpriteRenderer& Renderer(eng::Entity& weapon) {
    return scene().CreateEntity("part", &weapon).AddComponent<eng::SpriteRenderer>();
  }
  static void Show(eng::Entity& weapon) {
    weapon.SetActive(false);
    weapon.SetActive(true);
  }
  int BallIndex(const eng::SpriteRenderer& renderer) const {
    for (std::size_t i = 0; i < balls.size(); ++i) {
      if (balls[i] == renderer.sprite) return static_cast<int>(i);
    }
    return -1;
  }
  // The ball indices `renderer` shows over `draws` showings of `weapon`.
  std::set<int> BallIndicesDrawn(eng::Entity& weapon, const eng::SpriteRenderer& renderer, int draws = 200) {
    std::set<int> drawn;
    for (int i = 0; i < draws; ++i) {
      Show(weapon);
      drawn.insert(BallIndex(renderer));
    }
    return drawn;
  }
  static std::set<int> IndexSet(const game::BallSpriteRange& range) {
    std::set<int> all;
    for (int i = range.first; i < range.end; ++i) all.insert(i);
    return all;
  }

  // A selector of several heads (given by its ball and break renderer fields): every head shows one ball of
  // the level's range, and the break heads copy it only when asked.
  template <class Selector, std::size_t N>
  void ExpectHeadsShareOneBallOfTheLevel(const std::array<eng::Weak<eng::SpriteRenderer> Selector::*, N>& heads,
                                         const std::array<eng::Weak<eng::SpriteRenderer> Selector::*, N>& breaks) {
    game::Manager_Menu::_levelSelectedToPlay = 7;
    for (const bool setBreak : {true, false}) {
      eng::Entity& weapon = Hidden("weapon");
      auto& selector = weapon.AddComponent<Selector>();
      selector.allNPCSprites = balls;
      selector.setBreakObjectsSprite = setBreak;
      for (std::size_t i = 0; i < N; ++i) {
        selector.*heads[i] = &Renderer(weapon);
        selector.*breaks[i] = &Renderer(weapon);
      }
      std::set<int> drawn;
      for (int draw = 0; draw < 100; ++draw) {
        Show(weapon);
        const int ball = BallIndex(*(selector.*heads[0]).Get());
        drawn.insert(ball);
        for (std::size_t i = 0; i < N; ++i) {
          ASSERT_EQ(BallIndex(*(selector.*heads[i]).Get()), ball) << "head " << i + 1;
          ASSERT_EQ(BallIndex(*(selector.*breaks[i]).Get()), setBreak ? ball : -1) << "break head " << i + 1;
        }
      }
      EXPECT_EQ(drawn, (std::set<int>{2, 3}));  // level 7's pair
    }
  }

  std::vector<eng::SpriteRef> balls;
  std::vector<eng::SpriteRef> chains;
};

}  // namespace testing_support
