#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/LifeToken.h"

namespace game {

// One built weapon kind and the parts of it that its carrier shows and hides.
struct EnemyWeapon {
  int kind = 0;
  eng::Weak<eng::Entity> root;
  std::vector<eng::Weak<eng::Entity>> sizeObjs;       // kind 1: the chain lengths
  std::vector<eng::Weak<eng::Entity>> sizeBreakObjs;  // kind 1: one per chain length
  eng::Weak<eng::Entity> breakObj;                    // the single break object of the other one-piece kinds
  eng::Weak<eng::Entity> headerBaseBreakObj;          // kind 17: the links before the first head
  std::vector<eng::Weak<eng::Entity>> headerHeads;    // kind 17: the stacked heads
  std::vector<eng::Weak<eng::Entity>> headerHeadBreakObjs;
  std::vector<eng::Weak<eng::Entity>> headerTypes;  // kind 18: the rotor variants
  std::vector<eng::Weak<eng::Entity>> headerTypeBreakObjs;
};

// The weapons a scene's enemies carry, built apart from them: an enemy borrows one of the kind it is given
// when it comes into play and gives it back when it leaves. Weapons not lent wait, hidden, under this
// component's entity, which stays inactive.
class EnemyWeaponPool : public eng::Component {
 public:
  // Builds one inactive weapon of a kind under the given holder.
  using Builder = std::function<EnemyWeapon(eng::Entity& holder, int kind)>;

  const eng::ClassInfo& GetClassInfo() const override;

  void SetBuilder(Builder builder, int kindCount);
  // Builds weapons of `kind` until the pool holds `count` of it.
  void Reserve(int kind, int count);
  // A weapon of `kind` nobody carries, built when every one is lent; nullptr for a kind the pool does not know.
  // The weapon stays where it is, inactive, until the borrower puts it in place.
  const EnemyWeapon* Lend(int kind);
  // Takes a lent weapon back, hidden, under the pool's entity.
  void GiveBack(eng::Entity& weapon);

  int kindCount() const { return static_cast<int>(kinds_.size()); }
  // Weapons of `kind` built so far, lent or not.
  int Count(int kind) const;
  int LentCount(int kind) const;
  int TotalCount() const;

 private:
  struct Slot {
    EnemyWeapon weapon;
    bool lent = false;
  };

  std::deque<Slot>* SlotsOf(int kind);
  const std::deque<Slot>* SlotsOf(int kind) const;

  Builder builder_;
  std::vector<std::deque<Slot>> kinds_;  // index kind - 1; a deque keeps lent weapons in place as it grows
};

}  // namespace game
