#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"
#include "engine/ui/Text.h"

namespace game {

// Prints a stored integer (the diamond total unless told otherwise) into a text, at the moments chosen.
class DisplayTotalIntPrefsValue : public eng::Component {  // NOLINT(readability-identifier-naming)
 public:
  std::string preferenceString = "Total_Diamonds";
  eng::Weak<eng::Text> mTextField;
  bool setInAwake = false;
  bool setInStart = false;
  bool setInUpdate = false;
  bool setInOnEnable = false;

  const eng::ClassInfo& GetClassInfo() const override;
  void ShowValue();

 protected:
  void Awake() override {
    if (setInAwake) ShowValue();
  }
  void Start() override {
    if (setInStart) ShowValue();
  }
  void Update() override {
    if (setInUpdate) ShowValue();
  }
  void OnEnable() override {
    if (setInOnEnable) ShowValue();
  }
};

}  // namespace game
