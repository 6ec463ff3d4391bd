/*
 * Polls the registered messages and one hint text each frame and keeps only the latest arrival
 * visible. LateUpdate compares each message's shown state with the one stored a frame earlier;
 * going from hidden to shown is an arrival, which hides the other messages and the hint. A new
 * hint hides the messages instead, then fades through its alpha.
 */
#include "game/play/MessagePlace.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"

namespace game {
namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

double Now() { return eng::Engine::Current().time().time(); }

}  // namespace

const eng::ClassInfo& MessagePlace::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<MessagePlace>("MessagePlace", {});
  return info;
}

void MessagePlace::AddMessage(Message message) {
  // Both vectors grow together, because LateUpdate uses one index for a message and its previous
  // state.
  messages_.push_back(std::move(message));
  wasShown_.push_back(false);
}

void MessagePlace::AddShownEntity(eng::Entity& entity) {
  // The callbacks hold a weak reference, so once the entity is gone it reads as not shown and
  // hiding it does nothing.
  const eng::Weak<eng::Entity> weak(entity);
  AddMessage({entity.name(),
              [weak] {
                const eng::Entity* live = weak.Get();
                return live && live->activeInHierarchy();
              },
              [weak] {
                if (eng::Entity* live = weak.Get()) live->SetActive(false);
              }});
}

void MessagePlace::SetHint(eng::Text& text) {
  hint_ = text;
  hintColor_ = text.color;
  lastHint_ = text.text;
  hintHidden_ = text.text.empty();
}

bool MessagePlace::HintShown() const {
  const eng::Text* hint = hint_.Get();
  return hint && !hint->text.empty() && !hintHidden_ && hint->entity().activeInHierarchy();
}

std::vector<std::string> MessagePlace::ShownNow() const {
  std::vector<std::string> shown;
  for (const Message& message : messages_) {
    if (message.isShown()) shown.push_back(message.name);
  }
  if (HintShown() && hint_.Get()->color.a > 0.0f) shown.emplace_back("hint");
  return shown;
}

void MessagePlace::LateUpdate() {
  // The newest message wins: of those that came this frame, the last one added.
  std::size_t newest = kNone;
  for (std::size_t i = 0; i < messages_.size(); ++i) {
    const bool shown = messages_[i].isShown();
    if (shown && !wasShown_[i]) newest = i;
    wasShown_[i] = shown;
  }
  eng::Text* hint = hint_.Get();
  // Writing the same text again does not restart the hint; the text must differ from the last
  // frame's.
  const bool newHint = hint && hint->text != lastHint_ && !hint->text.empty();
  if (hint) lastHint_ = hint->text;
  if (newHint && newest == kNone) {
    hintHidden_ = false;
    hintShownAt_ = Now();
    hint->color = hintColor_;
    HideMessagesBut(kNone);
  } else if (newest != kNone) {
    // A message beats a hint arriving in the same frame. That hint's text is already in lastHint_,
    // so it stays hidden until the text changes again.
    HideMessagesBut(newest);
    HideHint();
  }
  FadeHint();
}

void MessagePlace::HideMessagesBut(std::size_t keep) {
  for (std::size_t i = 0; i < messages_.size(); ++i) {
    if (i == keep || !messages_[i].isShown()) continue;
    messages_[i].hide();
    wasShown_[i] = false;
  }
}

void MessagePlace::HideHint() {
  hintHidden_ = true;
  if (eng::Text* hint = hint_.Get()) hint->color.a = 0.0f;
}

void MessagePlace::FadeHint() {
  eng::Text* hint = hint_.Get();
  if (!hint || hintHidden_) return;
  const double shownFor = Now() - hintShownAt_;
  // At 4.25 s the fade is 0.5, which leaves half the original alpha; before 4 s the clamp keeps it
  // full.
  const double fade = (shownFor - kHintSeconds) / kHintFadeSeconds;
  const float left = static_cast<float>(1.0 - std::clamp(fade, 0.0, 1.0));
  hint->color.a = hintColor_.a * left;
  if (left <= 0.0f) hintHidden_ = true;
}

}  // namespace game
