/*
 * Lends built weapons by kind and builds more when none is free. Each weapon sits in a slot whose
 * lent flag Lend sets and GiveBack clears; slots are never removed on return. SetBuilder has to
 * run first, since until then there are no kinds and every Lend returns nullptr.
 */
#include "game/play/EnemyWeaponPool.h"

#include <algorithm>

namespace game {

const eng::ClassInfo& EnemyWeaponPool::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<EnemyWeaponPool>("EnemyWeaponPool", {});
  return info;
}

void EnemyWeaponPool::SetBuilder(Builder builder, int kindCount) {
  builder_ = std::move(builder);
  // A negative count becomes 0, and a smaller count than before drops the slots of the kinds cut
  // off.
  kinds_.resize(static_cast<std::size_t>(std::max(kindCount, 0)));
}

std::deque<EnemyWeaponPool::Slot>* EnemyWeaponPool::SlotsOf(int kind) {
  if (kind < 1 || kind > kindCount()) return nullptr;
  return &kinds_[static_cast<std::size_t>(kind - 1)];
}

const std::deque<EnemyWeaponPool::Slot>* EnemyWeaponPool::SlotsOf(int kind) const {
  if (kind < 1 || kind > kindCount()) return nullptr;
  return &kinds_[static_cast<std::size_t>(kind - 1)];
}

// Lent weapons count too: with two built and one of them lent, Reserve(kind, 3) builds one more.
void EnemyWeaponPool::Reserve(int kind, int count) {
  std::deque<Slot>* slots = SlotsOf(kind);
  if (!slots || !builder_) return;
  while (static_cast<int>(slots->size()) < count) slots->push_back({builder_(entity(), kind), false});
}

const EnemyWeapon* EnemyWeaponPool::Lend(int kind) {
  std::deque<Slot>* slots = SlotsOf(kind);
  if (!slots) return nullptr;
  for (Slot& slot : *slots) {
    // A slot whose weapon entity was destroyed is passed over, not reused.
    if (!slot.lent && slot.weapon.root.Get()) {
      slot.lent = true;
      return &slot.weapon;
    }
  }
  if (!builder_) return nullptr;
  slots->push_back({builder_(entity(), kind), true});
  return &slots->back().weapon;
}

void EnemyWeaponPool::GiveBack(eng::Entity& weapon) {
  for (std::deque<Slot>& slots : kinds_) {
    for (Slot& slot : slots) {
      // The slot is found by the root entity's identity; an entity the pool did not build is left
      // untouched.
      if (slot.weapon.root.Get() != &weapon) continue;
      weapon.SetActive(false);
      weapon.SetParent(&entity(), false);
      slot.lent = false;
      return;
    }
  }
}

int EnemyWeaponPool::Count(int kind) const {
  const std::deque<Slot>* slots = SlotsOf(kind);
  return slots ? static_cast<int>(slots->size()) : 0;
}

int EnemyWeaponPool::LentCount(int kind) const {
  const std::deque<Slot>* slots = SlotsOf(kind);
  if (!slots) return 0;
  int lent = 0;
  for (const Slot& slot : *slots) lent += slot.lent ? 1 : 0;
  return lent;
}

int EnemyWeaponPool::TotalCount() const {
  int total = 0;
  for (const std::deque<Slot>& slots : kinds_) total += static_cast<int>(slots.size());
  return total;
}

}  // namespace game
