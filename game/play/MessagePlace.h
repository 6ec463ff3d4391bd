#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"
#include "engine/render/Color.h"
#include "engine/ui/Text.h"

namespace game {

// The one place of the play screen where messages show: stage banners, warnings, milestones and hints share it,
// and only one is seen at a time. The newest message replaces the one showing; a hint fades out after a few
// seconds. The rules still decide what each message says and when it comes; this only keeps them apart.
class MessagePlace : public eng::Component {
 public:
  static constexpr float kHintSeconds = 4.0f;
  static constexpr float kHintFadeSeconds = 0.5f;

  struct Message {
    std::string name;
    std::function<bool()> isShown;
    std::function<void()> hide;
  };

  // A message that comes and goes by its own rules; `hide` takes it away early when a newer one comes.
  void AddMessage(Message message);
  // A message that shows while its entity is active.
  void AddShownEntity(eng::Entity& entity);
  // The hint line: a hint is shown when its text changes to a non-empty one.
  void SetHint(eng::Text& text);

  // The names of the messages seen now (the hint as "hint"); at most one.
  std::vector<std::string> ShownNow() const;

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void LateUpdate() override;

 private:
  bool HintShown() const;
  void HideMessagesBut(std::size_t keep);
  void HideHint();
  void FadeHint();

  std::vector<Message> messages_;
  std::vector<bool> wasShown_;
  eng::Weak<eng::Text> hint_;
  eng::Color hintColor_;
  std::string lastHint_;
  double hintShownAt_ = 0.0;
  bool hintHidden_ = true;
};

}  // namespace game
