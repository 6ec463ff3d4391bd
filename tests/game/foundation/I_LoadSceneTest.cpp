// The start-up loaders on a small scene pair: "splash" holds the loader, "next" needs three steps of
// preparation (so an asynchronous load shows progress over three frames) and then replaces it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/I_LoadScene.h"
#include "game/foundation/I_LoadScene2.h"
#include "tests/support/EngineFixture.h"

namespace {

using game::I_LoadScene;
using game::I_LoadScene2;
using Lines = std::vector<std::string>;

constexpr int kStepsOfNext = 3;
constexpr int kFramesPerSecond = 60;

class I_LoadSceneTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::vector<eng::PreparationStep> steps;
    for (int i = 0; i < kStepsOfNext; ++i) {
      steps.push_back({"piece", [this, i] { return piecesMade > i; }, [this] { ++piecesMade; }});
    }
    engine->scenes().Register(
        "next", [](eng::Scene& s) { s.CreateEntity("nextRoot"); }, steps);
  }

  // The splash scene with its loader, set up by `configure` before the scene starts.
  template <class Loader>
  Loader& OpenSplash(std::function<void(Loader&)> configure) {
    engine->scenes().Register("splash", [this, configure](eng::Scene& s) {
      eng::Entity& root = s.CreateEntity("loader");
      Loader& loader = root.AddComponent<Loader>();
      if constexpr (std::is_same_v<Loader, I_LoadScene2>) {
        loader.loadingText = &s.CreateEntity("loadingText", &root).AddComponent<eng::Text>();
        loader.loadingBarImage = &s.CreateEntity("loadingBar", &root).AddComponent<eng::Image>();
      }
      configure(loader);
      splashLoader = &loader;
    });
    engine->scenes().LoadScene("splash");
    eng::Log::ClearCaptured();
    return static_cast<Loader&>(*splashLoader);
  }

  std::string ActiveName() const { return engine->scenes().activeScene()->name(); }

  // Steps until the scene changes, at most `limit` frames; the frame it changed in, or -1.
  int FramesUntilTheSceneChanges(int limit) {
    const std::string before = ActiveName();
    for (int frame = 1; frame <= limit; ++frame) {
      Step();
      if (piecesMade > 0 && firstPieceFrame < 0) firstPieceFrame = frame;
      if (ActiveName() != before) return frame;
    }
    return -1;
  }

  static Lines ProgressLines() {
    Lines lines;
    for (const eng::Log::Entry& entry : eng::Log::Captured()) {
      if (entry.channel == eng::Log::Channel::Console && entry.text.rfind("Loading progress", 0) == 0) {
        lines.push_back(entry.text);
      }
    }
    return lines;
  }

  int piecesMade = 0;
  int firstPieceFrame = -1;
  eng::Component* splashLoader = nullptr;
};

TEST_F(I_LoadSceneTest, FieldsStartAsTheStartUpScenesExpect) {
  const I_LoadScene plain;
  const I_LoadScene2 withProgress;
  for (const I_LoadScene* loader : {&plain, static_cast<const I_LoadScene*>(&withProgress)}) {
    EXPECT_TRUE(loader->isAsync);
    EXPECT_EQ(loader->timeDelay, 0.0f);
    EXPECT_EQ(loader->sceneToLoad, "SCENE_NAME");
  }
  EXPECT_FALSE(withProgress.pendingLoad());
}

// I_LoadScene waits its delay, then loads; an asynchronous load takes over as soon as it is prepared.
TEST_F(I_LoadSceneTest, PlainLoaderLoadsAfterItsDelayAsynchronouslyOrAtOnce) {
  const struct {
    bool isAsync;
    int framesFromFirstPieceToSwitch;
  } cases[] = {{true, kStepsOfNext}, {false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.isAsync ? "async" : "at once");
    piecesMade = 0;
    firstPieceFrame = -1;
    OpenSplash<I_LoadScene>([&c](I_LoadScene& loader) {
      loader.isAsync = c.isAsync;
      loader.timeDelay = 0.5f;
      loader.sceneToLoad = "next";
    });
    const int switched = FramesUntilTheSceneChanges(100);
    EXPECT_EQ(ActiveName(), "next");
    // Nothing before half a second; then one piece a frame, or all at once.
    EXPECT_GE(firstPieceFrame, kFramesPerSecond / 2);
    EXPECT_LE(firstPieceFrame, kFramesPerSecond / 2 + 2);
    EXPECT_EQ(switched - firstPieceFrame, c.framesFromFirstPieceToSwitch);
    EXPECT_EQ(piecesMade, kStepsOfNext);
    EXPECT_TRUE(ProgressLines().empty());
  }
}

