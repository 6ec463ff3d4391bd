/*
 * Starts a scene load that waits for its progress display. The inherited Start queues "loadScene",
 * which here keeps the operation and holds its activation back; Update then shows the progress
 * each frame and releases the scene at 0.9.
 */
#include "game/foundation/I_LoadScene2.h"

#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/play/LoadingProgress.h"

namespace game {
namespace {

// An asynchronous load stops here while its activation is held back.
constexpr float kLoadedProgress = 0.9f;

}  // namespace

const eng::ClassInfo& I_LoadScene2::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<I_LoadScene2>(
      "I_LoadScene2", {{"loadScene", &I_LoadScene2::loadScene}}, &I_LoadScene::GetClassInfo());
  return info;
}

void I_LoadScene2::loadScene() {
  if (!isAsync) {
    LoadAtOnce();
    return;
  }
  loadingOperation = eng::Engine::Current().scenes().LoadSceneAsync(sceneToLoad);
  if (loadingOperation) loadingOperation->allowSceneActivation = false;
}

void I_LoadScene2::Update() {
  // Also the case after a synchronous load, which keeps no operation.
  if (!loadingOperation) return;
  const float progress = loadingOperation->progress();
  std::ostringstream line;
  line << "Loading progress : " << progress;
  eng::Log::Line(line.str());
  ApplyLoadingProgress(progress, loadingBarImage.Get(), loadingText.Get());
  // Released only after the bar and text have been updated.
  if (progress >= kLoadedProgress) loadingOperation->allowSceneActivation = true;
}

}  // namespace game
