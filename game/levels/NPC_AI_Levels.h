#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/LifeToken.h"
#include "game/play/EnemyFlail.h"

namespace game {

struct LevelData;
struct NPC;
struct Waves;

// One enemy of a wave: takes its kind, chain, header, motion and speed from its level record, walks straight,
// diagonally or toward the player, and knows the level-only kinds 15..18 (many heads, stacked and round
// headers) with their break pieces.
class NPC_AI_Levels : public EnemyFlail {  // NOLINT(readability-identifier-naming): the game's name
 public:
  // Number of semi-swing clips the animator offers through "SwingAnim" (1..8).
  static constexpr std::int32_t kSwingClipCount = 8;

  const LevelData* mLevelData = nullptr;
  std::vector<eng::Weak<eng::Entity>> allHeaderHeads;  // stacked heads of kind 17
  std::vector<eng::Weak<eng::Entity>> Header_Types;    // NOLINT(readability-identifier-naming): kind 18 variants
  std::int32_t headerball_rotSpeed = 1;                // NOLINT(readability-identifier-naming): read by Header_rotation

  // NOLINTBEGIN(readability-identifier-naming): the game's names
  eng::Weak<eng::Entity> type_15_BreakObj;
  eng::Weak<eng::Entity> type_16_BreakObj;
  eng::Weak<eng::Entity> type_17_BreakObj;
  std::vector<eng::Weak<eng::Entity>> type_17_InnerBreakObjs;  // one per stacked head
  std::vector<eng::Weak<eng::Entity>> type_18_BreakObj;        // one per variant
  // NOLINTEND(readability-identifier-naming)

  const eng::ClassInfo& GetClassInfo() const override;
  eng::Weak<eng::Entity>* SingleBreakSlot(int kind) override;

  // The weapon kind a record with a fixed kind gives; unknown kinds give the plain flail.
  static int KindOfRecord(const NPC& record);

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
  void chooseHeaderType();  // NOLINT(readability-identifier-naming): the game's name

 protected:
  void OnEnable() override;
  bool IsGamePaused() const override;
  void WearParts(const EnemyWeapon& weapon) override;
  void DropParts() override;

 private:
  void ApplyRecord(const NPC& record, const Waves& wave, int level);
  void PlaceAtSpawn();
  void ApplyHeading();

  float diagonalAngle = 0.0f;
  std::int32_t headerObjsSize = 1;
  std::int32_t headerball_type = 1;  // NOLINT(readability-identifier-naming): the game's name
};

}  // namespace game
