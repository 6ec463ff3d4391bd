/*
 * Shared ground for the tests of both shop screens. The fixture starts each test online with
 * first-run skins stored, and the grid builder creates a fully wired disc shop whose holder is
 * still inactive. A test can therefore change preferences or wiring first and then activate the
 * holder, which is when the shop reads them. The small readers look straight into the preferences,
 * so a test can compare what was stored with what is shown.
 */
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "game/menu/ShopManagerDisc.h"
#include "game/services/RewardedVideoRouting.h"
#include "tests/game/services/AdsFixture.h"

namespace shop_test {

// The skin keys as a first run leaves them: ball 0 and chain 0 open, every other one locked, both choices 0.
inline void StoreFirstRunSkins() {
  using game::PrefKeys;
  for (int n = 0; n < PrefKeys::kBallSkinCount; ++n) game::Prefs::Set(PrefKeys::BallLocked(n), n == 0 ? 0 : 1);
  for (int n = 0; n < PrefKeys::kChainSkinCount; ++n) game::Prefs::Set(PrefKeys::ChainLocked(n), n == 0 ? 0 : 1);
  game::Prefs::Set(PrefKeys::kCurrentPlayerBallTex, 0);
  game::Prefs::Set(PrefKeys::kCurrentPlayerChainTex, 0);
}

inline int StoredBall() { return game::Prefs::Get(game::PrefKeys::kCurrentPlayerBallTex); }
inline int StoredChain() { return game::Prefs::Get(game::PrefKeys::kCurrentPlayerChainTex); }
// Locks are stored as integers, and any value but 0 counts as locked.
inline bool BallLocked(int n) { return game::Prefs::Get(game::PrefKeys::BallLocked(n)) != 0; }

// An online engine with the first-run skins stored, where an ad manager can be started (AdsTest).
class ShopTest : public ads_test::AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    // The routing and the internet flag are static, so what one test leaves there would still hold
    // in the next. Both are put back before the skins are stored.
    game::RewardedVideoRouting::Clear();
    game::I_InternetConnect::isInternetAvailable = true;
    StoreFirstRunSkins();
  }
  void TearDown() override {
    game::RewardedVideoRouting::Clear();
    AdsTest::TearDown();
  }
};

// The disc grid's pieces, wired as a scene wires them, under a holder built inactive.
struct DiscGrid {
  // The scene owns all these objects. The pointers here are plain views that must not be used once
  // the holder is destroyed.
  eng::Entity* holder = nullptr;
  game::ShopManagerDisc* disc = nullptr;
  std::array<eng::Button*, game::ShopManagerDisc::kDiscCount> buttons{};
  std::vector<eng::Entity*> covers;
  eng::UiRect* frame = nullptr;
  eng::Text* diamonds = nullptr;
  eng::Text* status = nullptr;

  // Lists the active covers in ascending order. Cover i belongs to ball i, so the list reads as
  // the locked balls: 1 to 15 after a first run.
  std::vector<int> ShownCovers() const {
    std::vector<int> shown;
    for (std::size_t i = 0; i < covers.size(); ++i) {
      if (covers[i]->activeSelf()) shown.push_back(static_cast<int>(i));
    }
    return shown;
  }
};

inline DiscGrid BuildDiscGrid(eng::Scene& scene) {
  DiscGrid g;
  g.holder = &scene.CreateEntity("discShop");
  // Must come before AddComponent, or the shop would wake with its buttons, covers and text fields
  // still unset.
  g.holder->SetActive(false);
  auto& disc = g.holder->AddComponent<game::ShopManagerDisc>();
  for (int i = 0; i < game::ShopManagerDisc::kDiscCount; ++i) {
    // Button and cover are made in the same pass, so one index means the same ball in buttons,
    // covers and the shop's own lists.
    g.buttons[static_cast<std::size_t>(i)] =
        &scene.CreateEntity("disc" + std::to_string(i), g.holder).AddComponent<eng::Button>();
    disc.allDiscButtons[static_cast<std::size_t>(i)] = g.buttons[static_cast<std::size_t>(i)];
    g.covers.push_back(&scene.CreateEntity("lock" + std::to_string(i), g.holder));
    disc.allLockObjs.emplace_back(g.covers.back());
  }
  g.frame = &scene.CreateEntity("selectorImage", g.holder).AddComponent<eng::UiRect>();
  disc.selectorImage = g.frame;
  g.diamonds = &scene.CreateEntity("diamondTextField", g.holder).AddComponent<eng::Text>();
  disc.diamondTextField = g.diamonds;
  g.status = &scene.CreateEntity("videoStatusTextField", g.holder).AddComponent<eng::Text>();
  disc.videoStatusTextField = g.status;
  g.disc = &disc;
  return g;
}

}  // namespace shop_test
