#include "game/foundation/I_LoadScene.h"

#include "engine/core/Engine.h"

namespace game {

const eng::ClassInfo& I_LoadScene::GetClassInfo() const {
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<I_LoadScene>("I_LoadScene", {{"loadScene", &I_LoadScene::loadScene}});
  return info;
}

// The delayed call finds "loadScene" by name, so a loader that extends this one runs its own.
void I_LoadScene::Start() { Invoke("loadScene", timeDelay); }

void I_LoadScene::LoadAtOnce() const { eng::Engine::Current().scenes().LoadScene(sceneToLoad); }

void I_LoadScene::loadScene() {
  if (isAsync) {
    eng::Engine::Current().scenes().LoadSceneAsync(sceneToLoad);
  } else {
    LoadAtOnce();
  }
}

}  // namespace game
