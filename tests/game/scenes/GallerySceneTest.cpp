/*
 * Opens the gallery scene in a test engine and checks what it plays, spawns and draws. The fixture
 * adds the input, interface and audio systems, then registers the scene's builder before loading
 * it by name; each test steps frames itself before it looks at entities, recorded sounds or
 * pixels.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/input/Input.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/gallery/GalleryDirector.h"
#include "game/scenes/GalleryScene.h"
#include "tests/support/EngineFixture.h"

namespace {

class GallerySceneTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine->AddSystem(std::make_unique<eng::Input>());
    engine->AddSystem(std::make_unique<eng::UiSystem>());
    engine->AddSystem(std::make_unique<eng::AudioSystem>());
    engine->scenes().Register(game::kGallerySceneName, game::BuildGalleryScene);
    engine->scenes().LoadScene(game::kGallerySceneName);
  }
};

TEST_F(GallerySceneTest, SoundButtonPlaysTheSynthesisedChime) {
  Step(2);
  eng::Entity* button = engine->FindActiveEntity("playSoundButton");
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->GetComponent<eng::Button>()->Press());
  Step();
  const auto& plays = eng::AudioSystem::Find()->recording()->plays();
  ASSERT_FALSE(plays.empty());
  EXPECT_EQ(plays.back().clip, "gallery_chime");
}

TEST_F(GallerySceneTest, SparkBurstsComeAndGoEverySecond) {
  int peak = 0;
  for (int frame = 0; frame < 120; ++frame) {
    Step();
    int sparks = 0;
    engine->ForEachEntity([&](eng::Entity& e) { sparks += e.name() == "sparks" ? 1 : 0; });
    // The highest count proves that sparks appeared at all: a scene that never made one would
    // satisfy the upper limit in every frame.
    peak = std::max(peak, sparks);
    EXPECT_LE(sparks, 2) << "bursts must remove themselves";
  }
  EXPECT_GE(peak, 1);
}

TEST_F(GallerySceneTest, RendersOffscreenWithTheWorldAndTheInterface) {
  Step(10);
  eng::OffscreenRenderer renderer(1);
  renderer.Render(*engine);
  // The title bar area holds light text pixels over the dark background.
  int light = 0;
  for (int x = 40; x < 500; ++x) {
    const std::uint32_t pixel = renderer.ReadPixel(x, 66);
    // Two colour channels must both pass 200, so 0x00E0D040 counts with 224 and 208, while
    // 0x00E04040 fails with 64.
    if (((pixel >> 16) & 0xFF) > 200 && ((pixel >> 8) & 0xFF) > 200) ++light;
  }
  EXPECT_GT(light, 20);
}

}  // namespace
