#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace eng {
class Collider;
}  // namespace eng

namespace game {

// On furniture (path, conveyor, crusher): a pickup that lands on it is taken
// out of play. Stars and red spiky objects leave through their parent, the
// boosters, bombs and black holes through their root.
class ObjsTriggerCheck : public eng::Component {
 public:
  enum class Removal { None, Parent, Root };

  // What leaves play when an entity of this tag enters.
  static Removal RemovalFor(std::string_view tag);

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
