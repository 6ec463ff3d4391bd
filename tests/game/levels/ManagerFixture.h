/*
 * Builds a small level scene in code around a real level manager, so that tests can drive it and
 * read back what it did. SetUp adds the input and audio systems and fills the level table, sprites
 * and colours; Build then registers BuildScene under a scene name and loads it, which wires the
 * manager's fields and sets the fixture's pointers. Those pointers are null until the scene has
 * been built. Tests then step the engine and look at the panels, the texts, the state dump or the
 * call counters of the stubs.
 */
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "game/crusher/CoinGenerator.h"
#include "game/crusher/CrusherPositionManager.h"
#include "game/foundation/AchievementMessage.h"
#include "game/foundation/BarFillManager.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "game/foundation/TotalScoreAnimator.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/levels/LevelData.h"
#include "game/menu/Manager_Menu.h"
#include "tests/game/foundation/PrefsFixture.h"

namespace manager_test {

using Manager = game::GamePlayManager_Levels;

// A stand-in for a component of a later issue that the manager reaches by class and method name: it
// counts the calls it receives.
template <const char* kClassName, const char* kMethodName>
class NamedStub : public eng::Component {
 public:
  int calls = 0;
  void Call() { ++calls; }
  // The static info is made once for each pair of names, so two stubs with different names
  // describe themselves separately. It ties the given method name to Call, which is how a call
  // made by name ends up in the counter.
  const eng::ClassInfo& GetClassInfo() const override {
    static const eng::ClassInfo info = eng::ClassInfo::Make<NamedStub>(kClassName, {{kMethodName, &NamedStub::Call}});
    return info;
  }
};

// These are named arrays because a string literal can't be a template argument. Being inline, each
// has one address in the whole program, so a stub alias means the same type in every source file
// that includes this header.
inline constexpr char kCollectablesClass[] = "CollectablesManager_Levels";
inline constexpr char kInstInitCol[] = "InstInitCol";
inline constexpr char kWaitingCoinClass[] = "WaitingCoin";
inline constexpr char kAddCoinToTotal[] = "AddCoinToTotal";
inline constexpr char kPowerUpsClass[] = "PowerUpsController";
inline constexpr char kFirstPowerUps[] = "InstantiateInitialPowerUpsForFirstTime";
using CollectablesStub = NamedStub<kCollectablesClass, kInstInitCol>;
// A coin waiting below the coin generator: it counts the payouts it is told of.
using WaitingCoinStub = NamedStub<kWaitingCoinClass, kAddCoinToTotal>;
using PowerUpsStub = NamedStub<kPowerUpsClass, kFirstPowerUps>;

// The level scene as far as its manager reaches: the panels, texts, background pieces, finish lines and
// the few components it calls. The level table has 60 levels of four waves; level n has rise speed 1.25,
// spawn rates 2 and 3, and finish lines at z = 100 k + n.
class ManagerTest : public testing_support::PrefsTest {
 protected:
  static constexpr float kRiseSpeed = 1.25f;

  // The base SetUp has to run first, since the next lines already use the engine. The table and
  // sprite lists must be filled here, before Build, because building the background copies the
  // lists into the manager.
  void SetUp() override {
    PrefsTest::SetUp();
    input = &engine->AddSystem(std::make_unique<eng::Input>());
    // The engine takes over the audio system; the fixture only borrows a pointer to its recorder.
    recorder = engine->AddSystem(std::make_unique<eng::AudioSystem>()).recording();
    // The loop counts levels from 1, but push_back stores level n at index n - 1.
    for (int n = 1; n <= game::LevelData::kLevelCount; ++n) {
      game::LevelProperties level;
      level.levelRiseUpSpeed = kRiseSpeed;
      level.powerIncrease_SR = 2;
      level.powerDecrease_SR = 3;
      for (int k = 1; k <= 4; ++k) {
        game::Waves wave;
        // Level 7 gets 107, 207, 307 and 407. With 60 levels no two waves share a length, so a
        // finish line's place tells both the level and the wave it was read from.
        wave.totalWaveLength = 100 * k + n;
        level.numberOfWaves.push_back(wave);
      }
      levels.levelNumber.push_back(level);
    }
    // Numbered names let a failing check tell which sprite was picked; bg0 is index 0.
    for (int i = 0; i < 10; ++i) bgSprites.push_back(MakeSprite("bg" + std::to_string(i)));
    for (int i = 0; i < 3; ++i) newBgSprites.push_back(MakeSprite("newBg" + std::to_string(i)));
    // Only red differs, from 0.0 to 0.7 in steps of 0.1, which is enough to tell the eight colours
    // apart.
    for (int i = 0; i < 8; ++i) bgColors.push_back({0.1f * static_cast<float>(i), 0.5f, 0.5f, 1.0f});
    for (int i = 0; i < 16; ++i) discSprites.push_back(MakeSprite("disc" + std::to_string(i)));
  }

