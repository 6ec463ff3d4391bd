/*
 * Keeps non-owning pointers to the live static slots, to reset them together or gather the dumped
 * ones into one JSON object keyed by name.
 */
#include "engine/core/Statics.h"

#include <algorithm>

namespace eng {

StaticRegistry& StaticRegistry::Get() {
  // Built on first use, so slots in any file can register during static initialization, whatever
  // the order.
  static StaticRegistry registry;
  return registry;
}

void StaticRegistry::Add(StaticSlot& slot) { slots_.push_back(&slot); }

void StaticRegistry::Remove(StaticSlot& slot) {
  slots_.erase(std::remove(slots_.begin(), slots_.end(), &slot), slots_.end());
}

void StaticRegistry::ResetAll() {
  for (StaticSlot* slot : slots_) slot->Reset();
}

nlohmann::json StaticRegistry::ToJson() const {
  nlohmann::json out = nlohmann::json::object();
  for (const StaticSlot* slot : slots_) {
    if (slot->Dumped()) out[slot->name()] = slot->ToJson();
  }
  return out;
}

}  // namespace eng
