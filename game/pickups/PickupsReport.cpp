/*
 * Adds a "pickups" object to the state dump, keyed by tag, with an array of entries under each
 * key. A tracked entity contributes only while its handle still resolves and it is active in the
 * hierarchy; the key comes from a search of the entity and its shown children. An entry holds name
 * and world position, plus the count of a time bomb.
 */
#include "game/pickups/PickupsReport.h"

#include <string>

#include "engine/core/Entity.h"
#include "game/pickups/TimeBomb.h"

namespace game {
namespace {

constexpr const char* kNoTag = "Untagged";

// A pickup's root often only holds its variants; the shown, tagged part says what it is.
const std::string& PickupTag(const eng::Entity& pickup) {
  if (!pickup.CompareTag(kNoTag)) return pickup.tag();
  // The search goes depth first and stops at the first tagged part, so child order decides between
  // several shown ones.
  for (const eng::Entity* child : pickup.children()) {
    if (!child->activeSelf()) continue;
    const std::string& tag = PickupTag(*child);
    if (tag != kNoTag) return tag;
  }
  return pickup.tag();
}

}  // namespace

const eng::ClassInfo& PickupsReport::GetClassInfo() const {
  static const eng::ClassInfo info("PickupsReport");
  return info;
}

void PickupsReport::ReportState(nlohmann::json& dump) const {
  nlohmann::json byTag = nlohmann::json::object();
  for (const eng::Weak<eng::Entity>& handle : tracked) {
    const eng::Entity* pickup = handle.Get();
    if (!pickup || !pickup->activeInHierarchy()) continue;
    const glm::vec3 p = pickup->transform().position();
    nlohmann::json entry = {{"name", pickup->name()}, {"position", {p.x, p.y, p.z}}};
    if (const TimeBomb* bomb = pickup->GetComponent<TimeBomb>()) {
      entry["counter"] = bomb->counter;
      entry["isCounting"] = bomb->isCounting;
    }
    // A key not yet present starts as a null value that push_back turns into an array, so tags
    // without an active pickup do not appear.
    byTag[PickupTag(*pickup)].push_back(std::move(entry));
  }
  dump["pickups"] = std::move(byTag);
}

}  // namespace game