  // Builds the scene for `level` as the menu would have chosen it (0: none chosen).
  void Build(int level) {
    // The choice is a static member, so it outlives scenes and tests. Setting it before the load
    // makes sure no code of the new scene runs with the value of an earlier test.
    game::Manager_Menu::_levelSelectedToPlay = level;
    // The builder captures this fixture, so it may run only while the fixture is alive.
    engine->scenes().Register("level", [this](eng::Scene& s) { BuildScene(s); });
    engine->scenes().LoadScene("level");
  }

  // Built and past the splash: play runs on the gameplay panel.
  void BuildAndPlay(int level) {
    // The steps must come between the two other calls: the scene has to exist before the splash
    // can run its time, and the panel is switched by calling the manager directly, without a
    // button press.
    Build(level);
    Step(31);
    manager->ShowGamePlayPanel();
  }

  // Returns just the manager's part of the report. If nothing was written under that key, the
  // result is a JSON null, because indexing a non-const object inserts one.
  nlohmann::json Dump() const {
    nlohmann::json dump;
    manager->ReportState(dump);
    return dump["manager"];
  }

  // Neither helper checks its handle, so the field must have been wired by the scene builder and
  // its entity must still exist.
  static std::string TextOf(const eng::Weak<eng::Text>& field) { return field.Get()->text; }
  static bool Active(const eng::Weak<eng::Entity>& entity) { return entity.Get()->activeSelf(); }

  // The position in this array is the panel's number: the splash panel is 0, the gameplay panel 2
  // and the unlock panel 8. ActivePanels reports these positions, so a new panel must go in at the
  // number the manager uses for it.
  std::array<eng::Weak<eng::Entity>, Manager::kPanelCount> Panels() const {
    return {
        manager->prevLoadingSplashPanel, manager->introPanel,         manager->gamePlayPanel, manager->gameOverPanel,
        manager->loadingPanel,           manager->levelCompletePanel, manager->pausePanel,    manager->revivePanel,
        manager->unlockMoreLevelPanel};
  }
  // The numbers of the active panels.
  std::vector<int> ActivePanels() const {
    // Numbers are collected in rising order, so a test can compare with a plain list; the gameplay
    // panel alone gives {2}.
    std::vector<int> shown;
    const auto panels = Panels();
    for (int i = 0; i < Manager::kPanelCount; ++i) {
      if (Active(panels[static_cast<std::size_t>(i)])) shown.push_back(i);
    }
    return shown;
  }

  // All raw pointers below are borrowed: the engine owns the systems and the scene owns the
  // components. They must not be used after their owner has dropped them.
  eng::Input* input = nullptr;
  eng::RecordingAudioBackend* recorder = nullptr;
  // The manager is given the address of this table, so it must stay in place as long as the scene
  // lives.
  game::LevelData levels;
  std::vector<eng::SpriteRef> bgSprites, newBgSprites, discSprites;
  std::vector<eng::Color> bgColors;
  Manager* manager = nullptr;
  game::AchievementMessage* achievement = nullptr;
  game::TotalScoreAnimator* totalScoreAnimator = nullptr;
  // One moving part of the crusher, which the pause stops.
  eng::Animator* crusherPart = nullptr;
  CollectablesStub* collectables = nullptr;
  WaitingCoinStub* waitingCoin = nullptr;
  PowerUpsStub* powerUps = nullptr;
  game::BarFillManager* rewardBar = nullptr;
  eng::Animator* box = nullptr;
  eng::Entity* playerParent = nullptr;
  eng::Entity* player = nullptr;

