/*
 * Exercises the skin browser, which has a ball row of ten and a chain row of eight, each with a
 * picture, a selection dot and a lock message. Setup leaves the browser wired but inactive, and
 * activating it loads the stored choices. Stepping through a row moves what is on screen, and the
 * choice is stored only when the item reached is unlocked, so the tests compare the two
 * separately. A table of rows lets the same checks run on balls and chains.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/StateDump.h"
#include "engine/ui/Image.h"
#include "game/menu/ShopManager.h"
#include "tests/game/menu/ShopFixture.h"

namespace {

using game::PrefKeys;
using game::Prefs;
using game::ShopManager;

// The index is part of the name, so the item on screen can be told from its sprite alone: prefix
// "ball" and count 16 give ball0 to ball15.
std::vector<eng::SpriteRef> NamedSprites(const std::string& prefix, int count) {
  std::vector<eng::SpriteRef> sprites;
  for (int i = 0; i < count; ++i) {
    auto sprite = std::make_shared<eng::Sprite>();
    sprite->name = prefix + std::to_string(i);
    sprites.push_back(sprite);
  }
  return sprites;
}

// The browser's widgets under a holder built inactive; the scene's sprite lists hold all sixteen balls.
class ShopManagerTest : public shop_test::ShopTest {
 protected:
  // What one row of the browser is made of, so a case can run on either row.
  struct Row {
    const char* name;
    // How many items the row steps through, which for balls is fewer than the sprites it holds.
    int count;
    std::function<void(ShopManager&)> next;
    std::function<void(ShopManager&)> previous;
    std::function<int(const ShopManager&)> onScreen;
    std::function<int()> stored;
    std::function<game::IntKey(int)> lockedKey;
    eng::Image* display;
    eng::Entity* dot;
    eng::Entity* lockMessage;
  };

  void SetUp() override {
    ShopTest::SetUp();
    holder = &scene().CreateEntity("browser");
    holder->SetActive(false);
    browser = &holder->AddComponent<ShopManager>();
    // Each chained assignment gives the browser and the fixture the same object, so a test can
    // look at a widget without going through the browser.
    browser->spikeBallDisplay = ballDisplay = &Make("spikeBallDisplay").AddComponent<eng::Image>();
    browser->chainDisplay = chainDisplay = &Make("chainDisplay").AddComponent<eng::Image>();
    browser->allSpikeBallSprites = NamedSprites("ball", PrefKeys::kBallSkinCount);
    browser->allChainSprites = NamedSprites("chain", PrefKeys::kChainSkinCount);
    browser->selectionDotSpikeBall = ballDot = &Make("selectionDotSpikeBall");
    browser->selectionDotChain = chainDot = &Make("selectionDotChain");
    browser->spikeBallLockMessage = ballLock = &Make("spikeBallLockMessage");
    browser->chainLockMesssage = chainLock = &Make("chainLockMesssage");
  }

  eng::Entity& Make(const char* name) { return scene().CreateEntity(name, holder); }
  // The browser reads the stored choices at this point, so preferences meant for the opening state
  // must be written earlier.
  void Show() { holder->SetActive(true); }

  // The rows copy the widget pointers, so they can be built only after SetUp has filled them. The
  // names double as sprite prefixes and as the key that Store tests.
  std::vector<Row> Rows() {
    return {
        {"ball", 10, [](ShopManager& s) { s.OnBallNextClick(); }, [](ShopManager& s) { s.OnBallPreviousClick(); },
         [](const ShopManager& s) { return s.currentBallOnScreen; }, shop_test::StoredBall, PrefKeys::BallLocked,
         ballDisplay, ballDot, ballLock},
        {"chain", 8, [](ShopManager& s) { s.OnChainNextClick(); }, [](ShopManager& s) { s.OnChainPreviousClick(); },
         [](const ShopManager& s) { return s.currentChainOnScreen; }, shop_test::StoredChain, PrefKeys::ChainLocked,
         chainDisplay, chainDot, chainLock},
    };
  }

  static void UnlockAll() {
    for (int n = 0; n < PrefKeys::kBallSkinCount; ++n) Prefs::Set(PrefKeys::BallLocked(n), 0);
    for (int n = 0; n < PrefKeys::kChainSkinCount; ++n) Prefs::Set(PrefKeys::ChainLocked(n), 0);
  }
  // Any name but "ball" goes to the chain key.
  static void Store(const Row& row, int item) {
    Prefs::Set(std::string(row.name) == "ball" ? PrefKeys::kCurrentPlayerBallTex : PrefKeys::kCurrentPlayerChainTex,
               item);
  }
  // A disabled display and a missing sprite give the same answer, since neither puts a picture on
  // screen.
  static std::string Shown(const eng::Image* display) {
    return display->enabled() && display->sprite ? display->sprite->name : "<nothing>";
  }
  static float DotX(const Row& row) { return row.dot->transform().localPosition().x; }

  eng::Entity* holder = nullptr;
  ShopManager* browser = nullptr;
  eng::Image* ballDisplay = nullptr;
  eng::Image* chainDisplay = nullptr;
  eng::Entity* ballDot = nullptr;
  eng::Entity* chainDot = nullptr;
  eng::Entity* ballLock = nullptr;
  eng::Entity* chainLock = nullptr;
};

TEST_F(ShopManagerTest, OpeningTheBrowserShowsTheStoredChoicesWithTheirDotsAndNoLockMessage) {
  Prefs::Set(PrefKeys::kCurrentPlayerBallTex, 4);
  Prefs::Set(PrefKeys::kCurrentPlayerChainTex, 7);
  // Both messages are switched on first, so finding them off proves that opening the browser hides
  // them.
  ballLock->SetActive(true);
  chainLock->SetActive(true);
  Show();
  EXPECT_EQ(browser->currentBallOnScreen, 4);
  EXPECT_EQ(browser->currentChainOnScreen, 7);
  EXPECT_EQ(Shown(ballDisplay), "ball4");
  EXPECT_EQ(Shown(chainDisplay), "chain7");
  // The dots are 40 apart: ball 4 of ten sits at -180 + 4 * 40 = -20, and chain 7 of eight at -140
  // + 7 * 40 = 140.
  EXPECT_FLOAT_EQ(ballDot->transform().localPosition().x, -20.0f);
  EXPECT_FLOAT_EQ(chainDot->transform().localPosition().x, 140.0f);
  EXPECT_FALSE(ballLock->activeSelf());
  EXPECT_FALSE(chainLock->activeSelf());
}

TEST_F(ShopManagerTest, EachRowWrapsAtBothEndsAndAnUnlockedItemBecomesTheChoice) {
  // A locked item would be shown but not stored, and the stored() check below would fail.
  UnlockAll();
  const struct {
    const char* row;
    int from;
    bool next;
    int to;
  } cases[] = {
      {"ball", 9, true, 0},  {"ball", 0, false, 9},  {"ball", 3, true, 4},  {"ball", 3, false, 2},
      {"chain", 7, true, 0}, {"chain", 0, false, 7}, {"chain", 5, true, 6}, {"chain", 5, false, 4},
  };
  Show();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.row) + " from " + std::to_string(c.from) + (c.next ? " next" : " previous"));
    for (const Row& row : Rows()) {
      if (std::string(row.name) != c.row) continue;
      Store(row, c.from);
      // Loads the choice just stored into the browser that is already open; without it the step
      // would start from the previous case's item.
      browser->InitializeShop();
      (c.next ? row.next : row.previous)(*browser);
      EXPECT_EQ(row.onScreen(*browser), c.to);
      EXPECT_EQ(row.stored(), c.to);
      EXPECT_EQ(Shown(row.display), row.name + std::to_string(c.to));
      EXPECT_FLOAT_EQ(DotX(row), ShopManager::SelectionDotX(c.to, row.count));
      EXPECT_FALSE(row.lockMessage->activeSelf());
    }
  }
}

TEST_F(ShopManagerTest, BrowsingOntoALockedItemShowsItsLockMessageAndKeepsTheStoredChoice) {
  Show();
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.name);
    // Opens item 2 and leaves 1 locked, so the walk 0, 1, 2, 1, 0 crosses a locked item in both
    // directions.
    Prefs::Set(row.lockedKey(2), 0);
    row.next(*browser);  // 1: locked
    EXPECT_EQ(row.onScreen(*browser), 1);
    EXPECT_EQ(Shown(row.display), row.name + std::string("1")) << "a locked item is still shown";
    EXPECT_TRUE(row.lockMessage->activeSelf());
    EXPECT_EQ(row.stored(), 0);
    row.next(*browser);  // 2: open
    EXPECT_FALSE(row.lockMessage->activeSelf());
    EXPECT_EQ(row.stored(), 2);
    // This step lands on locked item 1 and leaves 2 stored. The next reaches 0, which is open and
    // becomes the choice.
    row.previous(*browser);
    row.previous(*browser);  // back past the locked one to 0
    EXPECT_EQ(row.stored(), 0);
  }
}

TEST_F(ShopManagerTest, TheDotsSitFortyApartCentredOnTheirRowAndOtherValuesTakeItemZerosPlace) {
  // The first dot is at -20 * (count - 1), so ten items run from -180 to 180 and eight from -140
  // to 140. An item equal to the count, or below 0, gets the first dot's place.
  const struct {
    int item;
    int count;
    float x;
  } cases[] = {
      {0, 10, -180.0f}, {9, 10, 180.0f}, {4, 10, -20.0f}, {10, 10, -180.0f}, {-1, 10, -180.0f},
      {0, 8, -140.0f},  {7, 8, 140.0f},  {3, 8, -20.0f},  {8, 8, -140.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.item) + " of " + std::to_string(c.count));
    EXPECT_FLOAT_EQ(ShopManager::SelectionDotX(c.item, c.count), c.x);
  }
}

// The grid offers sixteen balls, the browser ten: a ball chosen in the grid past 9 is shown as it is.
TEST_F(ShopManagerTest, AStoredBallPastTheBrowsersTenIsShownAndStepsBackIntoTheRow) {
  Prefs::Set(PrefKeys::kCurrentPlayerBallTex, 12);
  Show();
  EXPECT_EQ(browser->currentBallOnScreen, 12);
  EXPECT_EQ(Shown(ballDisplay), "ball12");
  // Ball 12 has a picture but no dot of its own in a row of ten, so the dot takes item 0's place.
  EXPECT_FLOAT_EQ(ballDot->transform().localPosition().x, -180.0f);
  browser->OnBallNextClick();
  EXPECT_EQ(browser->currentBallOnScreen, 0);
  EXPECT_EQ(shop_test::StoredBall(), 0);

  Prefs::Set(PrefKeys::kCurrentPlayerBallTex, 12);
  // Going next has stored ball 0, so 12 is stored again and reloaded before trying the other
  // direction.
  browser->ShowSelectedBall();
  browser->OnBallPreviousClick();
  // From past the end, previous lands on the row's last ball, 9, and not on 11.
  EXPECT_EQ(browser->currentBallOnScreen, 9);
  EXPECT_EQ(shop_test::StoredBall(), 12) << "ball 9 is locked";
}

TEST_F(ShopManagerTest, AChoiceWithoutAPictureShowsNothingAndCannotBeStoredFromHere) {
  // 40 is past the sixteen sprites, so there is no picture to show and no skin to unlock.
  Prefs::Set(PrefKeys::kCurrentPlayerBallTex, 40);
  Show();
  EXPECT_EQ(Shown(ballDisplay), "<nothing>");
  // An item without a skin is treated like a locked one: the message appears and the stored 40 is
  // not touched.
  browser->CheckAndSetSpikeBallProperties();
  EXPECT_TRUE(ballLock->activeSelf());
  EXPECT_EQ(shop_test::StoredBall(), 40);
  // Next from beyond the row goes to ball 0, and the display, which was showing nothing, has to
  // come on again.
  browser->OnBallNextClick();
  EXPECT_EQ(Shown(ballDisplay), "ball0") << "the picture comes back with a real item";
}

TEST_F(ShopManagerTest, TheStateDumpAddsTheChainAndTheBallOnScreen) {
  // Chain 1 is opened so that stepping to it stores it. Ball 1 stays locked, so the stored ball is
  // still 0 and the 1 expected in ballOnScreen can come only from the live browser.
  Prefs::Set(PrefKeys::ChainLocked(1), 0);
  Show();
  browser->OnChainNextClick();
  browser->OnBallNextClick();
  const nlohmann::json dump = eng::StateDump::Capture(*engine, store.get());
  EXPECT_EQ(dump["shop"]["chain"], 1);
  EXPECT_EQ(dump["shop"]["ballOnScreen"], 1);
}

}  // namespace
