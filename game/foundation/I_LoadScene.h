#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

// A start-up scene's loader: `timeDelay` seconds after its scene starts it loads `sceneToLoad`,
// asynchronously (the new scene takes over as soon as it is ready) or at once.
class I_LoadScene : public eng::Component {  // NOLINT(readability-identifier-naming): the game's name
 public:
  bool isAsync = true;
  float timeDelay = 0.0f;
  // A placeholder: the start-up scene names the scene to load.
  std::string sceneToLoad = "SCENE_NAME";

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void Start() override;
  void LoadAtOnce() const;

 private:
  // Only ever run as the delayed call "loadScene".
  void loadScene();  // NOLINT(readability-identifier-naming): the game's name
};

}  // namespace game
