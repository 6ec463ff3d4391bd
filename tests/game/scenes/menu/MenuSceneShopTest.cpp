// The shop panel as the menu will hold it, built in a scene of its own: presses go through the interface system
// as a player's taps do.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/StateDump.h"
#include "engine/input/Input.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/TextMetrics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/menu/ShopManager.h"
#include "game/menu/ShopManagerDisc.h"
#include "game/scenes/level/LevelSceneWidgets.h"
#include "game/scenes/menu/MenuSceneShop.h"
#include "tests/game/menu/ShopFixture.h"
#include "tests/support/TempDir.h"

namespace {

using game::PrefKeys;
using game::Prefs;
using game::ShopManagerDisc;
using shop_test::StoredBall;
namespace shop_ui = game::shop_ui;

constexpr const char* kShopScene = "_shopPanel";

// Fixture for taps on the real shop panel. SetUp only registers the scene; the panel is built when
// Open() loads it, so a test stores its preferences first and the panel comes up with them. The
// two counters stand in for what the menu would do on Back and on a click.
class MenuSceneShopTest : public shop_test::ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    // The reference canvas one to one, so measured text and drawn pixels are in reference pixels.
    engine->SetService<eng::Screen>(std::make_shared<eng::Screen>(eng::Screen{1080, 1920}));
    engine->AddSystem(std::make_unique<eng::Input>());
    engine->AddSystem(std::make_unique<eng::UiSystem>());
    // The builder captures `this` and writes to the counters, so the scene must not outlive the
    // fixture.
    engine->scenes().Register(kShopScene, [this](eng::Scene& scene) {
      eng::Entity& canvas = eng::UiFactory::CreateCanvas(scene).entity();
      eng::Entity& panel = game::level_ui::FullPanel(canvas, "shopPanel", eng::Color::FromHex(0x141A2EFF));
      game::BuildShopPanelContent(
          panel, [this] { ++backs; }, [this] { ++clicks; });
    });
  }

  // Needed before Disc() or a tap by name. The step runs one frame with the scene in place, so the
  // panel is up when this returns.
  void Open() {
    engine->scenes().LoadScene(kShopScene);
    Step();
  }

  // False both for a hidden entity and for a name that does not exist.
  bool Shows(const std::string& name) { return engine->FindActiveEntity(name) != nullptr; }
  ShopManagerDisc& Disc() { return *ShopManagerDisc::Instance.get(); }
  // Throws instead of returning null, so a missing name fails the test with that name in the
  // message rather than crashing at the caller.
  eng::Entity& Active(const std::string& name) {
    eng::Entity* entity = engine->FindActiveEntity(name);
    if (!entity) throw std::runtime_error(name + " is not shown");
    return *entity;
  }
  // Reference points have their origin at the bottom left with y growing upward; the middle of the
  // canvas is (540, 960), which the tests below subtract to get offsets from the panel's centre.
  static glm::vec2 CentreOf(eng::Entity& entity) { return eng::UiRect::Of(entity).ReferenceRect().center(); }

  // A finger down and up on a reference point, a frame apart.
  void TapAt(glm::vec2 reference) {
    const glm::vec2 screen = eng::Canvas::ReferenceToScreen(eng::Canvas::CurrentScreen(), reference);
    eng::Input::Get()->QueueTouchDown(0, screen);
    Step();
    eng::Input::Get()->QueueTouchUp(0);
    Step();
  }
  // Aims at the entity's centre but does not press the entity itself: whatever takes the touch at
  // that point gets it, which is how a lock cover can stop a press meant for the button beneath.
  void Tap(const std::string& name) { TapAt(CentreOf(Active(name))); }

  static std::string Numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

  int backs = 0;
  int clicks = 0;
};

TEST_F(MenuSceneShopTest, ALockCoverKeepsAPressFromSelectingALockedBall) {
  Open();
  ASSERT_TRUE(shop_test::BallLocked(7));
  Tap(Numbered(shop_ui::kDiscButton, 7));
  EXPECT_EQ(StoredBall(), 0);
  EXPECT_EQ(clicks, 0) << "the press never reached the button";

  // Storing the preference does not lift the cover by itself; EnableUnlockedDiscs() brings the
  // panel into line with it.
  Prefs::Set(PrefKeys::BallLocked(7), 0);
  Disc().EnableUnlockedDiscs();
  Tap(Numbered(shop_ui::kDiscButton, 7));
  EXPECT_EQ(StoredBall(), 7);
  EXPECT_EQ(clicks, 1);
  const glm::vec2 frame = CentreOf(Active("selectorImage"));
  const glm::vec2 ball = CentreOf(Active(Numbered(shop_ui::kDiscButton, 7)));
  EXPECT_FLOAT_EQ(frame.x, ball.x);
  EXPECT_FLOAT_EQ(frame.y, ball.y);
  // Balls sit four to a row, 250 px apart, starting at x = -375. Ball 7 is the last of the second
  // row: -375 + 3 * 250 = 375.
  EXPECT_FLOAT_EQ(frame.x - 540.0f, 375.0f) << "anchored from the panel's centre";
  EXPECT_FLOAT_EQ(frame.y - 960.0f, 150.0f);
}

