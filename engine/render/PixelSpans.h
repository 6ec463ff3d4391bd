#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>

namespace eng::pixels {

// a · b / 255, rounded, for channels 0..255.
inline std::uint32_t Mul255(std::uint32_t a, std::uint32_t b) {
  const std::uint32_t t = a * b + 128u;
  return (t + (t >> 8)) >> 8;
}

inline std::uint32_t Channel(std::uint32_t argb, int shift) { return (argb >> shift) & 0xFFu; }

// Source over destination with straight alpha (SDL_BLENDMODE_BLEND): colour
// src·a + dst·(1 − a), alpha a + dst·(1 − a). Two channels share each multiply.
inline std::uint32_t BlendOver(std::uint32_t srcRgb, std::uint32_t dst, std::uint32_t a) {
  const std::uint32_t src = srcRgb | 0xFF000000u;
  const std::uint32_t keep = 255u - a;
  std::uint32_t rb = (src & 0x00FF00FFu) * a + (dst & 0x00FF00FFu) * keep + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  std::uint32_t ag = ((src >> 8) & 0x00FF00FFu) * a + ((dst >> 8) & 0x00FF00FFu) * keep + 0x00800080u;
  ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
  return rb | ag;
}

// The spans below do BlendOver's arithmetic byte by byte in 16 bits, which is exact (src·a + dst·(255 − a) + 128
// stays below 65 536), so the compiler can blend several pixels with each instruction.

// Where channel `c` (0 blue, 1 green, 2 red, 3 alpha) of a 0xAARRGGBB pixel lies among its bytes in memory.
constexpr int ByteOf(int c) { return std::endian::native == std::endian::little ? c : 3 - c; }

// x / 255 rounded, for x = p·q + 128 with p, q in 0..255, as BlendOver and Mul255 round.
inline std::uint8_t Div255(std::uint16_t t) {
  return static_cast<std::uint8_t>(static_cast<std::uint16_t>(t + (t >> 8)) >> 8);
}

// Each channel of `count` pixels times its factor, as Mul255 does: out = in · (r, g, b, a) / 255.
inline void ScaleChannels(std::uint32_t* __restrict out, const std::uint32_t* __restrict in, int count, std::uint32_t r,
                          std::uint32_t g, std::uint32_t b, std::uint32_t a) {
  std::uint16_t factor[4];
  factor[ByteOf(0)] = static_cast<std::uint16_t>(b);
  factor[ByteOf(1)] = static_cast<std::uint16_t>(g);
  factor[ByteOf(2)] = static_cast<std::uint16_t>(r);
  factor[ByteOf(3)] = static_cast<std::uint16_t>(a);
  auto* to = reinterpret_cast<std::uint8_t*>(out);
  const auto* from = reinterpret_cast<const std::uint8_t*>(in);
  for (int i = 0; i < count; ++i) {
    for (int c = 0; c < 4; ++c) to[4 * i + c] = Div255(static_cast<std::uint16_t>(from[4 * i + c] * factor[c] + 128u));
  }
}

// BlendOver(srcRgb, out[i], a) for each of `count` pixels.
inline void BlendSolidSpan(std::uint32_t* out, int count, std::uint32_t srcRgb, std::uint32_t a) {
  const std::uint32_t src = srcRgb | 0xFF000000u;
  const auto keep = static_cast<std::uint16_t>(255u - a);
  std::uint16_t add[4];
  for (int c = 0; c < 4; ++c) add[ByteOf(c)] = static_cast<std::uint16_t>(Channel(src, 8 * c) * a + 128u);
  auto* bytes = reinterpret_cast<std::uint8_t*>(out);
  for (int i = 0; i < count; ++i) {
    for (int b = 0; b < 4; ++b) {
      bytes[4 * i + b] = Div255(static_cast<std::uint16_t>(bytes[4 * i + b] * keep + add[b]));
    }
  }
}

// BlendOver(src[i], out[i], alpha of src[i]) for each of `count` pixels: the source's alpha byte is the blend's.
// An opaque source pixel gives itself and a clear one leaves the pixel beneath as it was, as the blend does, so a
// stretch of eight that are all opaque is copied and one that is all clear is skipped.
inline void BlendPixels(std::uint32_t* __restrict out, const std::uint32_t* __restrict src, int count) {
  constexpr int kStretch = 8;
  const auto blend = [](std::uint32_t* __restrict to, const std::uint32_t* __restrict from, int n) {
    auto* d = reinterpret_cast<std::uint8_t*>(to);
    const auto* s = reinterpret_cast<const std::uint8_t*>(from);
    for (int i = 0; i < n; ++i) {
      const std::uint16_t a = s[4 * i + ByteOf(3)];
      const auto keep = static_cast<std::uint16_t>(255u - a);
      for (int b = 0; b < 4; ++b) {
        const auto pick = static_cast<std::uint16_t>(b == ByteOf(3) ? 255 : s[4 * i + b]);
        d[4 * i + b] = Div255(static_cast<std::uint16_t>(pick * a + d[4 * i + b] * keep + 128u));
      }
    }
  };
  int i = 0;
  for (; i + kStretch <= count; i += kStretch) {
    std::uint32_t all = 0xFFFFFFFFu;
    std::uint32_t any = 0;
    for (int k = 0; k < kStretch; ++k) {
      all &= src[i + k];
      any |= src[i + k];
    }
    if ((any >> 24) == 0) continue;
    if ((all >> 24) == 255) {
      std::copy(src + i, src + i + kStretch, out + i);
      continue;
    }
    blend(out + i, src + i, kStretch);
  }
  blend(out + i, src + i, count - i);
}

}  // namespace eng::pixels
