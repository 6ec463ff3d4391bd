/*
 * Packs solid-coloured textures into a TextureAtlas and checks the sprites it hands back. SizeOf
 * and ColourOf derive a size and a colour from an index, so each run is the same and a misplaced
 * texture shows by its colour. ExpectPackedWithoutOverlap then compares rectangles and pixels with
 * the finished atlas, after any growth. Further tests cover refusals and adding without growth.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/TextureAtlas.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using render_test::SolidTexture;

// Distinct opaque colour per index.
std::uint32_t ColourOf(std::size_t index) { return 0xFF000000u | static_cast<std::uint32_t>(index * 0x010203u + 1); }

// Index 1, for example, gives 3 + 37 = 40 wide and 3 + 64 % 58 = 9 high.
glm::ivec2 SizeOf(std::size_t index) {
  // Widths and heights from 3 to 60, varied but fixed.
  return {3 + static_cast<int>((index * 37) % 58), 3 + static_cast<int>((index * 53 + 11) % 58)};
}

// Apart by at least `gap` texels on one axis.
bool Separated(const glm::ivec4& a, const glm::ivec4& b, int gap) {
  // In these rectangles z is the width and w the height. With x 2, width 40 and gap 2, the
  // neighbour on the right may start at 44 at the earliest.
  return a.x + a.z + gap <= b.x || b.x + b.z + gap <= a.x || a.y + a.w + gap <= b.y || b.y + b.w + gap <= a.y;
}

// The sprites must come in the order of their colours: the one at position i is expected to show
// ColourOf(i).
void ExpectPackedWithoutOverlap(const eng::TextureAtlas& atlas, const std::vector<eng::SpriteRef>& sprites) {
  const eng::Texture& texture = *atlas.texture();
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    // The padding is kept towards the edges of the atlas as well as between sprites.
    const glm::ivec4 r = sprites[i]->rect;
    EXPECT_EQ(sprites[i]->texture, atlas.texture()) << sprites[i]->name;
    EXPECT_GE(r.x, atlas.padding());
    EXPECT_GE(r.y, atlas.padding());
    EXPECT_LE(r.x + r.z + atlas.padding(), texture.width()) << sprites[i]->name;
    EXPECT_LE(r.y + r.w + atlas.padding(), texture.height()) << sprites[i]->name;
    for (std::size_t j = i + 1; j < sprites.size(); ++j) {
      EXPECT_TRUE(Separated(r, sprites[j]->rect, atlas.padding())) << sprites[i]->name << " / " << sprites[j]->name;
    }
    // Corners and middle carry the source's colour.
    for (glm::ivec2 p :
         {glm::ivec2(r.x, r.y), glm::ivec2(r.x + r.z - 1, r.y + r.w - 1), glm::ivec2(r.x + r.z / 2, r.y + r.w / 2)}) {
      EXPECT_EQ(texture.PixelAt(p.x, p.y), ColourOf(i)) << sprites[i]->name;
    }
  }
}

TEST(TextureAtlasTest, PacksManyTexturesWithoutOverlapGrowingAsNeeded) {
  eng::TextureAtlas atlas("art", 2, 64);
  std::vector<eng::SpriteRef> sprites;
  for (std::size_t i = 0; i < 120; ++i) {
    const glm::ivec2 size = SizeOf(i);
    std::string error;
    eng::SpriteRef sprite =
        atlas.Add("s" + std::to_string(i), *SolidTexture("t", size.x, size.y, ColourOf(i)), error, 50.0f);
    ASSERT_NE(sprite, nullptr) << error;
    EXPECT_EQ(sprite->rect.z, size.x);
    EXPECT_EQ(sprite->rect.w, size.y);
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 50.0f);
    sprites.push_back(sprite);
  }
  EXPECT_GT(atlas.texture()->width(), 64) << "the atlas grew";
  EXPECT_LE(atlas.texture()->width(), 1024);
  EXPECT_EQ(atlas.spriteCount(), 120u);
  // Run only after the last add, so it also shows that early sprites still point to the current
  // texture and to the right pixels after the atlas grew.
  ExpectPackedWithoutOverlap(atlas, sprites);
  EXPECT_EQ(atlas.Find("s7"), sprites[7]);
  EXPECT_EQ(atlas.Find("missing"), nullptr);
}

TEST(TextureAtlasTest, AFullAtlasRefusesWithAReasonAndKeepsWhatItHas) {
  eng::TextureAtlas atlas("small", 1, 32, 64);
  std::string error;
  // 40 texels do not fit into the starting 32, so this add already takes the atlas to its limit of
  // 64.
  eng::SpriteRef first = atlas.Add("first", *SolidTexture("first", 40, 40, ColourOf(0)), error);
  ASSERT_NE(first, nullptr) << error;
  const eng::TextureRef before = atlas.texture();

  // One texel of padding on both sides makes 63 + 2 = 65, just over the limit.
  EXPECT_EQ(atlas.Add("huge", *SolidTexture("huge", 63, 10, ColourOf(1)), error), nullptr);
  EXPECT_EQ(error, "atlas \"small\" is full: \"huge\" (63 × 10) does not fit within 64 × 64");
  // Two of 40 with padding need 40 + 40 + 3 = 83 texels along one axis, so the second is refused
  // although it would fit an empty atlas.
  EXPECT_EQ(atlas.Add("second", *SolidTexture("second", 40, 40, ColourOf(1)), error), nullptr);
  EXPECT_EQ(atlas.Add("empty", eng::Texture("empty", 0, 4), error), nullptr);
  EXPECT_EQ(error, "texture \"empty\" is empty");

  // The same texture object as before: a refused add neither replaces it nor counts as a sprite.
  EXPECT_EQ(atlas.texture(), before);
  EXPECT_EQ(atlas.spriteCount(), 1u);
  ExpectPackedWithoutOverlap(atlas, {first});
}

TEST(TextureAtlasTest, AddingInPlaceChangesTheTextureVersionSoPaintersUploadAgain) {
  eng::TextureAtlas atlas("art", 2, 128);
  std::string error;
  ASSERT_NE(atlas.Add("a", *SolidTexture("a", 10, 10, ColourOf(0)), error), nullptr);
  const eng::TextureRef texture = atlas.texture();
  const std::uint64_t version = texture->version();
  ASSERT_NE(atlas.Add("b", *SolidTexture("b", 10, 10, ColourOf(1)), error), nullptr);
  // Both textures fit into 128 without growth, so the texture object stays the same and only its
  // version tells that the pixels changed.
  EXPECT_EQ(atlas.texture(), texture);
  EXPECT_GT(texture->version(), version);
}

}  // namespace
