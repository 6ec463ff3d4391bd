#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/LifeToken.h"

namespace eng {
class Animator;
}

namespace game {

struct LevelData;
struct NPC;
struct Waves;

// One enemy of a wave: turns its level record into a configured weapon, moves it along its heading,
// swings or spins the weapon, and shows the weapon's break pieces when it is cut down.
class NPC_AI_Levels : public eng::Component {  // NOLINT(readability-identifier-naming): the game's name
 public:
  // Number of semi-swing clips the animator offers through "SwingAnim" (1..8).
  static constexpr std::int32_t kSwingClipCount = 8;

  const LevelData* mLevelData = nullptr;
  std::int32_t NPC_currentType = 1;                  // weapon kind in use, 1..18
  std::vector<eng::Weak<eng::Entity>> NPC_allTypes;  // one weapon entity per kind, index = kind - 1
  float movementSpeed = 2.0f;
  eng::Weak<eng::Entity> mPivot;  // rotating holder of the weapon
  float flailRotationSpeed = 5.0f;
  eng::Weak<eng::Animator> mAnimator;                  // semi swing; int parameter "SwingAnim"
  std::vector<eng::Weak<eng::Entity>> allSizeObjs;     // chain-length variants of kind 1
  std::vector<eng::Weak<eng::Entity>> allHeaderHeads;  // stacked heads of kind 17
  std::vector<eng::Weak<eng::Entity>> Header_Types;    // variants of kind 18
  eng::Weak<eng::Entity> player;                       // the player's pivot; its z anchors spawn positions
  eng::Weak<eng::Entity> lookAtTarget;                 // aim point of movers heading for the player
  eng::Weak<eng::Entity> npc_child;                    // visuals, counter-rotated for diagonal movers
  std::int32_t headerball_rotSpeed = 1;                // read by Header_rotation

  std::vector<eng::Weak<eng::Entity>> type_1_BreakObjs;  // one per chain variant
  eng::Weak<eng::Entity> type_2_BreakObj;
  eng::Weak<eng::Entity> type_3_BreakObj;
  eng::Weak<eng::Entity> type_4_BreakObj;
  eng::Weak<eng::Entity> type_5_BreakObj;
  eng::Weak<eng::Entity> type_6_BreakObj;
  eng::Weak<eng::Entity> type_7_BreakObj;
  eng::Weak<eng::Entity> type_8_BreakObj;
  eng::Weak<eng::Entity> type_9_BreakObj;
  eng::Weak<eng::Entity> type_10_BreakObj;
  eng::Weak<eng::Entity> type_11_BreakObj;
  eng::Weak<eng::Entity> type_12_BreakObj;
  eng::Weak<eng::Entity> type_13_BreakObj;
  eng::Weak<eng::Entity> type_14_BreakObj;
  eng::Weak<eng::Entity> type_15_BreakObj;
  eng::Weak<eng::Entity> type_16_BreakObj;
  eng::Weak<eng::Entity> type_17_BreakObj;
  std::vector<eng::Weak<eng::Entity>> type_17_InnerBreakObjs;  // one per stacked head
  std::vector<eng::Weak<eng::Entity>> type_18_BreakObj;        // one per variant

  const eng::ClassInfo& GetClassInfo() const override;

  // Level, wave and enemy numbers are 1-based; called by the wave spawner before activation.
  void SetValues(int level, int wave, int enemy);
  // Places, orients and dresses the enemy; runs on every activation.
  void ResetNPC();
  // The "OnDestroy" message: shows the break pieces of the weapon in use.
  void OnDestroyMessage();
  void OnDisablessss();

  void ChooseEnemyType();
  void ChooseChainSize();
  void ChooseHeaderSize();
  void chooseHeaderType();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void ResetOrientations();
  void ApplyRecord(const NPC& record, const Waves& wave, int level);
  void ApplyRestPosture();
  void PlaceAtSpawn();
  void ApplyHeading();
  eng::Entity* SingleBreakObj(int kind) const;
  bool IsGamePaused() const;

  glm::vec3 mInitialPosition{0.0f};
  bool haveRandomRotationDirection = false;
  std::int32_t restRot = 1;
  std::int32_t movementType = 1;  // 1 aim at target, 2 straight, 3 diagonal
  float diagonalAngle = 0.0f;
  std::int32_t rotType = 1;  // 1 none, 2 semi swing, 3 full spin
  std::int32_t rotDirection = 1;
  std::int32_t curChainSize = 1;
  std::int32_t headerObjsSize = 1;
  std::int32_t headerball_type = 1;
  std::int32_t semiSwingType = 1;
};

}  // namespace game
