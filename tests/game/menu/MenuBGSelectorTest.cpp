/*
 * Runs the background chooser in a live scene with four background entities and checks which one
 * is left visible. A loading-screen chooser and a later menu chooser share their pick through two
 * stored keys, current_bg and coming_from_loading, which the tests either let a chooser write or
 * set by hand. The helper that builds a chooser also replaces the list of watched backgrounds, so
 * the visibility check speaks for the newest chooser.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "game/menu/MenuBGSelector.h"
#include "tests/game/foundation/PrefsFixture.h"

namespace {

using game::MenuBGSelector;

class MenuBGSelectorTest : public testing_support::PrefsTest {
 protected:
  // A chooser over four backgrounds, created now (and so awake) in the running scene.
  MenuBGSelector& Create(bool loadingScreen) {
    eng::Entity& root = scene().CreateEntity("backgrounds");
    // Inactive during wiring, so the component wakes with isLoadingScreen and allBgs already
    // filled in.
    root.SetActive(false);
    auto& selector = root.AddComponent<MenuBGSelector>();
    selector.isLoadingScreen = loadingScreen;
    backgrounds.clear();
    for (int i = 0; i < 4; ++i) {
      eng::Entity& bg = scene().CreateEntity("bg" + std::to_string(i));
      selector.allBgs.emplace_back(bg);
      backgrounds.push_back(&bg);
    }
    root.SetActive(true);
    Step();
    return selector;
  }
  // Gives -2 when none or several are active, so equality with an index from 0 to 3 also proves
  // that exactly one is shown.
  int ShownIndex() const {
    int shown = -1;
    int count = 0;
    for (std::size_t i = 0; i < backgrounds.size(); ++i) {
      if (backgrounds[i]->activeSelf()) {
        shown = static_cast<int>(i);
        ++count;
      }
    }
    return count == 1 ? shown : -2;
  }

  std::vector<eng::Entity*> backgrounds;
};

TEST_F(MenuBGSelectorTest, TheMenuShowsTheBackgroundTheLoadingScreenChose) {
  const MenuBGSelector& loading = Create(true);
  const int chosen = loading.currentBG;
  EXPECT_EQ(ShownIndex(), chosen);
  EXPECT_EQ(store->GetInt("current_bg", -1), chosen);
  EXPECT_EQ(store->GetInt("coming_from_loading", -1), 1);

  const MenuBGSelector& menu = Create(false);
  EXPECT_EQ(menu.currentBG, chosen);
  EXPECT_EQ(ShownIndex(), chosen);
  EXPECT_EQ(store->GetInt("coming_from_loading", -1), 0) << "only the first menu after the loading screen";
}

TEST_F(MenuBGSelectorTest, AMenuEnteredFromElsewherePicksAnyOfItsBackgrounds) {
  // coming_from_loading is left unset here, so the stored 2 must not decide the pick.
  store->SetInt("current_bg", 2);
  std::vector<int> seen;
  for (int i = 0; i < 24; ++i) {
    const MenuBGSelector& menu = Create(false);
    ASSERT_GE(menu.currentBG, 0);
    ASSERT_LT(menu.currentBG, 4);
    EXPECT_EQ(ShownIndex(), menu.currentBG);
    seen.push_back(menu.currentBG);
  }
  std::sort(seen.begin(), seen.end());
  EXPECT_GT(std::unique(seen.begin(), seen.end()) - seen.begin(), 1) << "not always the stored one";
}

TEST_F(MenuBGSelectorTest, ADamagedStoredIndexShowsTheFirstBackgroundRatherThanNone) {
  // With this flag set the menu would take the stored index, and 9 lies past the four backgrounds.
  store->SetInt("coming_from_loading", 1);
  store->SetInt("current_bg", 9);
  const MenuBGSelector& menu = Create(false);
  EXPECT_EQ(menu.currentBG, 0);
  EXPECT_EQ(ShownIndex(), 0);
  EXPECT_TRUE(eng::Log::CapturedContains("background 9 does not exist"));
}

}  // namespace
