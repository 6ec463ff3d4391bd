/*
 * Drives an enemy's weapon and walk from the settings its derived class fills in. ShowKind borrows
 * from the pool when there is one, then shows a single entry of NPC_allTypes and, for kind 1, a
 * single chain length. Update swings or spins that weapon and moves the enemy until the mode
 * pauses. Borrowing writes the weapon's parts into the same lists and break slots that a built-in
 * weapon would fill, so the showing code treats both alike. OnDisable empties those entries again
 * and hands the weapon back.
 */
#include "game/play/EnemyFlail.h"

#include <array>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/play/EnemyWeaponPool.h"

namespace game {
namespace {

constexpr glm::vec3 kAnimatorRest{90.0f, -90.0f, 0.0f};

void SetLocalEuler(const eng::Weak<eng::Entity>& entity, const glm::vec3& degrees) {
  if (eng::Entity* e = entity.Get()) e->transform().SetLocalEulerAngles(degrees);
}

// Rest angle of a weapon that does not rotate, by posture 1..4.
float RestAngle(int posture) {
  switch (posture) {
    case 2:
      return 0.0f;
    case 3:
      return 90.0f;
    case 4:
      return 180.0f;
    default:
      return -90.0f;
  }
}

}  // namespace

// Kinds 2 to 14 map to indices 0 to 12, so kind 5 is element 3. Kind 1 gives nullptr because its
// break objects are a list, one per chain length. The pointer refers to a field of this enemy, so
// BorrowWeapon and GiveBackWeapon can write through it.
eng::Weak<eng::Entity>* EnemyFlail::SingleBreakSlot(int kind) {
  const std::array<eng::Weak<eng::Entity>*, kSharedKindCount - 1> byKind = {
      &type_2_BreakObj,  &type_3_BreakObj,  &type_4_BreakObj, &type_5_BreakObj,  &type_6_BreakObj,
      &type_7_BreakObj,  &type_8_BreakObj,  &type_9_BreakObj, &type_10_BreakObj, &type_11_BreakObj,
      &type_12_BreakObj, &type_13_BreakObj, &type_14_BreakObj};
  if (kind < 2 || kind > kSharedKindCount) return nullptr;
  return byKind[static_cast<std::size_t>(kind - 2)];
}

void EnemyFlail::Show(const eng::Weak<eng::Entity>& entity, bool shown) {
  if (eng::Entity* e = entity.Get()) e->SetActive(shown);
}

void EnemyFlail::HideAll(const std::vector<eng::Weak<eng::Entity>>& entities) {
  for (const auto& e : entities) Show(e, false);
}

void EnemyFlail::ShowEntry(const std::vector<eng::Weak<eng::Entity>>& entities, int index, const char* listName) const {
  // The negative test comes first, since the cast would turn -1 into a huge index.
  if (index < 0 || static_cast<std::size_t>(index) >= entities.size()) {
    eng::Log::Diagnostic(GetClassInfo().Name() + ": " + listName + " has no entry " + std::to_string(index) +
                         " (it holds " + std::to_string(entities.size()) + ")");
    return;
  }
  Show(entities[static_cast<std::size_t>(index)], true);
}

void EnemyFlail::ResetOrientations() {
  if (eng::Animator* animator = mAnimator.Get()) animator->entity().transform().SetLocalEulerAngles(kAnimatorRest);
  SetLocalEuler(npc_child, glm::vec3(0.0f));
  transform().SetLocalEulerAngles(glm::vec3(0.0f));
  SetLocalEuler(mPivot, glm::vec3(0.0f));
}

void EnemyFlail::ApplyRestPosture() {
  eng::Animator* animator = mAnimator.Get();
  if (!animator) return;
  // Only a still weapon (rotType 1) uses restRot: posture 3 gives 90 degrees. Moving ones get -90,
  // the same rest as kAnimatorRest.
  const float angle = rotType == 1 ? RestAngle(restRot) : -90.0f;
  animator->entity().transform().SetLocalEulerAngles({90.0f, angle, 0.0f});
}

void EnemyFlail::ShowKind() {
  // Borrowing comes before the lists are used, because it fills the NPC_allTypes entry shown below
  // and, for kind 1, the chain lengths.
  if (weaponPool.Get()) BorrowWeapon(NPC_currentType);
  HideAll(NPC_allTypes);
  ShowEntry(NPC_allTypes, NPC_currentType - 1, "NPC_allTypes");
  SetLocalEuler(mPivot, glm::vec3(0.0f));
  if (NPC_currentType == 1) ShowChainSize();
}

void EnemyFlail::ShowChainSize() {
  HideAll(allSizeObjs);
  ShowEntry(allSizeObjs, curChainSize - 1, "allSizeObjs");
  SetLocalEuler(mPivot, glm::vec3(0.0f));
}

void EnemyFlail::FaceTarget() {
  if (const eng::Entity* target = lookAtTarget.Get()) {
    transform().LookAt(target->transform().position());
  } else {
    eng::Log::Diagnostic(GetClassInfo().Name() + ": no lookAtTarget set; the enemy keeps its heading");
  }
}

bool EnemyFlail::ShowSharedBreakObject() {
  if (NPC_currentType == 1) {
    ShowEntry(type_1_BreakObjs, curChainSize - 1, "type_1_BreakObjs");
    return true;
  }
  // A virtual call, so a derived enemy can supply slots for kinds above 14.
  eng::Weak<eng::Entity>* slot = SingleBreakSlot(NPC_currentType);
  if (!slot) return false;
  Show(*slot, true);
  return true;
}

void EnemyFlail::Update() {
  eng::Animator* animator = mAnimator.Get();
  if (IsGamePaused()) {
    // Update stops the swing by disabling the animator, and the first unpaused frame enables it
    // again.
    if (rotType == 2 && animator) animator->SetEnabled(false);
    return;
  }
  const float deltaTime = eng::Engine::Current().time().deltaTime();
  if (rotType == 2 && animator) {
    animator->SetEnabled(true);
    animator->SetInteger("SwingAnim", semiSwingType);
  }
  if (rotType == 3) {
    if (eng::Entity* pivot = mPivot.Get()) {
      // Speed 5, direction 1 and a 0.02 s frame turn the pivot by 1 degree, which is 50 degrees
      // per second.
      const float degrees = flailRotationSpeed * static_cast<float>(rotDirection) * deltaTime * 10.0f;
      pivot->transform().Rotate({0.0f, 0.0f, degrees});
    }
  }
  transform().Translate({0.0f, 0.0f, movementSpeed * deltaTime});
}

void EnemyFlail::BorrowWeapon(int kind) {
  // carriedKind_ counts only while the weapon itself still exists; if that was destroyed, a new
  // one is borrowed even for the same kind.
  if (carriedWeapon_.Get() && carriedKind_ == kind) return;
  // The old weapon goes back before the new kind is checked, so an unknown kind leaves the enemy
  // empty-handed.
  GiveBackWeapon();
  if (kind < 1 || static_cast<std::size_t>(kind) > NPC_allTypes.size()) return;  // ShowKind reports it
  EnemyWeaponPool* pool = weaponPool.Get();
  const EnemyWeapon* weapon = pool ? pool->Lend(kind) : nullptr;
  eng::Entity* root = weapon ? weapon->root.Get() : nullptr;
  if (!root) return;
  root->SetParent(mPivot.Get(), false);
  carriedWeapon_ = *root;
  carriedKind_ = kind;
  NPC_allTypes[static_cast<std::size_t>(kind - 1)] = *root;
  if (kind == 1) {
    allSizeObjs = weapon->sizeObjs;
    type_1_BreakObjs = weapon->sizeBreakObjs;
  } else if (eng::Weak<eng::Entity>* slot = SingleBreakSlot(kind)) {
    *slot = weapon->breakObj;
  }
  WearParts(*weapon);
}

// Undoes BorrowWeapon: it clears the entries that point at the weapon, so the enemy can't show or
// hide one that another enemy has since borrowed. carriedKind_ says which entries those are, so it
// is zeroed only after they are cleared.
void EnemyFlail::GiveBackWeapon() {
  eng::Entity* weapon = carriedWeapon_.Get();
  carriedWeapon_.Reset();
  if (!weapon) return;
  if (carriedKind_ >= 1 && static_cast<std::size_t>(carriedKind_) <= NPC_allTypes.size()) {
    NPC_allTypes[static_cast<std::size_t>(carriedKind_ - 1)].Reset();
  }
  if (carriedKind_ == 1) {
    allSizeObjs.clear();
    type_1_BreakObjs.clear();
  } else if (eng::Weak<eng::Entity>* slot = SingleBreakSlot(carriedKind_)) {
    slot->Reset();
  }
  DropParts();
  carriedKind_ = 0;
  if (EnemyWeaponPool* pool = weaponPool.Get()) {
    pool->GiveBack(*weapon);
  } else {
    // With the pool gone the weapon has nowhere to return to, so it is just hidden where it hangs.
    weapon->SetActive(false);
  }
}

// Leaving play (cut down, or past the reset line) frees the weapon for the next enemy that needs its kind.
void EnemyFlail::OnDisable() {
  // An enemy about to be destroyed keeps its weapon attached, and the pool's slot stays marked as
  // lent.
  if (!entity().destroyPending()) GiveBackWeapon();
}

void EnemyFlail::WearParts(const EnemyWeapon& /*weapon*/) {}
void EnemyFlail::DropParts() {}

}  // namespace game