TEST_F(I_LoadSceneTest, ProgressLoaderShowsEachFramesProgressAndLetsTheSceneInAtNinetyPercent) {
  I_LoadScene2& loader = OpenSplash<I_LoadScene2>([](I_LoadScene2& l) {
    l.timeDelay = 0.0f;
    l.sceneToLoad = "next";
  });
  eng::Text& text = *loader.loadingText.Get();
  eng::Image& bar = *loader.loadingBarImage.Get();
  Step();  // the delayed call starts the load; the first piece is made at the frame's end
  ASSERT_TRUE(loader.pendingLoad());
  EXPECT_FALSE(loader.pendingLoad()->allowSceneActivation) << "held back until the bar is full";
  EXPECT_TRUE(ProgressLines().empty());

  const struct {
    const char* line;
    const char* text;
    float fill;
  } frames[] = {{"Loading progress : 0.3", "Loading 31%", 0.315f}, {"Loading progress : 0.6", "Loading 63%", 0.63f}};
  for (const auto& f : frames) {
    SCOPED_TRACE(f.line);
    eng::Log::ClearCaptured();
    Step();
    EXPECT_EQ(ProgressLines(), Lines{f.line});
    EXPECT_EQ(text.text, f.text);
    EXPECT_FLOAT_EQ(bar.fillAmount, f.fill);
    EXPECT_EQ(ActiveName(), "splash");
  }
  std::shared_ptr<eng::AsyncOperation> load = loader.pendingLoad();
  eng::Log::ClearCaptured();
  Step();  // reads 0.9: "Done", and the held activation is released, so the scene changes at this frame's end
  EXPECT_EQ(ProgressLines(), Lines{"Loading progress : 0.9"});
  EXPECT_EQ(ActiveName(), "next");
  EXPECT_TRUE(load->isDone());
}

TEST_F(I_LoadSceneTest, ProgressLoaderWithoutAsyncLoadsAtOnceAndShowsNoProgress) {
  I_LoadScene2& loader = OpenSplash<I_LoadScene2>([](I_LoadScene2& l) {
    l.isAsync = false;
    l.sceneToLoad = "next";
  });
  EXPECT_EQ(loader.loadingText.Get()->text, "");
  EXPECT_EQ(FramesUntilTheSceneChanges(5), 1);
  EXPECT_EQ(piecesMade, kStepsOfNext);
  EXPECT_TRUE(ProgressLines().empty());
}

// The placeholder name (or any unknown one) is reported; the splash stays and nothing is shown as progress.
TEST_F(I_LoadSceneTest, UnknownSceneKeepsTheSplashRunningWithoutProgress) {
  OpenSplash<I_LoadScene>([](I_LoadScene&) {});
  EXPECT_EQ(FramesUntilTheSceneChanges(30), -1);
  EXPECT_TRUE(eng::Log::CapturedContains("cannot load scene \"SCENE_NAME\""));

  I_LoadScene2& loader = OpenSplash<I_LoadScene2>([](I_LoadScene2&) {});
  EXPECT_EQ(FramesUntilTheSceneChanges(30), -1);
  EXPECT_TRUE(eng::Log::CapturedContains("cannot load scene \"SCENE_NAME\""));
  EXPECT_FALSE(loader.pendingLoad());
  EXPECT_TRUE(ProgressLines().empty());
  EXPECT_EQ(loader.loadingText.Get()->text, "");
}

}  // namespace
