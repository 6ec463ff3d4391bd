#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/LifeToken.h"

namespace eng {

// Entities held by a scene for reuse, all inactive at first. Spawning takes the
// first inactive entry in list order; removing an entity is deactivating it.
class Pool {
 public:
  void Add(Entity& entity);
  Entity* Spawn();
  Entity* Spawn(const glm::vec3& position, const glm::quat& rotation);
  Entity* FirstInactive() const;

  std::size_t size() const { return entries_.size(); }
  std::size_t ActiveCount() const;
  std::size_t InactiveCount() const { return LiveCount() - ActiveCount(); }
  Entity* at(std::size_t index) const { return entries_[index].Get(); }
  void DeactivateAll();

 private:
  std::size_t LiveCount() const;
  std::vector<Weak<Entity>> entries_;
};

}  // namespace eng