TEST_F(MenuSceneShopTest, EachVideoButtonSitsOnTheCoverOfTheBallItUnlocks) {
  Open();
  for (const int ball : ShopManagerDisc::kVideoDiscs) {
    SCOPED_TRACE(ball);
    // Button names count from 1 and ball indices from 0, so the button for ball 8 ends in 9.
    eng::Entity& video = Active(Numbered(shop_ui::kVideoButton, ball + 1));
    // As a child of the cover, the button disappears with it once the ball is unlocked.
    EXPECT_EQ(video.parent()->name(), Numbered(shop_ui::kLockCover, ball));
    const eng::UiBox cover = eng::UiRect::Of(*video.parent()).ReferenceRect();
    const eng::UiBox badge = eng::UiRect::Of(video).ReferenceRect();
    // The intersection equals the badge only when the badge lies wholly inside the cover.
    EXPECT_EQ(cover.Intersect(badge), badge) << "inside its ball's cell";
  }
  int videoButtons = 0;
  // rfind with position 0 is a starts-with test, and each match adds 1. The count catches an extra
  // button that the loop over kVideoDiscs would not visit.
  engine->ForEachEntity([&](eng::Entity& e) { videoButtons += e.name().rfind(shop_ui::kVideoButton, 0) == 0; });
  EXPECT_EQ(videoButtons, 4);
}

TEST_F(MenuSceneShopTest, AWatchedVideoFromButtonNineOpensBallEightForTheNextPress) {
  // Made before the panel's scene loads; the manager survives scene loads, so its videos are ready
  // when the button is pressed.
  MakeLoadedAds();
  Open();
  Tap(Numbered(shop_ui::kVideoButton, 9));
  ASSERT_EQ(Prefs::Get(PrefKeys::kRewardedAdCallingPoint), game::RewardedVideoRouting::kShopDisc);
  // The default video lasts 5 seconds, so 6 are enough for it to end and for its result to reach
  // the shop.
  StepSeconds(6.0);
  EXPECT_FALSE(shop_test::BallLocked(8));
  EXPECT_FALSE(Shows(Numbered(shop_ui::kLockCover, 8)));
  EXPECT_FALSE(Shows(Numbered(shop_ui::kVideoButton, 9))) << "nothing left to unlock there";
  EXPECT_EQ(Active("videoStatusTextField").GetComponent<eng::Text>()->text, "New Skin Unlocked!");
  // The reward unlocks the ball without choosing it; the stored ball changes only with the press
  // below.
  EXPECT_EQ(StoredBall(), 0);
  Tap(Numbered(shop_ui::kDiscButton, 8));
  EXPECT_EQ(StoredBall(), 8);
}

TEST_F(MenuSceneShopTest, TheBrowserViewChoosesBallsAndChainsAndItsBackReturnsToTheGridWithTheFrameFollowing) {
  Prefs::Set(PrefKeys::BallLocked(1), 0);
  Open();
  EXPECT_FALSE(Shows(shop_ui::kBrowserView));
  Tap(shop_ui::kBrowserButton);
  EXPECT_TRUE(Shows(shop_ui::kBrowserView));
  EXPECT_FALSE(Shows(shop_ui::kGridView));
  EXPECT_FALSE(Shows("spikeBallLockMessage"));

  // From ball 0 to ball 1, which was unlocked before opening, so browsing to it also stores it.
  Tap("spikeBallNextButton");
  EXPECT_EQ(StoredBall(), 1);
  Tap("chainNextButton");
  EXPECT_TRUE(Shows("chainLockMessage")) << "chain 1 is locked";
  // Browsing to a locked chain shows its message but leaves the stored choice alone.
  EXPECT_EQ(shop_test::StoredChain(), 0);

  Tap(shop_ui::kBrowserBackButton);
  EXPECT_TRUE(Shows(shop_ui::kGridView));
  EXPECT_FALSE(Shows(shop_ui::kBrowserView));
  // Ball 1 is in the second column: -375 + 250 = -125.
  EXPECT_FLOAT_EQ(CentreOf(Active("selectorImage")).x - 540.0f, -125.0f) << "the frame moved to ball 1";

  Tap(shop_ui::kBackButton);
  EXPECT_EQ(backs, 1);
  // One click for each of the five taps: browser, next ball, next chain, browser back and back.
  // Only the last one reaches the panel's own back callback.
  EXPECT_EQ(clicks, 5);
}