 private:
  // Each call makes a new sprite, so two sprites are different objects even if they had the same
  // name.
  static eng::SpriteRef MakeSprite(const std::string& name) {
    auto sprite = std::make_shared<eng::Sprite>();
    sprite->name = name;
    return sprite;
  }

  // The manager's entity comes first, because BuildHelpers looks it up again by name through
  // root().
  void BuildScene(eng::Scene& s) {
    eng::Entity& root = s.CreateEntity("GameManager");
    manager = &root.AddComponent<Manager>();
    Manager& m = *manager;
    // A pointer, not a copy: a test that edits the table changes what the manager reads from it.
    m.mLevelData = &levels;
    BuildPanels(s, m);
    BuildTexts(s, m);
    BuildBackground(s, m);
    BuildPlayer(s, m);
    BuildHelpers(s, m);
    BuildRewardArea(s, m);
    BuildTutorial(s, m);
  }

  // Creates an entity without a parent, in spite of the helper's name, so its own active flag is
  // not overruled by another entity. It starts active unless the caller asks otherwise.
  static eng::Entity& Child(eng::Scene& s, const std::string& name, bool active = true) {
    eng::Entity& e = s.CreateEntity(name);
    e.SetActive(active);
    return e;
  }

  // The handle points at the component alone; the entity that carries it belongs to the scene.
  static eng::Weak<eng::Text> MakeText(eng::Scene& s, const std::string& name) {
    return eng::Weak<eng::Text>(s.CreateEntity(name).AddComponent<eng::Text>());
  }

  // Nothing here hides a panel: all nine numbered ones and ratePannel start active. If a test
  // later finds a single panel shown, the others were switched off after the build.
  void BuildPanels(eng::Scene& s, Manager& m) {
    m.prevLoadingSplashPanel = Child(s, "prevLoadingSplashPanel");
    m.introPanel = Child(s, "introPanel");
    m.gamePlayPanel = Child(s, "gamePlayPanel");
    m.gameOverPanel = Child(s, "gameOverPanel");
    m.loadingPanel = Child(s, "loadingPanel");
    m.levelCompletePanel = Child(s, "levelCompletePanel");
    m.pausePanel = Child(s, "pausePanel");
    m.revivePanel = Child(s, "revivePanel");
    m.unlockMoreLevelPanel = Child(s, "unlockMoreLevelPanel");
    m.ratePannel = Child(s, "ratePannel");
    // These two start hidden while the endless button starts shown, so a change of any of the
    // three can be seen.
    m.startButton = Child(s, "startButton", false);
    m.restartButton = Child(s, "restartButton", false);
    m.endlessModeButton = Child(s, "endlessModeButton");
    m.loadingBarImage = eng::Weak<eng::Image>(s.CreateEntity("loadingBar").AddComponent<eng::Image>());
  }

  static void BuildTexts(eng::Scene& s, Manager& m) {
    m.startButtonTextField = MakeText(s, "startButtonText");
    m.gpScoreText = MakeText(s, "gpScoreText");
    m.lcScoreText = MakeText(s, "lcScoreText");
    m.hintText = MakeText(s, "hintText");
    m.tbsText = MakeText(s, "tbsText");
    m.killsTextGP = MakeText(s, "killsTextGP");
    m.lcTBS_Text = MakeText(s, "lcTBS_Text");
    m.currentLevelDisplayField = MakeText(s, "currentLevelDisplayField");
    m.initCurrentLevelText = MakeText(s, "initCurrentLevelText");
    m.lcTotalKillsText = MakeText(s, "lcTotalKillsText");
    m.lcTotalTimeText = MakeText(s, "lcTotalTimeText");
    m.lcTitleText = MakeText(s, "lcTitleText");
    m.TotalScoreText = MakeText(s, "TotalScoreText");
    m.playerCurrentBestTextField = MakeText(s, "playerCurrentBestTextField");
    m.currentScoreTextPauseMenu = MakeText(s, "currentScoreTextPauseMenu");
    m.panelTitle = MakeText(s, "panelTitle");
    m.dialogBoxTitle = MakeText(s, "dialogBoxTitle");
    m.loadingText = MakeText(s, "loadingText");
  }

