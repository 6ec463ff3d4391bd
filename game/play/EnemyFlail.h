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

struct EnemyWeapon;
class EnemyWeaponPool;

// What an enemy does alike in every mode: it shows one weapon kind (and, for kind 1, one chain length),
// rests, swings or spins its weapon, walks along its heading while its mode is not paused, and shows the
// weapon's break pieces when it is cut down. Each mode's enemy behaviour derives from it and decides how an
// enemy gets its settings.
class EnemyFlail : public eng::Component {
 public:
  // Kinds every mode knows; the level enemies add kinds beyond these.
  static constexpr int kSharedKindCount = 14;

  std::int32_t NPC_currentType = 1;                  // NOLINT(readability-identifier-naming): weapon kind, 1 based
  std::vector<eng::Weak<eng::Entity>> NPC_allTypes;  // NOLINT(readability-identifier-naming): index = kind - 1
  // Where the weapon kinds come from when they are not built into the enemy: the enemy borrows the weapon of
  // the kind it shows, NPC_allTypes then holding that one alone, and gives it back when it leaves play.
  eng::Weak<EnemyWeaponPool> weaponPool;
  float movementSpeed = 2.0f;
  eng::Weak<eng::Entity> mPivot;  // rotating holder of the weapon
  float flailRotationSpeed = 5.0f;
  eng::Weak<eng::Animator> mAnimator;               // semi swing; int parameter "SwingAnim"
  std::vector<eng::Weak<eng::Entity>> allSizeObjs;  // chain-length variants of kind 1
  eng::Weak<eng::Entity> player;                    // the player's pivot; its z anchors spawn positions
  eng::Weak<eng::Entity> lookAtTarget;              // the point the enemy faces and walks toward
  eng::Weak<eng::Entity> npc_child;                 // NOLINT(readability-identifier-naming): the visuals

  // NOLINTBEGIN(readability-identifier-naming): the game's names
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
  // NOLINTEND(readability-identifier-naming)

  // The field holding the single break object of `kind`, or nullptr for kinds that have none or several.
  virtual eng::Weak<eng::Entity>* SingleBreakSlot(int kind);

  // The borrowed weapon the enemy carries, or nullptr.
  eng::Entity* carriedWeapon() const { return carriedWeapon_.Get(); }

 protected:
  // Swing holder, visuals, the enemy itself and the pivot back to their rest angles.
  void ResetOrientations();
  // The weapon's rest angle for a still weapon (posture 1..4), or the swing holder's rest for a moving one.
  void ApplyRestPosture();
  // Shows weapon kind NPC_currentType alone (and kind 1's chain length).
  void ShowKind();
  void ShowChainSize();
  // Faces lookAtTarget.
  void FaceTarget();
  // Shows the break object of kind 1 (by chain length) or the single one of its kind; false when it has none.
  bool ShowSharedBreakObject();

  void Update() override;
  void OnDisable() override;
  virtual bool IsGamePaused() const = 0;

  // The parts of a borrowed weapon that a mode's own kinds use, taken on and dropped with it.
  virtual void WearParts(const EnemyWeapon& weapon);
  virtual void DropParts();

  static void Show(const eng::Weak<eng::Entity>& entity, bool shown);
  static void HideAll(const std::vector<eng::Weak<eng::Entity>>& entities);
  // Shows entry `index` of a scene list; a list too short is a scene fault, reported, not a crash.
  void ShowEntry(const std::vector<eng::Weak<eng::Entity>>& entities, int index, const char* listName) const;

  // NOLINTBEGIN(readability-identifier-naming): the game's names
  glm::vec3 mInitialPosition{0.0f};
  bool haveRandomRotationDirection = false;
  std::int32_t restRot = 1;
  std::int32_t movementType = 1;  // 1 aim at target, 2 straight, 3 diagonal
  std::int32_t rotType = 1;       // 1 none, 2 semi swing, 3 full spin
  std::int32_t rotDirection = 1;
  std::int32_t curChainSize = 1;
  std::int32_t semiSwingType = 1;
  // NOLINTEND(readability-identifier-naming)

 private:
  // Carries a weapon of `kind` from the pool, giving back one of another kind first.
  void BorrowWeapon(int kind);
  void GiveBackWeapon();

  eng::Weak<eng::Entity> carriedWeapon_;
  int carriedKind_ = 0;
};

}  // namespace game
