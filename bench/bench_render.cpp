// One frame drawn offscreen at 1080 × 1920: 300 sprites from four textures and 40 texts.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Drawable.h"
#include "engine/render/Fonts.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"

namespace {

constexpr int kSprites = 300;
constexpr int kTexts = 40;

// Paints a filled circle touching the edges of a square texture, leaving the corners at zero.
eng::TextureRef Disc(const std::string& name, int side, std::uint32_t argb) {
  auto texture = std::make_shared<eng::Texture>(name, side, side);
  auto& pixels = texture->MutablePixels();
  const float radius = static_cast<float>(side) / 2.0f;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - radius;
      const float dy = static_cast<float>(y) + 0.5f - radius;
      // Distances run from pixel centres, hence the half added above. With side 32 the radius is
      // 16: pixel (0, 0) lies at (-15.5, -15.5), and 480.5 exceeds 256, so it stays empty; pixel
      // (0, 16) gives 240.5 and is filled.
      pixels[static_cast<std::size_t>(y * side + x)] = dx * dx + dy * dy <= radius * radius ? argb : 0u;
    }
  }
  return texture;
}

// The interface: a column of labels, like a shop list or a results screen.
class Labels : public eng::Component, public eng::OverlayDrawable {
 public:
  bool changeEveryFrame = false;
  void DrawOverlay(eng::DrawList& list, const eng::Screen& /*screen*/) const override {
    // Counts draws rather than engine ticks, because the benchmark repaints without ticking.
    ++frame_;
    for (int i = 0; i < kTexts; ++i) {
      eng::DrawItem text;
      text.kind = eng::DrawItem::Kind::Text;
      // With changing text, label 3 on the seventh draw reads 3007; otherwise it stays at 3000, so
      // its line is the same in every frame.
      const int value = changeEveryFrame ? i * 1000 + frame_ : i * 1000;
      text.text = "Height " + std::to_string(value) + " m";
      text.fontSize = 36.0f + static_cast<float>(i % 3) * 12.0f;
      // Even labels go to a column centred at x = 270, odd ones at 810, with rows 90 apart. The
      // last label, 39, lands at y = 60 + 19 * 90 = 1770, still inside the 1920 high screen.
      text.center = {270.0f + static_cast<float>(i % 2) * 540.0f, 60.0f + static_cast<float>(i / 2) * 90.0f};
      text.size = {500.0f, 80.0f};
      text.align = i % 2 ? eng::TextAlign::MiddleRight : eng::TextAlign::MiddleLeft;
      list.Add(std::move(text));
    }
  }

 private:
  // Mutable because DrawOverlay is const yet has to advance the count.
  mutable int frame_ = 0;
};

class RenderBench {
 public:
  RenderBench(bool changingText, unsigned threads) : renderer_(threads) {
    engine_.SetService<eng::Screen>(std::make_shared<eng::Screen>(eng::Screen{1080, 1920}));
    // The builder captures this, so the object must stay where it was constructed for as long as
    // the scene may be built again.
    engine_.scenes().Register("bench", [this, changingText](eng::Scene& scene) { Build(scene, changingText); });
    engine_.scenes().LoadScene("bench");
    engine_.Tick();
  }
  // Only paints. The engine ticked once in the constructor, so the sprites stand still and label
  // text is all that can differ between frames.
  void Frame() { renderer_.Render(engine_); }
  std::uint32_t Probe() const { return renderer_.ReadPixel(540, 960); }

 private:
  void Build(eng::Scene& scene, bool changingText) {
    eng::Entity& camera = scene.CreateEntity("camera");
    camera.transform().SetPosition({0.0f, 10.0f, 0.0f});
    camera.AddComponent<eng::Camera>().backgroundColor = eng::Color::FromHex(0x18324AFFu);
    const eng::TextureRef textures[] = {Disc("ball", 128, 0xFFCC3333u), Disc("enemy", 96, 0xFF33CC66u),
                                        Disc("gem", 64, 0xFF66AAFFu), Disc("spark", 32, 0xFFFFEE88u)};
    eng::Random& random = engine_.effectsRandom();
    for (int i = 0; i < kSprites; ++i) {
      eng::Entity& e = scene.CreateEntity("sprite");
      e.transform().SetPosition({random.Range(-4.5f, 4.5f), 0.0f, random.Range(-8.0f, 8.0f)});  // a few off screen
      // Odd sprites get a random turn and even ones are multiplied to zero. The random number is
      // drawn either way, so every sprite uses up the same amount of the sequence.
      e.transform().SetEulerAngles({0.0f, random.Range(0.0f, 360.0f) * static_cast<float>(i % 2), 0.0f});
      auto& sprite = e.AddComponent<eng::SpriteRenderer>();
      // Neighbouring sprites take different textures, and with five orders against four textures
      // each order holds a mix of all four.
      sprite.sprite = eng::Sprite::WholeTexture(textures[i % 4], 128.0f);
      sprite.order = i % 5;
      // Every third sprite, 100 of the 300, is partly transparent and has to be blended.
      sprite.color = {1.0f, 1.0f, 1.0f, i % 3 == 0 ? 0.7f : 1.0f};
    }
    scene.CreateEntity("labels").AddComponent<Labels>().changeEveryFrame = changingText;
  }

  // Declared before the renderer, so it is built first and destroyed last.
  eng::Engine engine_{1};
  eng::OffscreenRenderer renderer_;
};

void RenderFrame(benchmark::State& state, bool changingText, unsigned threads) {
  std::string error;
  if (!eng::Fonts::Check(error)) {
    // SkipWithError does not leave the function by itself, so the return is needed to avoid
    // painting without usable fonts.
    state.SkipWithError(error.c_str());
    return;
  }
  RenderBench bench(changingText, threads);
  bench.Frame();  // uploads the textures and renders the lines once
  for (auto _ : state) {
    bench.Frame();
    // Reading the centre pixel gives each frame a result that is used, so the painting cannot be
    // optimised away.
    benchmark::DoNotOptimize(bench.Probe());
  }
}

// The argument is the number of painting threads; 0 is one per core, as the game runs.
void BM_RenderFrame(benchmark::State& state) { RenderFrame(state, false, static_cast<unsigned>(state.range(0))); }
BENCHMARK(BM_RenderFrame)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Every label's text changes each frame, as a running score does.
void BM_RenderFrameChangingText(benchmark::State& state) {
  RenderFrame(state, true, static_cast<unsigned>(state.range(0)));
}
BENCHMARK(BM_RenderFrameChangingText)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