  void BuildBackground(eng::Scene& s, Manager& m) {
    m.bgSpriteRenderer = eng::Weak<eng::SpriteRenderer>(s.CreateEntity("bg").AddComponent<eng::SpriteRenderer>());
    m.bgNewSpriteRenderer = eng::Weak<eng::SpriteRenderer>(s.CreateEntity("bgNew").AddComponent<eng::SpriteRenderer>());
    // The lists hold shared references, so manager and fixture refer to the same sprite objects
    // and a test can compare them directly.
    m.allBgSprites = bgSprites;
    m.allNewBgSprites = newBgSprites;
    m.allNewBgColors = bgColors;
    m.bgMat = std::make_shared<eng::Material>();
    for (int i = 0; i < 2; ++i) {
      m.allSunObjs.emplace_back(Child(s, "sun" + std::to_string(i)));
      m.allMoonObjs.emplace_back(Child(s, "moon" + std::to_string(i)));
    }
    // Finish lines under a moved parent: their place is absolute.
    eng::Entity& track = s.CreateEntity("track");
    // The offset tells a world position from a local one. For level 7 and wave 1 the line belongs
    // at z = 107; the same number written as a local position would put it at 114.
    track.transform().SetPosition({3.0f, 1.0f, 7.0f});
    // The four finish lines are separate fields, so their addresses are gathered to fill them in
    // one loop; k = 0 makes stageFinishLine1.
    const std::array<eng::Weak<eng::Entity>*, 4> lines = {&m.stage1FinishLine, &m.stage2FinishLine, &m.stage3FinishLine,
                                                          &m.stage4FinishLine};
    for (std::size_t k = 0; k < lines.size(); ++k) {
      *lines[k] = s.CreateEntity("stageFinishLine" + std::to_string(k + 1), &track);
    }
  }

  void BuildPlayer(eng::Scene& s, Manager& m) {
    m.playerDiscRenderer = eng::Weak<eng::SpriteRenderer>(s.CreateEntity("disc").AddComponent<eng::SpriteRenderer>());
    m.allDiscSprites = discSprites;
    playerParent = &s.CreateEntity("playerRoot");
    // The root is placed off the origin and the animated child at local zero, so both start at
    // world (2, 0, 5) and any later local shift of the child stands out.
    playerParent->transform().SetLocalPosition({2.0f, 0.0f, 5.0f});
    player = &s.CreateEntity("playerAnim", playerParent);
    player->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    auto& anim = player->AddComponent<eng::Animation>();
    // Without this the clip could start by itself, and a test could not tell that from the manager
    // playing it.
    anim.playAutomatically = false;
    eng::AnimationClip intro("PlayerIntro2", eng::WrapMode::ClampForever);
    intro.length = 1.0f;
    anim.AddClip(intro);
    // Must match the clip's name above, since the clip is looked up by that text.
    m.intro2AnimName = "PlayerIntro2";
    m.mPlayerAnim = eng::Weak<eng::Animation>(anim);
    m.playerRootObj = *playerParent;
    m.inLightRays = Child(s, "inLightRays", false);
    m.outLightRays = Child(s, "outLightRays", false);
  }

  void BuildHelpers(eng::Scene& s, Manager& m) {
    m.crusher = Child(s, "crusher");
    crusherPart = &m.crusher.Get()->AddComponent<eng::Animator>();
    // The part has to be in this list to be reached through the position manager; here it sits on
    // the crusher entity itself.
    m.crusher.Get()->AddComponent<game::CrusherPositionManager>().allAnimators.emplace_back(*crusherPart);
    m.npcManager = Child(s, "npcManager", false);
    eng::Entity& collectablesEntity = s.CreateEntity("collectables");
    collectables = &collectablesEntity.AddComponent<CollectablesStub>();
    // Wired as a plain component, so the manager can't call the stub's C++ type and has to go by
    // method name.
    m.mCollectabelsScript = eng::Weak<eng::Component>(collectables);
    eng::Entity& coins = s.CreateEntity("coinGenerator");
    coins.AddComponent<game::CoinGenerator>();
    // The coin is a child of the generator, and neither gets a field in the manager.
    waitingCoin = &s.CreateEntity("coin", &coins).AddComponent<WaitingCoinStub>();
    m.diamondParticleEffect = Child(s, "diamondParticleEffect", false);
    m.mHomeButtonGP_panel = Child(s, "homeButton");
    m.stageTextObjT = Child(s, "stageText");
    m.killsAddingObj = Child(s, "killsAddingObj", false);
    // The audio source sits on the manager's own entity, which must therefore exist by now.
    m.mAudSrc = eng::Weak<eng::AudioSource>(root(s).AddComponent<eng::AudioSource>());

    eng::Entity& achievementEntity = s.CreateEntity("achievement");
    achievement = &achievementEntity.AddComponent<game::AchievementMessage>();
    achievement->achEffect = Child(s, "achEffect");
    achievement->messageTextField = MakeText(s, "achText");
    eng::Entity& totalEntity = s.CreateEntity("totalScore");
    totalScoreAnimator = &totalEntity.AddComponent<game::TotalScoreAnimator>();
    totalScoreAnimator->mText = MakeText(s, "totalScoreAnimText");
  }

