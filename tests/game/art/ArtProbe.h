/*
 * Lets the art tests inspect generated sprites pixel by pixel. At turns a position inside a sprite
 * into channel values, and the centre and counting helpers build on it. SamePixels and
 * ExpectSameSprites report through gtest, so a mismatch names its sprite.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

// Reading the pixels of generated sprites.
namespace art_probe {

struct Rgba {
  int r, g, b, a;
};

// The position counts from the sprite's own corner, and the rect's origin is added to reach the
// texture. Alpha is the top byte: 0x80FF4020 gives r 255, g 64, b 32, a 128.
inline Rgba At(const eng::Sprite& sprite, int x, int y) {
  const std::uint32_t p = sprite.texture->PixelAt(sprite.rect.x + x, sprite.rect.y + y);
  return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF),
          static_cast<int>(p >> 24)};
}

inline int Width(const eng::Sprite& s) { return s.rect.z; }
inline int Height(const eng::Sprite& s) { return s.rect.w; }
inline Rgba Centre(const eng::Sprite& s) { return At(s, Width(s) / 2, Height(s) / 2); }
// An alpha of 250 already counts as opaque and 5 as clear; values between are neither.
inline bool Opaque(const Rgba& p) { return p.a >= 250; }
inline bool Clear(const Rgba& p) { return p.a <= 5; }

inline int CountWhere(const eng::Sprite& s, bool (*test)(const Rgba&)) {
  int count = 0;
  for (int y = 0; y < Height(s); ++y) {
    for (int x = 0; x < Width(s); ++x) count += test(At(s, x, y)) ? 1 : 0;
  }
  return count;
}

// The mean difference per channel (alpha included) of two sprites of one size, 0..255.
inline double MeanDifference(const eng::Sprite& first, const eng::Sprite& second) {
  double sum = 0.0;
  for (int y = 0; y < Height(first); ++y) {
    for (int x = 0; x < Width(first); ++x) {
      const Rgba p = At(first, x, y);
      const Rgba q = At(second, x, y);
      sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) + std::abs(p.a - q.a);
    }
  }
  // Four channels per pixel: in a one-pixel sprite, alpha alone differing by 40 gives 10. A sprite
  // of no area would divide zero by zero.
  return sum / (4.0 * Width(first) * Height(first));
}

inline ::testing::AssertionResult SamePixels(const eng::Sprite& first, const eng::Sprite& second) {
  if (first.rect != second.rect) return ::testing::AssertionFailure() << first.name << ": the sizes differ";
  for (int y = 0; y < Height(first); ++y) {
    for (int x = 0; x < Width(first); ++x) {
      if (first.texture->PixelAt(x, y) != second.texture->PixelAt(x, y)) {
        return ::testing::AssertionFailure() << first.name << " differs at " << x << "," << y;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

inline void ExpectSameSprites(const std::vector<eng::SpriteRef>& first, const std::vector<eng::SpriteRef>& second) {
  // A failure leaves only this helper, not the calling test, and keeps the loop from indexing past
  // the shorter list.
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i]->name, second[i]->name);
    EXPECT_TRUE(SamePixels(*first[i], *second[i]));
  }
}

}  // namespace art_probe
