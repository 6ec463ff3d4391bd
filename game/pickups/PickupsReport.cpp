#include "game/pickups/PickupsReport.h"

#include "engine/core/Entity.h"
#include "game/pickups/TimeBomb.h"

namespace game {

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
    byTag[pickup->tag()].push_back(std::move(entry));
  }
  dump["pickups"] = std::move(byTag);
}

}  // namespace game