  // The reward track of the level-complete panel as a scene would leave it: every part hidden but the
  // Next button, the box closed.
  void BuildRewardArea(eng::Scene& s, Manager& m) {
    m.rewardAnimObjects = Child(s, "rewardAnimObjects", false);
    m.noRewardObjs = Child(s, "noRewardObjs", false);
    m.platformObj = Child(s, "platformObj", false);
    m.getButton = Child(s, "getButton", false);
    m.nextButton = Child(s, "nextButton");
    m.noThanksButton = Child(s, "noThanksButton", false);
    m.curentRewardDiscImage = eng::Weak<eng::Image>(s.CreateEntity("curentRewardDiscImage").AddComponent<eng::Image>());
    eng::AnimationClip closed("closed", eng::WrapMode::Loop);
    closed.length = 1.0f;
    eng::AnimationClip open("open", eng::WrapMode::ClampForever);
    open.length = 1.0f;
    eng::AnimatorController controller;
    // The box can go only from closed to open, and only on the openBox trigger. With no way back,
    // finding it in the open state proves that the trigger was set.
    controller.AddState("closed", closed, 1.0f, true).AddState("open", open).AddTrigger("openBox");
    controller.AddTransition("closed", "open").WhenTrigger("openBox");
    box = &s.CreateEntity("box").AddComponent<eng::Animator>(controller);
    m.boxAnim = eng::Weak<eng::Animator>(box);
    eng::Entity& barEntity = s.CreateEntity("rewardBar");
    rewardBar = &barEntity.AddComponent<game::BarFillManager>();
    // The bar gets an image of its own, apart from the manager's loading bar, so filling one
    // leaves the other unchanged.
    rewardBar->barImage = eng::Weak<eng::Image>(s.CreateEntity("rewardBarImage").AddComponent<eng::Image>());
    m.mBarMang = eng::Weak<game::BarFillManager>(rewardBar);
    m.videoStatusTextField = MakeText(s, "videoStatusTextField");
    m.endlessModeMessageObj = Child(s, "endlessModeMessageObj", false);
    m.skinPopUpObj = Child(s, "skinPopUpObj", false);
    m.popUpDiscImage = eng::Weak<eng::Image>(s.CreateEntity("popUpDiscImage").AddComponent<eng::Image>());
    m.assignEffect = Child(s, "assignEffect", false);
  }

  // All the help objects and the joystick start hidden, so one that is active later was shown on
  // purpose. The power-up stub's entity stays active.
  void BuildTutorial(eng::Scene& s, Manager& m) {
    m.tutor_Lev_1 = Child(s, "tutor_Lev_1", false);
    m.controlTutorialObj = Child(s, "controlTutorialObj", false);
    m.cutChainHelpObjs = Child(s, "cutChainHelpObjs", false);
    eng::Entity& stick = Child(s, "joystick", false);
    m.mJoyStick = eng::Weak<eng::Joystick>(stick.AddComponent<eng::Joystick>());
    powerUps = &s.CreateEntity("powerUps").AddComponent<PowerUpsStub>();
    m.mPowerUpsScript = eng::Weak<eng::Component>(powerUps);
  }

  // Dereferences the search result unchecked, so it may be called only after BuildScene has
  // created the entity.
  static eng::Entity& root(eng::Scene& s) { return *s.FindEntity("GameManager"); }
};

}  // namespace manager_test
