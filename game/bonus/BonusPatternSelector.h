#pragma once

#include <vector>

#include "engine/app/StateReporter.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/LifeToken.h"

namespace game {

// Shows one of the flight's diamond patterns, drawn when the scene starts.
class BonusPatternSelector : public eng::Component, public eng::StateReporter {
 public:
  std::vector<eng::Weak<eng::Entity>> allPatterns;

  const eng::ClassInfo& GetClassInfo() const override;
  void ReportState(nlohmann::json& dump) const override;

  // The pattern shown (0-based), or -1 before the draw.
  int Shown() const { return shown; }

 protected:
  void Start() override;

 private:
  int shown = -1;
};

}  // namespace game
