#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"

namespace game {

// Preview helper: shows one of `allParticles` at a time.
class I_TempParticleCheck : public eng::Component {
 public:
  std::vector<eng::Weak<eng::Entity>> allParticles;

  void showNext();

  std::int32_t shown() const { return currentParticle; }

  const eng::ClassInfo& GetClassInfo() const override;

 private:
  std::int32_t currentParticle = 0;
};

}  // namespace game
