#pragma once

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/LifeToken.h"
#include "engine/ui/Text.h"

namespace game {

// Scene references are optional: a field the scene left empty (or whose entity is gone) is skipped.
inline void SetText(const eng::Weak<eng::Text>& field, const std::string& text) {
  if (eng::Text* t = field.Get()) t->text = text;
}

inline void SetActive(const eng::Weak<eng::Entity>& entity, bool active) {
  if (eng::Entity* e = entity.Get()) e->SetActive(active);
}

}  // namespace game
