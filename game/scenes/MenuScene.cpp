/*
 * Builds the main menu scene, and the painted backgrounds that the loading screen uses too.
 * BuildMenuScene creates the manager early and stores it in a MenuSceneContext with the scene, the
 * level data, the canvas and a stretched group for the panels. The panel builders then take that
 * context one after another. The crest and the backgrounds are sprites in the scene, not part of
 * the canvas, and the crest builder fills fields of the manager, so it runs after it.
 */
#include "game/scenes/MenuScene.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiRect.h"
#include "game/art/BackgroundArt.h"
#include "game/art/GameSounds.h"
#include "game/art/MenuArt.h"
#include "game/menu/Manager_Menu.h"
#include "game/menu/MenuBGSelector.h"
#include "game/menu/MenuLinks.h"
#include "game/play/CoverCameraView.h"
#include "game/scenes/MusicPlayerPart.h"
#include "game/scenes/level/LevelSceneParts.h"
#include "game/scenes/menu/MenuSceneParts.h"
#include "game/services/AdsConfigLoader.h"

namespace game {
namespace {

// The lower order lies further back, so the pictures at -100 stay behind the crest at -90.
constexpr int kBackgroundOrder = -100;
constexpr int kCrestOrder = -90;

void AddCamera(eng::Scene& scene) {
  eng::Entity& camera = scene.CreateEntity("Main Camera");
  camera.transform().SetPosition({0.0f, 10.0f, 0.0f});
  auto& lens = camera.AddComponent<eng::Camera>();
  lens.backgroundColor = eng::Color::FromHex(0x10141CFF);
  AddCameraZoomKeeper(scene, &lens);
}

// The manager keeps the level data by address, so the data must outlive it. The returned reference
// goes into the context and to BuildCrest, so this runs before either is used.
Manager_Menu& BuildManager(eng::Scene& scene, const LevelData& levelData) {
  eng::Entity& entity = scene.CreateEntity("Manager_Menu");
  auto& manager = entity.AddComponent<Manager_Menu>();
  manager.mLevelData = &levelData;
  manager.mAudSrc = &entity.AddComponent<eng::AudioSource>();
  const GameSounds& sounds = GetGameSounds();
  manager.buttonClickAudio = sounds.buttonClick;
  manager.startButtonClickAudio = sounds.startButtonClick;
  manager.noInternetAudio = sounds.minusPower;
  // The links are read from the same file that AdsConfigLoader names as its default.
  const MenuLinks links = MenuLinks::LoadFile(AdsConfigLoader::DefaultPath());
  manager.privacyPolicyAddress = links.privacyPolicy;
  manager.shareAddress = links.share;
  manager.moreGamesAddress = links.moreGames;
  manager.storePageAddress = links.storePage;
  return manager;
}

// The flail crest swinging gently behind the main panel; the profile's choice dresses it.
void BuildCrest(eng::Scene& scene, Manager_Menu& manager) {
  const MenuArt& art = GetMenuArt();
  eng::Entity& crest = scene.CreateEntity("menuCrest");
  crest.transform().SetPosition({0.0f, 0.0f, 1.2f});
  auto& renderer = crest.AddComponent<eng::SpriteRenderer>();
  // The crest starts on the first boy picture, so crestsBoy must hold at least one entry.
  renderer.sprite = eng::Sprite::WholeTexture(art.crestsBoy.front(), 100.0f);
  renderer.size = {5.2f, 5.2f};
  renderer.order = kCrestOrder;
  // The renderer and the manager share this one material, so a change made through the manager's
  // bgMaterial shows on the crest.
  manager.bgMaterial = std::make_shared<eng::Material>();
  manager.bgMaterial->name = "menuBgMat";
  renderer.material = manager.bgMaterial;
  manager.allBoySprites = art.crestsBoy;
  manager.allGirlSprites = art.crestsGirl;
  eng::AnimationClip swing{"CrestSwing", eng::WrapMode::PingPong};
  // One pass turns from -8 to 8 degrees about y in 2.4 seconds. PingPong then plays it backwards,
  // so a full swing there and back takes 4.8 seconds.
  swing.AddLocalEulerAngles("", {{0.0f, {0, -8, 0}}, {2.4f, {0, 8, 0}}});
  auto& animation = crest.AddComponent<eng::Animation>();
  animation.clip = "CrestSwing";
  animation.AddClip(swing);
}

}  // namespace

void AddMenuBackgrounds(eng::Scene& scene, bool isLoadingScreen) {
  const BackgroundArt& art = GetBackgroundArt();
  eng::Entity& root = scene.CreateEntity("menuBackgrounds");
  auto& selector = root.AddComponent<MenuBGSelector>();
  selector.isLoadingScreen = isLoadingScreen;
  // The smaller count wins: with three pictures in the art three entities are made, and with six
  // still only four.
  for (std::size_t i = 0; i < kMenuBackgroundCount && i < art.allBgSprites.size(); ++i) {
    eng::Entity& bg = scene.CreateEntity("menuBg" + std::to_string(i));
    bg.SetParent(&root);
    auto& renderer = bg.AddComponent<eng::SpriteRenderer>();
    renderer.sprite = art.allBgSprites[i];
    renderer.order = kBackgroundOrder;
    // Any window shape: the picture grows evenly to cover the whole view.
    auto& cover = bg.AddComponent<CoverCameraView>();
    cover.sprite = renderer;
    // A picture without a sprite gets a base size of zero, which avoids reading the size through a
    // null reference.
    cover.baseSize = renderer.sprite ? renderer.sprite->WorldSize() : glm::vec2(0.0f);
    // Each picture starts inactive, so none shows until one is activated; the selector receives
    // them in index order.
    bg.SetActive(false);
    selector.allBgs.emplace_back(bg);
  }
}

void BuildMenuScene(eng::Scene& scene, const LevelData& levelData) {
  AddMusicPlayer(scene);
  AddCamera(scene);
  MenuSceneContext context;
  context.scene = &scene;
  context.levelData = &levelData;
  context.manager = &BuildManager(scene, levelData);
  AddMenuBackgrounds(scene, false);
  BuildCrest(scene, *context.manager);
  eng::Canvas& canvas = eng::UiFactory::CreateCanvas(scene, "Canvas");
  context.canvas = &canvas.entity();
  eng::Entity& panels = eng::UiFactory::CreateGroup(canvas.entity(), "mainObjsScreen");
  eng::UiRect::Of(panels).Stretch();
  context.panels = &panels;
  // The manager and the context point to the same group, so the manager holds the parent the panel
  // builders are given.
  context.manager->mainObjsScreen = &panels;
  BuildMenuSplashPanel(context);
  BuildMenuMainPanel(context);
  BuildModeSelectionPanel(context);
  BuildLevelSelectionPanel(context);
  BuildSettingsPanel(context);
  BuildProfilePanel(context);
  BuildMenuShopPanel(context);
  BuildQuitPanel(context);
  BuildMenuLoadingPanel(context);
  BuildMenuNotices(context);
  BuildLeaderboardPanel(context);
}

}  // namespace game
