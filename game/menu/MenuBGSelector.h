#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/LifeToken.h"

namespace game {

// Shows one of several backgrounds. On the loading screen it picks one at random and remembers it, so the
// menu that follows shows the same one; entered from anywhere else, the menu picks afresh.
class MenuBGSelector : public eng::Component {  // NOLINT(readability-identifier-naming): the game's name
 public:
  std::vector<eng::Weak<eng::Entity>> allBgs;
  bool isLoadingScreen = false;
  int currentBG = 3;  // NOLINT(readability-identifier-naming): the game's name

  const eng::ClassInfo& GetClassInfo() const override;
  void ChooseRandomBG();  // NOLINT(readability-identifier-naming): the game's name

 protected:
  void Awake() override;
  void Start() override { ChooseRandomBG(); }

 private:
  int RandomIndex() const;
};

}  // namespace game
