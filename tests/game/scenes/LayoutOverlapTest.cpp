/*
 * Looks for overlapping or cut-off texts and covered buttons in the built scenes at several screen
 * sizes. One parameterised test opens each listed scene and checks its panels one at a time,
 * hiding what lies around them; the other brings the level scene into a chosen state, through its
 * manager and sometimes one more click, and checks the canvases whole. Both put the real text
 * measurer and the screen size in place before the scene loads, and gather all findings into one
 * message.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/Reachability.h"
#include "engine/render/TextMetrics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutAudit.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextMeasurer.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/play/SceneRoutes.h"
#include "game/scenes/GalleryScene.h"
#include "game/scenes/LevelScene.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/StartupScenes.h"
#include "tests/game/scenes/MenuSceneFixture.h"

namespace {

struct LayoutCase {
  const char* scene;
  int width;
  int height;
};

// GoogleTest finds this through the type's own namespace and prints it for a failed case;
// otherwise it would show the raw bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.scene << " at " << c.width << "x" << c.height; }

// GoogleTest accepts only letters, digits and underscores in case names, and they must differ, so
// other characters become underscores: a scene a-b at 1080 by 1920 gives a_b_1080x1920.
std::string CaseName(const testing::TestParamInfo<LayoutCase>& info) {
  std::string name =
      std::string(info.param.scene) + "_" + std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
  for (char& c : name) {
    // The cast matters because isalnum is undefined for a negative char.
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

// Every panel of a scene, each shown alone the way the scene builds it, at a portrait and a landscape screen,
// with the texts measured in the game's own font.
class LayoutOverlapTest : public testing_support::MenuSceneTest, public testing::WithParamInterface<LayoutCase> {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    engine->SetService<eng::TextMeasurer>(std::make_shared<eng::TextMeasurer>(&eng::TextMetrics::Measure));
    *engine->GetService<eng::Screen>() = eng::Screen{GetParam().width, GetParam().height};
    game::Manager_Menu::_levelSelectedToPlay = 22;
  }

  // Each panel of the open scene shown alone: the canvases' children, and every entity below them that holds a
  // Panel (the screens and pop-ups inside a group), each with its siblings and its ancestors' siblings hidden.
  std::vector<std::string> FaultsOfEveryPanel() {
    std::vector<std::string> faults;
    const eng::Screen screen = *engine->GetService<eng::Screen>();
    for (eng::Canvas* canvas : eng::Canvas::ActiveCanvases()) {
      std::vector<eng::Entity*> all;
      Collect(canvas->entity(), all);
      std::vector<bool> wasActive;
      // Remembered by position in the list, which does not change while the panels are checked, as
      // no frame is stepped in between.
      for (eng::Entity* e : all) wasActive.push_back(e->activeSelf());
      for (eng::Entity* panel : all) {
        const bool isPanel = panel->parent() == &canvas->entity() || panel->GetComponent<eng::Panel>();
        if (!isPanel) continue;
        // Back to the scene's own state before each panel: what the last ShowAlone hid could
        // otherwise still be missing from this one.
        for (std::size_t i = 0; i < all.size(); ++i) all[i]->SetActive(wasActive[i]);
        ShowAlone(*panel, canvas->entity());
        for (const eng::LayoutAudit::Fault& fault : eng::LayoutAudit::Check(*canvas, *panel, screen)) {
          faults.push_back(fault.what);
        }
      }
      // Leaves the canvas as it was found before the next one is taken.
      for (std::size_t i = 0; i < all.size(); ++i) all[i]->SetActive(wasActive[i]);
    }
    return faults;
  }

  // Lists everything below the root but not the root itself, each parent before its children.
  static void Collect(eng::Entity& root, std::vector<eng::Entity*>& out) {
    for (eng::Entity* child : root.children()) {
      out.push_back(child);
      Collect(*child, out);
    }
  }

  // The panel and its ancestors shown, their siblings hidden.
  static void ShowAlone(eng::Entity& panel, const eng::Entity& canvas) {
    // Climbs from the panel to the canvas and switches the siblings at each level. With groups G
    // and H on the canvas and P and X in G, showing P turns X off, then G on and H off. The
    // panel's own children and the canvas are left as they are.
    for (eng::Entity* e = &panel; e && e != &canvas; e = e->parent()) {
      if (eng::Entity* parent = e->parent()) {
        for (eng::Entity* sibling : parent->children()) sibling->SetActive(sibling == e);
      }
    }
  }
};

TEST_P(LayoutOverlapTest, NoTwoTextsOverlapNoTextCoversAButtonAndNoneIsCutOff) {
  engine->scenes().LoadScene(GetParam().scene);
  ASSERT_TRUE(StepUntilScene(GetParam().scene));
  Step(30);
  const std::vector<std::string> faults = FaultsOfEveryPanel();
  std::string listed;
  for (const std::string& fault : faults) listed += "\n  " + fault;
  EXPECT_TRUE(faults.empty()) << faults.size() << " layout faults:" << listed;
}

// A scene and size may stand here together only once, since the two form the test's name.
const LayoutCase kCases[] = {
    {game::kSplashSceneName, 1080, 1920},       {game::kSplashSceneName, 1920, 1080},
    {game::kLoadingSceneName, 1080, 1920},      {game::kLoadingSceneName, 1920, 1080},
    {game::kMenuSceneName, 1080, 1920},         {game::kMenuSceneName, 1920, 1080},
    {game::kLevelSceneName, 1080, 1920},        {game::kLevelSceneName, 1920, 1080},
    {game::scene_routes::kEndless, 1080, 1920}, {game::scene_routes::kEndless, 1920, 1080},
    {game::kGallerySceneName, 1080, 1920},      {game::kGallerySceneName, 1920, 1080},
    {game::scene_routes::kEndless, 1080, 2400},  // a tall phone shows less width
    {game::kMenuSceneName, 1080, 2400},
    {game::scene_routes::kBoss, 1080, 1920},    {game::scene_routes::kBoss, 1920, 1080},
    {game::scene_routes::kBonus, 1080, 1920},   {game::scene_routes::kBonus, 1920, 1080},
};

INSTANTIATE_TEST_SUITE_P(EveryScene, LayoutOverlapTest, testing::ValuesIn(kCases), CaseName);

}  // namespace

namespace {

struct PlayState {
  const char* name;
  int level;
  // Brings the running level into the state by calling the manager; an empty function body leaves
  // it in play.
  std::function<void(game::GamePlayManager_Levels&)> reach;
  const char* thenClick = nullptr;  // a button pressed once the state is reached
};

struct StateCase {
  PlayState state;
  int width;
  int height;
};

void PrintTo(const StateCase& c, std::ostream* out) {
  *out << c.state.name << " of level " << c.state.level << " at " << c.width << "x" << c.height;
}

// The level scene's panels as the rules fill them: the canvas checked whole, as the player sees it.
class LevelLayoutTest : public testing_support::MenuSceneTest, public testing::WithParamInterface<StateCase> {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    engine->SetService<eng::TextMeasurer>(std::make_shared<eng::TextMeasurer>(&eng::TextMetrics::Measure));
    *engine->GetService<eng::Screen>() = eng::Screen{GetParam().width, GetParam().height};
    engine->SetService<eng::Reachability>(std::make_shared<eng::Reachability>(eng::NetworkMode::On));
  }
};

TEST_P(LevelLayoutTest, NoTwoTextsOverlapNoTextCoversAButtonAndNoneIsCutOff) {
  const PlayState& state = GetParam().state;
  // Has to be set before the load, for the scene to open on the state's level.
  game::Manager_Menu::_levelSelectedToPlay = state.level;
  engine->scenes().LoadScene(game::kLevelSceneName);
  ASSERT_TRUE(StepUntilScene(game::kLevelSceneName));
  Step(130);
  ASSERT_TRUE(game::GamePlayManager_Levels::_Instance.get());
  game::GamePlayManager_Levels& manager = *game::GamePlayManager_Levels::_Instance.get();
  ASSERT_TRUE(Click("startButton"));
  Step(10);
  state.reach(manager);
  Step(20);
  if (state.thenClick) {
    ASSERT_TRUE(Click(state.thenClick)) << state.thenClick;
  }
  Step(130);
  // Without this check a video break that failed to appear would leave another panel to be
  // audited, and the case could pass under the wrong name.
  if (std::string(state.name) == "videoBreak") {
    ASSERT_NE(engine->FindActiveEntity("adCloseButton"), nullptr) << "the video break never showed";
  }
  const eng::Screen screen = *engine->GetService<eng::Screen>();
  std::string listed;
  int count = 0;
  // The canvas entity itself is the root of the check, so panels that are open together are
  // checked together, unlike in the test above.
  for (eng::Canvas* canvas : eng::Canvas::ActiveCanvases()) {
    for (const eng::LayoutAudit::Fault& fault : eng::LayoutAudit::Check(*canvas, canvas->entity(), screen)) {
      listed += "\n  " + fault.what;
      ++count;
    }
  }
  EXPECT_EQ(count, 0) << count << " layout faults:" << listed;
}

// Nine states at three sizes give 27 cases; the revive panel serves twice, once as it stands and
// once followed by its video button.
std::vector<StateCase> StateCases() {
  const std::vector<PlayState> states = {
      {"play", 2, [](game::GamePlayManager_Levels&) {}},
      {"play", 55, [](game::GamePlayManager_Levels&) {}},
      {"pause", 14, [](game::GamePlayManager_Levels& m) { m.ShowPausePanel(); }},
      {"gameOver", 22, [](game::GamePlayManager_Levels& m) { m.ShowGameOverPanel(); }},
      {"revive", 22, [](game::GamePlayManager_Levels& m) { m.ShowRevivePanel(); }},
      {"videoBreak", 22, [](game::GamePlayManager_Levels& m) { m.ShowRevivePanel(); }, "videoButton"},
      {"levelComplete", 2, [](game::GamePlayManager_Levels& m) { m.ShowLevelCompletePanel(); }},
      {"levelComplete", 5, [](game::GamePlayManager_Levels& m) { m.ShowLevelCompletePanel(); }},
      {"levelComplete", 60, [](game::GamePlayManager_Levels& m) { m.ShowLevelCompletePanel(); }},
  };
  std::vector<StateCase> cases;
  for (const PlayState& state : states) {
    cases.push_back({state, 1080, 1920});
    cases.push_back({state, 1920, 1080});
    cases.push_back({state, 1080, 2400});  // a tall phone shows less width
  }
  return cases;
}

// The level belongs in the name because play and levelComplete occur with several levels and would
// clash without it: play_2_1080x1920 and play_55_1080x1920.
std::string StateCaseName(const testing::TestParamInfo<StateCase>& info) {
  return std::string(info.param.state.name) + "_" + std::to_string(info.param.state.level) + "_" +
         std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

INSTANTIATE_TEST_SUITE_P(PanelsAsFilled, LevelLayoutTest, testing::ValuesIn(StateCases()), StateCaseName);

}  // namespace
