/*
 * Shows a milestone text on an effect entity that Awake hides and ShowAchievementMessage switches
 * on. The text is filled in first, so the effect does not appear with the previous message;
 * without a text field the effect still shows.
 */
#include "game/foundation/AchievementMessage.h"

namespace game {

eng::Instance<AchievementMessage> AchievementMessage::_Instance{"AchievementMessage._Instance"};

const eng::ClassInfo& AchievementMessage::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<AchievementMessage>("AchievementMessage", {});
  return info;
}

void AchievementMessage::Awake() {
  _Instance.Claim(*this);
  if (eng::Entity* effect = achEffect.Get()) effect->SetActive(false);
}

void AchievementMessage::ShowAchievementMessage(const std::string& message, int fontSize) {
  if (eng::Text* field = messageTextField.Get()) {
    field->text = message;
    field->fontSize = static_cast<float>(fontSize);
  }
  if (eng::Entity* effect = achEffect.Get()) effect->SetActive(true);
}

}  // namespace game