TEST_F(MenuSceneShopTest, AShopLeftInTheBrowserOpensOnTheGridAgain) {
  Open();
  Tap(shop_ui::kBrowserButton);
  // Keep the reference: once the panel is inactive, a search among active entities no longer finds
  // it.
  eng::Entity& panel = Active("shopPanel");
  panel.SetActive(false);  // the menu's Back key leaves the shop from the browser
  Prefs::Set(PrefKeys::kCurrentPlayerBallTex, 15);
  // Called while the panel is still hidden, so the grid is already the current view when it is
  // shown again.
  game::ShowShopGrid(panel);
  panel.SetActive(true);
  EXPECT_TRUE(Shows(shop_ui::kGridView));
  EXPECT_FALSE(Shows(shop_ui::kBrowserView));
  // Ball 15 is two rows below ball 7's row at y = 150, and rows are 300 px apart: 150 - 600 =
  // -450.
  EXPECT_FLOAT_EQ(CentreOf(Active("selectorImage")).y - 960.0f, -450.0f);
}

TEST_F(MenuSceneShopTest, ScriptsChooseABallByTheShopsClassName) {
  Open();
  eng::Component* shop = engine->FindActiveComponent("ShopManagerDisc");
  ASSERT_NE(shop, nullptr);
  // Calls the method directly with no touch involved, so a lock cover has no say in it.
  ASSERT_TRUE(shop->CallMethod("SelectDisc", 5));
  EXPECT_EQ(StoredBall(), 5);
  const nlohmann::json dump = eng::StateDump::Capture(*engine, store.get());
  // Ball 5 is in the second row, second column, hence the selector at (-125, 150). The dump keeps
  // `ballOnScreen` apart from `ball`: it stays 0 here.
  EXPECT_EQ(dump["shop"],
            (nlohmann::json{{"ball", 5}, {"selector", {-125.0f, 150.0f}}, {"chain", 0}, {"ballOnScreen", 0}}));
}

// ---------------------------------------------------------------- readable at a glance

struct ShownText {
  std::string name;
  std::string text;
  eng::UiBox rect;
  // Not clipped to `rect`; the part that sticks out is what ExpectReadable looks for.
  eng::UiBox drawn;
};

// Places a text of the given size in its rect by alignment. With column 1 and row 1, a 100 by 40
// text in a rect from (0, 0) to (300, 100) gives x = 150 - 50 and y = 50 - 20, so the box runs
// from (100, 30) to (200, 70). Text larger than the rect is not clamped and spills over.
eng::UiBox DrawnBox(const eng::UiBox& rect, glm::vec2 size, eng::TextAlign align) {
  // Relies on the alignment values running row by row from upper left to lower right, 0 to 8.
  const int column = static_cast<int>(align) % 3;  // left, centre, right
  const int row = static_cast<int>(align) / 3;     // upper, middle, lower
  const float x = column == 0 ? rect.min.x : column == 1 ? rect.center().x - 0.5f * size.x : rect.max.x - size.x;
  const float y = row == 0 ? rect.max.y - size.y : row == 1 ? rect.center().y - 0.5f * size.y : rect.min.y;
  return {{x, y}, {x + size.x, y + size.y}};
}

// Every visible text of the canvas with its rect and the box its glyphs take, measured in the real font.
std::vector<ShownText> VisibleTexts() {
  std::vector<ShownText> texts;
  for (eng::Canvas* canvas : eng::Canvas::ActiveCanvases()) {
    canvas->Walk(eng::Canvas::CurrentScreen(), [&](const eng::Canvas::Visit& visit) {
      const auto* text = dynamic_cast<const eng::Text*>(&visit.component);
      // An empty text draws nothing, so it has no box to check.
      if (!text || text->text.empty()) return;
      const glm::vec2 size = eng::TextMetrics::Measure(text->text, text->fontSize);
      texts.push_back({visit.component.entity().name(), text->text, visit.context.rect,
                       DrawnBox(visit.context.rect, size, text->alignment)});
    });
  }
  return texts;
}

