#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/PixelSpans.h"

namespace {

using eng::pixels::BlendOver;
using eng::pixels::Mul255;

// Every value of each channel, each channel running through them at a different pace, in `count` pixels.
std::vector<std::uint32_t> Varied(int count, std::uint32_t seed) {
  std::vector<std::uint32_t> pixels;
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(count); ++i) {
    const std::uint32_t a = (i * 1 + seed) % 256;
    const std::uint32_t r = (i * 7 + seed * 3) % 256;
    const std::uint32_t g = (i * 13 + seed * 5) % 256;
    const std::uint32_t b = (i * 101 + seed * 11) % 256;
    pixels.push_back(a << 24 | r << 16 | g << 8 | b);
  }
  return pixels;
}

// The spans blend many pixels per step and the pixel by pixel arithmetic is what they must give exactly: every
// alpha over every channel value, and spans of lengths that leave a tail after the wide steps.
TEST(PixelSpansTest, SpansGiveExactlyWhatThePixelByPixelArithmeticGives) {
  for (const int count : {1, 3, 7, 16, 255, 256}) {
    SCOPED_TRACE(count);
    const std::vector<std::uint32_t> beneath = Varied(count, 17);
    const std::vector<std::uint32_t> source = Varied(count, 91);
    for (std::uint32_t alpha = 0; alpha < 256; ++alpha) {
      for (const std::uint32_t rgb : {0x000000u, 0xFFFFFFu, 0x80FF01u, 0x123456u}) {
        std::vector<std::uint32_t> solid = beneath;
        eng::pixels::BlendSolidSpan(solid.data(), count, rgb, alpha);
        for (int i = 0; i < count; ++i) ASSERT_EQ(solid[i], BlendOver(rgb, beneath[i], alpha)) << alpha << " " << i;
      }
      std::vector<std::uint32_t> scaled(static_cast<std::size_t>(count));
      eng::pixels::ScaleChannels(scaled.data(), source.data(), count, alpha, 255 - alpha, 255, alpha / 2);
      for (int i = 0; i < count; ++i) {
        const std::uint32_t s = source[i];
        const std::uint32_t expected = Mul255(s >> 24, alpha / 2) << 24 | Mul255((s >> 16) & 0xFF, alpha) << 16 |
                                       Mul255((s >> 8) & 0xFF, 255 - alpha) << 8 | Mul255(s & 0xFF, 255);
        ASSERT_EQ(scaled[i], expected) << alpha << " " << i;
      }
    }
    std::vector<std::uint32_t> blended = beneath;
    eng::pixels::BlendPixels(blended.data(), source.data(), count);
    for (int i = 0; i < count; ++i) ASSERT_EQ(blended[i], BlendOver(source[i], beneath[i], source[i] >> 24)) << i;
  }
}

// An opaque source pixel replaces the one beneath and a clear one leaves it, one by one or a whole stretch of them
// at once, amid translucent ones.
TEST(PixelSpansTest, OpaqueSourcePixelsReplaceAndClearOnesLeaveWhatIsBeneath) {
  const std::vector<std::uint32_t> beneath = Varied(260, 5);
  std::vector<std::uint32_t> source = Varied(260, 44);
  const auto opaque = [](std::size_t i) { return (i / 8) % 4 == 0 || ((i / 8) % 4 == 2 && i % 2); };
  const auto clear = [](std::size_t i) { return (i / 8) % 4 == 1 || ((i / 8) % 4 == 2 && i % 2 == 0); };
  for (std::size_t i = 0; i < source.size(); ++i) {
    if (opaque(i)) source[i] |= 0xFF000000u;
    if (clear(i)) source[i] &= 0x00FFFFFFu;
  }
  std::vector<std::uint32_t> blended = beneath;
  eng::pixels::BlendPixels(blended.data(), source.data(), static_cast<int>(source.size()));
  for (std::size_t i = 0; i < source.size(); ++i) {
    const std::uint32_t expected = opaque(i)  ? source[i]
                                   : clear(i) ? beneath[i]
                                              : BlendOver(source[i], beneath[i], source[i] >> 24);
    ASSERT_EQ(blended[i], expected) << i;
  }
}

}  // namespace
