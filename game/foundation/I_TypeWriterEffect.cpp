/*
 * Awake cuts the text into characters and empties the widget; Start types the first one, and
 * TypeText then re-invokes itself until the last is reached. The typed text grows in
 * contentHolderString and is copied to the widget at each step.
 */
#include "game/foundation/I_TypeWriterEffect.h"

#include <string_view>

#include "engine/ui/Utf8.h"

namespace game {

const eng::ClassInfo& I_TypeWriterEffect::GetClassInfo() const {
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<I_TypeWriterEffect>("I_TypeWriterEffect", {{"TypeText", &I_TypeWriterEffect::TypeText}});
  return info;
}

void I_TypeWriterEffect::Awake() {
  mContentList.clear();
  const std::string_view content = textContent;
  // Splitting at UTF-8 boundaries keeps a multi-byte character from being shown half typed.
  for (std::size_t at = 0; at < content.size();) {
    const std::size_t next = eng::Utf8::NextBoundary(content, at);
    mContentList.emplace_back(content.substr(at, next - at));
    at = next;
  }
  contentHolderString.clear();
  if (eng::Text* field = mTextField.Get()) field->text.clear();
}

void I_TypeWriterEffect::Start() { TypeText(); }

void I_TypeWriterEffect::TypeText() {
  const auto count = static_cast<std::int32_t>(mContentList.size());
  // Nothing to type (an empty text) or all of it typed already.
  if (currentIndexToType < 0 || currentIndexToType >= count) return;
  contentHolderString += mContentList[currentIndexToType];
  if (eng::Text* field = mTextField.Get()) field->text = contentHolderString;
  // For 16 characters at speed 1, the first appears at Start and the last 15 seconds later.
  if (currentIndexToType < count - 1) {
    ++currentIndexToType;
    Invoke("TypeText", 1.0f / typingSpeed);
  }
}

}  // namespace game