// Checks each text against its own rect, the canvas and the texts after it; starting at i + 1
// compares each pair once. A drawn box from x = -10 to 310 in a rect from 0 to 300 intersects to
// 0..300, which differs from the drawn box and fails.
void ExpectReadable(const std::vector<ShownText>& texts) {
  const eng::UiBox canvas{{0.0f, 0.0f}, {eng::Screen::kCanvasWidth, eng::Screen::kCanvasHeight}};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const ShownText& t = texts[i];
    SCOPED_TRACE(t.name + " \"" + t.text + "\"");
    EXPECT_EQ(t.rect.Intersect(t.drawn), t.drawn) << "cut off by its own rect";
    EXPECT_EQ(canvas.Intersect(t.drawn), t.drawn) << "off the screen";
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      EXPECT_TRUE(t.drawn.Intersect(texts[j].drawn).IsEmpty()) << "overlaps " << texts[j].name;
    }
  }
}

TEST_F(MenuSceneShopTest, EveryTextOfBothViewsFitsItsPlaceAndOverlapsNoOther) {
  Prefs::Set(PrefKeys::kTotalDiamonds, 999999);
  Open();
  eng::Text& status = *Active("videoStatusTextField").GetComponent<eng::Text>();
  for (const char* message : {"No Internet connection", "No Ad Available.\nTry Again.", "New Skin Unlocked!",
                              "Please watch full AD.", "AD failed to load.\nTry Again."}) {
    SCOPED_TRACE(message);
    // Written straight to the component. VisibleTexts() measures the current string, so no frame
    // is needed between messages, and no ad has to produce them.
    status.text = message;
    ExpectReadable(VisibleTexts());
  }
  Tap(shop_ui::kBrowserButton);
  // Both lock messages up at once.
  Tap("spikeBallNextButton");
  Tap("chainNextButton");
  ASSERT_TRUE(Shows("spikeBallLockMessage"));
  ASSERT_TRUE(Shows("chainLockMessage"));
  ExpectReadable(VisibleTexts());
}

// A look at the panel as drawn. The picture is kept in the test's directory while it runs.
TEST_F(MenuSceneShopTest, TheDrawnGridShowsTheFrameOnTheChosenBallAndDarkGlassOnLockedOnes) {
  // Ball 5 is stored as open and chosen before the panel is built, so the frame is on it from the
  // first render.
  Prefs::Set(PrefKeys::BallLocked(5), 0);
  Prefs::Set(PrefKeys::kCurrentPlayerBallTex, 5);
  Open();
  eng::OffscreenRenderer renderer(1);
  // Reads the last rendered picture, so a change on the panel shows only after another Render().
  // The packed value holds red in bits 16 to 23, then green, then blue: 0xFFD040 gives (255, 208,
  // 64).
  const auto pixel = [&](glm::vec2 fromCentre) {
    const glm::vec2 draw = eng::Canvas::ReferenceToDraw(eng::Canvas::CurrentScreen(), glm::vec2(540, 960) + fromCentre);
    const std::uint32_t p = renderer.ReadPixel(static_cast<int>(draw.x), static_cast<int>(draw.y));
    return glm::ivec3((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  };
  // The upper limit on blue rejects white and light greys: (255, 208, 64) passes, (255, 255, 255)
  // does not.
  const auto gold = [&](glm::vec2 fromCentre) {
    const glm::ivec3 c = pixel(fromCentre);
    return c.r > 200 && c.g > 150 && c.b < 140;
  };
  const auto brightness = [&](glm::vec2 fromCentre) {
    const glm::ivec3 c = pixel(fromCentre);
    return c.r + c.g + c.b;
  };
  renderer.Render(*engine);
  testing_support::TempDir dir;
  std::string error;
  ASSERT_TRUE(renderer.SaveScreenshot(dir.File("shop.png"), error)) << error;

  // The frame's gold band, 12 px in from the left side of its 250 px square.
  const glm::vec2 ball5{-125.0f, 150.0f};
  const glm::vec2 ball4{-375.0f, 150.0f};
  const glm::vec2 band{-125.0f + 12.0f, 0.0f};
  EXPECT_TRUE(gold(ball5 + band));
  EXPECT_FALSE(gold(ball4 + band)) << "no frame round a ball not chosen";

  // Ball 6 under its glass, then open.
  const glm::vec2 ball6{125.0f, 150.0f};
  // Taken before the unlock, because the second render replaces the pixels.
  const int covered = brightness(ball6);
  Prefs::Set(PrefKeys::BallLocked(6), 0);
  Disc().EnableUnlockedDiscs();
  Step();
  renderer.Render(*engine);
  // The sum of three channels runs from 0 to 765, so the ball must gain more than 20 per channel
  // on average; a tiny change in shading does not pass.
  EXPECT_GT(brightness(ball6), covered + 60);
}

}  // namespace
