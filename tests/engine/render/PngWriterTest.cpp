/*
 * Saves small SDL surfaces as PNGs in a temporary directory and reads them back through PngFile,
 * so that what is compared is the finished file. Argb and Put build surfaces pixel by pixel, and
 * Near allows for rounding where a pixel is translucent. One test covers alpha, one a format
 * without alpha, and one the failures, where Save returns false and fills in the error.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/render/PngWriter.h"
#include "tests/support/PngFile.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::PngFile;
using testing_support::TempDir;

SDL_Surface* Argb(int width, int height) {
  return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
}

void Put(SDL_Surface* surface, int x, int y, std::uint32_t argb) {
  // The pitch counts bytes and may be more than width * 4, so the row is found in bytes and only
  // then indexed as 32-bit pixels.
  auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
  reinterpret_cast<std::uint32_t*>(row)[x] = argb;
}

// Compares channel by channel, so a difference of 3 in one channel fails even when the whole
// numbers lie close together: 0x7E00FF00 is near 0x8000FF00, 0x7D00FF00 is not.
bool Near(std::uint32_t actual, std::uint32_t expected) {
  for (int shift = 0; shift < 32; shift += 8) {
    const int a = static_cast<int>((actual >> shift) & 0xFF);
    const int e = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - e) > 2) return false;
  }
  return true;
}

// Icons are drawn on a clear ground: the PNG keeps what is opaque exactly and what is see-through as it was.
TEST(PngWriterTest, KeepsColoursAndAlpha) {
  TempDir dir;
  SDL_Surface* surface = Argb(3, 2);
  ASSERT_NE(surface, nullptr);
  const std::uint32_t pixels[2][3] = {{0xFFFF0000, 0x8000FF00, 0x00000000}, {0xFF123456, 0x40FFFFFF, 0xFF000000}};
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) Put(surface, x, y, pixels[y][x]);
  }
  std::string error;
  ASSERT_TRUE(eng::PngWriter::Save(surface, dir.File("icon.png"), error)) << error;
  SDL_FreeSurface(surface);

  const PngFile png = PngFile::Read(dir.File("icon.png"));
  ASSERT_TRUE(png.ok());
  ASSERT_EQ(png.width, 3);
  ASSERT_EQ(png.height, 2);
  EXPECT_EQ(png.At(0, 0), 0xFFFF0000u);
  EXPECT_EQ(png.At(0, 1), 0xFF123456u);
  EXPECT_EQ(png.At(2, 1), 0xFF000000u);
  // Only the alpha is checked, as the colour of a fully clear pixel cannot be seen.
  EXPECT_EQ(png.At(2, 0) >> 24, 0u);
  EXPECT_TRUE(Near(png.At(1, 0), 0x8000FF00u)) << std::hex << png.At(1, 0);
  EXPECT_TRUE(Near(png.At(1, 1), 0x40FFFFFFu)) << std::hex << png.At(1, 1);
}

TEST(PngWriterTest, OtherPixelFormatsAreWrittenOpaque) {
  TempDir dir;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 24, SDL_PIXELFORMAT_RGB24);
  ASSERT_NE(surface, nullptr);
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0x20, 0x40, 0x80));
  std::string error;
  ASSERT_TRUE(eng::PngWriter::Save(surface, dir.File("frame.png"), error)) << error;
  SDL_FreeSurface(surface);
  const PngFile png = PngFile::Read(dir.File("frame.png"));
  ASSERT_TRUE(png.ok());
  EXPECT_EQ(png.At(3, 3), 0xFF204080u);
}

TEST(PngWriterTest, FailuresSayWhy) {
  TempDir dir;
  SDL_Surface* surface = Argb(2, 2);
  struct Case {
    SDL_Surface* surface;
    std::string path;
    std::string error;
  };
  const Case cases[] = {
      {nullptr, dir.File("a.png"), "no frame has been rendered yet"},
      {surface, "", "no file name given"},
      {surface, dir.File("missing/a.png"), "directory " + dir.File("missing") + " does not exist"},
      {surface, dir.path().string(), "cannot write " + dir.path().string() + ": "},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(eng::PngWriter::Save(c.surface, c.path, error)) << c.path;
    // Matches only the start of the message: the last case ends in ": ", and the reason that
    // follows it may differ between systems.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
  SDL_FreeSurface(surface);
}

}  // namespace
