/*
 * Copies a stored integer into a text field whenever ShowValue is called, which the component's
 * own lifecycle hooks do according to their flags.
 */
#include "game/menu/DisplayTotalIntPrefsValue.h"

#include "engine/platform/PreferenceStore.h"
#include "game/foundation/Prefs.h"

namespace game {

const eng::ClassInfo& DisplayTotalIntPrefsValue::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<DisplayTotalIntPrefsValue>(
      "DisplayTotalIntPrefsValue", {{"ShowValue", &DisplayTotalIntPrefsValue::ShowValue}});
  return info;
}

void DisplayTotalIntPrefsValue::ShowValue() {
  eng::Text* text = mTextField.Get();
  if (!text) return;
  // A key with nothing stored shows as 0.
  text->text = std::to_string(Prefs::Store().GetInt(preferenceString, 0));
}

}  // namespace game
