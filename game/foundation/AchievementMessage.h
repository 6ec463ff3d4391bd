#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Statics.h"
#include "engine/ui/Text.h"

namespace game {

// The milestone notice of the game managers: a text shown on an effect entity.
class AchievementMessage : public eng::Component {
 public:
  static eng::Instance<AchievementMessage> _Instance;

  eng::Weak<eng::Entity> achEffect;
  eng::Weak<eng::Text> messageTextField;

  void ShowAchievementMessage(const std::string& message, int fontSize);

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void Awake() override;
};

}  // namespace game
