/*
 * Builds the two scenes that come before the menu. Each gives a loader component a delay and the
 * name of the next scene, which makes the chain splash, loading, menu. The loading scene also
 * gives its loader pointers to the progress text and bar, which can only be set once the canvas
 * exists.
 */
#include "game/scenes/StartupScenes.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiRect.h"
#include "game/art/UiArt.h"
#include "game/foundation/I_LoadScene.h"
#include "game/foundation/I_LoadScene2.h"
#include "game/foundation/I_SetRunInBackgroundStatus.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/level/LevelSceneWidgets.h"

namespace game {
namespace {

using eng::Color;
using eng::UiFactory;
using eng::UiRect;

using namespace level_ui;  // NOLINT(google-build-using-namespace): the game's widget set

// Delays in seconds given to the two loaders.
constexpr float kSplashSeconds = 1.2f;
constexpr float kLoadingDelay = 0.3f;

void AddCamera(eng::Scene& scene, Color background) {
  eng::Entity& camera = scene.CreateEntity("Main Camera");
  camera.transform().SetPosition({0.0f, 10.0f, 0.0f});
  camera.AddComponent<eng::Camera>().backgroundColor = background;
}

}  // namespace

void BuildSplashScene(eng::Scene& scene) {
  AddCamera(scene, Color::FromHex(0x0B0E14FF));
  scene.CreateEntity("I_SetRunInBackgroundStatus").AddComponent<I_SetRunInBackgroundStatus>();
  auto& loader = scene.CreateEntity("I_LoadScene").AddComponent<I_LoadScene>();
  loader.timeDelay = kSplashSeconds;
  loader.sceneToLoad = kLoadingSceneName;
  eng::Canvas& canvas = UiFactory::CreateCanvas(scene, "Canvas");
  Label(canvas.entity(), "title", "FLAIL RISE", {0.5f, 0.5f}, {0, 80}, {1000, 220}, 150.0f, kTextGold);
  Label(canvas.entity(), "subtitle", "Cut the chains. Guard your own.", {0.5f, 0.5f}, {0, -90}, {1000, 90}, 50.0f);
}

void BuildLoadingScene(eng::Scene& scene) {
  const UiArt& art = GetUiArt();
  AddCamera(scene, Color::FromHex(0x0B0E14FF));
  // Passing true marks the background selector as the loading screen's; the menu passes false.
  AddMenuBackgrounds(scene, true);
  auto& loader = scene.CreateEntity("I_LoadScene2").AddComponent<I_LoadScene2>();
  loader.timeDelay = kLoadingDelay;
  loader.sceneToLoad = kMenuSceneName;

  eng::Canvas& canvas = UiFactory::CreateCanvas(scene, "Canvas");
  eng::Entity& root = canvas.entity();
  Veil(root, "shade", {0.0f, 0.0f, 0.0f, 0.45f}, {0, 0}, {1080, 1920});
  Label(root, "title", "FLAIL RISE", {0.5f, 0.5f}, {0, 380}, {1000, 220}, 150.0f, kTextGold);
  // The loader keeps the address of this label, so the label must stay in the scene as long as the
  // loader uses it.
  loader.loadingText = &Label(root, "loadingText", "Loading 0%", {0.5f, 0.5f}, {0, -520}, {800, 100}, 60.0f);
  UiFactory::CreateImage(root, "loadingBarFrame", art.healthBarFrame);
  // The frame is reached as the root's last child, so nothing may be added to the root between
  // creating it and placing it.
  UiRect::Of(*root.children().back()).Place({0.5f, 0.5f}, {0, -640}, {760, 96});
  eng::Image& bar = UiFactory::CreateImage(root, "loadingBarImage", art.healthBarFill);
  bar.type = eng::Image::Type::Filled;
  bar.fillMethod = eng::Image::FillMethod::Horizontal;
  bar.fillAmount = 0.0f;
  // The bar shares the frame's centre and is 36 units smaller each way, 724 by 60 inside 760 by
  // 96, which leaves an 18 unit border all round. It starts empty because fillAmount is 0.
  UiRect::Of(bar).Place({0.5f, 0.5f}, {0, -640}, {724, 60});
  loader.loadingBarImage = &bar;
  Label(root, "tip", "Tip: drag anywhere to swing your flail.", {0.5f, 0.5f}, {0, -780}, {960, 100}, 44.0f, kTextDim);
}

}  // namespace game
