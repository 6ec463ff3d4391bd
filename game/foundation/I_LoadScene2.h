#pragma once

#include <memory>

#include "engine/core/LifeToken.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/I_LoadScene.h"

namespace game {

// The start-up loader with a progress bar: the same fields and delay as I_LoadScene, but an asynchronous
// load is held back while the bar fills and lets its scene take over once the bar reads "Done".
class I_LoadScene2 : public I_LoadScene {  // NOLINT(readability-identifier-naming): the game's name
 public:
  eng::Weak<eng::Text> loadingText;
  eng::Weak<eng::Image> loadingBarImage;

  const eng::ClassInfo& GetClassInfo() const override;

  const std::shared_ptr<eng::AsyncOperation>& pendingLoad() const { return loadingOperation; }

 protected:
  void Update() override;

 private:
  // Only ever run as the delayed call "loadScene".
  void loadScene();  // NOLINT(readability-identifier-naming): the game's name

  // Empty until the asynchronous load starts (and when the scene to load is unknown).
  std::shared_ptr<eng::AsyncOperation> loadingOperation;
};

}  // namespace game
