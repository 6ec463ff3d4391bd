/*
 * Checks the pickup sprites by reading their pixels, names and world sizes. The tests take the
 * sprites from GetPickupArt and look into them through the art_probe helpers. Two tables drive the
 * broad checks: Families gives the rows, indexed by type and then by width, and Singles pairs the
 * other sprites with the world size each should have. The remaining tests sample chosen pixels or
 * mean colours against thresholds, which bound how a sprite reads without fixing its exact
 * drawing. The last test compares a fresh build with the art from GetPickupArt.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/art/PickupArt.h"
#include "tests/game/art/ArtProbe.h"

namespace {

using namespace art_probe;
using game::PickupArt;

// Holds running sums while SolidMean scans the sprite and averages once it returns, hence doubles
// that start at zero.
struct MeanColour {
  double r = 0, g = 0, b = 0;
};

// The mean colour of the pixels that are mostly solid.
MeanColour SolidMean(const eng::Sprite& sprite) {
  MeanColour mean;
  int count = 0;
  for (int y = 0; y < Height(sprite); ++y) {
    for (int x = 0; x < Width(sprite); ++x) {
      const Rgba p = At(sprite, x, y);
      // Soft edges and glows are skipped, so the mean describes the body of the sprite and not its
      // blended outline.
      if (p.a < 200) continue;
      mean.r += p.r;
      mean.g += p.g;
      mean.b += p.b;
      ++count;
    }
  }
  // A sprite with no pixel of alpha 200 or more has nothing to divide by and keeps the mean 0, 0,
  // 0.
  if (count > 0) {
    mean.r /= count;
    mean.g /= count;
    mean.b /= count;
  }
  return mean;
}

// One kind of pickup drawn as rows, with the name that its sprites carry and the number of types
// expected.
struct Family {
  const char* name;
  // Points into the PickupArt given to Families, so that object must outlive the list. The outer
  // index is type - 1 and the inner one width - 1.
  const std::vector<std::vector<eng::SpriteRef>>* rows;
  int types;
};

std::vector<Family> Families(const PickupArt& art) {
  return {{"power", &art.powerBoosters, PickupArt::kBoosterTypes},
          {"wave", &art.waveBoosters, PickupArt::kBoosterTypes},
          {"bomb", &art.bombs, PickupArt::kBombTypes}};
}

TEST(PickupArtTest, RowsComeInEveryTypeAndWidthAtTheirWorldSize) {
  const PickupArt& art = game::GetPickupArt();
  for (const Family& family : Families(art)) {
    SCOPED_TRACE(family.name);
    // Fatal, because the loops below index the rows by the expected count and would run past a
    // shorter list.
    ASSERT_EQ(family.rows->size(), static_cast<std::size_t>(family.types));
    for (int type = 1; type <= family.types; ++type) {
      const std::vector<eng::SpriteRef>& widths = (*family.rows)[static_cast<std::size_t>(type - 1)];
      ASSERT_EQ(widths.size(), static_cast<std::size_t>(PickupArt::kWidths));
      for (int width = 1; width <= PickupArt::kWidths; ++width) {
        const eng::SpriteRef& row = widths[static_cast<std::size_t>(width - 1)];
        ASSERT_TRUE(row && row->texture);
        // Types and widths count from 1 in the name: the second width of the first power booster
        // is "pickup_power_t1_w2".
        EXPECT_EQ(row->name,
                  "pickup_" + std::string(family.name) + "_t" + std::to_string(type) + "_w" + std::to_string(width));
        EXPECT_NEAR(row->WorldSize().x, PickupArt::kRowWidths[static_cast<std::size_t>(width - 1)], 1e-4f);
        EXPECT_NEAR(row->WorldSize().y, PickupArt::kRowDepth, 1e-4f);
        // The narrowest row has no predecessor. From width 2 on, index width - 2 is the row one
        // step narrower.
        if (width > 1) {
          EXPECT_GT(row->WorldSize().x, widths[static_cast<std::size_t>(width - 2)]->WorldSize().x);
        }
      }
    }
  }
}

// Each emblem of a row sits on its own share of the row, with the plate's gap between neighbours.
TEST(PickupArtTest, AWiderRowRepeatsItsEmblemAlongTheRow) {
  const PickupArt& art = game::GetPickupArt();
  for (const auto* family : {&art.powerBoosters, &art.waveBoosters}) {
    for (const std::vector<eng::SpriteRef>& widths : *family) {
      for (int width = 1; width <= PickupArt::kWidths; ++width) {
        const eng::Sprite& row = *widths[static_cast<std::size_t>(width - 1)];
        SCOPED_TRACE(row.name);
        // Both the signs and the gaps are sampled on the middle line of the row.
        const int y = Height(row) / 2;
        for (int slot = 0; slot < width; ++slot) {
          // The centre of the slot, in whole pixels. In a row 300 pixels wide with three emblems,
          // the slots 0, 1 and 2 give x = 50, 150 and 250.
          const int x = Width(row) * (2 * slot + 1) / (2 * width);
          const Rgba middle = At(row, x, y);
          EXPECT_TRUE(Opaque(middle));
          // A sum above 600 means the three channels average more than 200.
          EXPECT_GT(middle.r + middle.g + middle.b, 600) << "the emblem's bright sign is missing";
          if (slot > 0) {
            // The border between this slot and the one before it: x = 100 and 200 in a row of 300
            // pixels with three emblems.
            const Rgba between = At(row, Width(row) * slot / width, y);
            EXPECT_LT(between.r + between.g + between.b, 200) << "neighbouring emblems run together";
          }
        }
      }
    }
  }
}

TEST(PickupArtTest, EachFamilyReadsByItsColour) {
  const PickupArt& art = game::GetPickupArt();
  // The narrowest row of each type stands for its family's colour. Thresholds compare channels
  // with one another, so shades may change as long as the leading channel keeps its margin.
  for (const std::vector<eng::SpriteRef>& widths : art.powerBoosters) {
    const MeanColour c = SolidMean(*widths[0]);
    EXPECT_GT(c.b, c.r + 40) << widths[0]->name;
  }
  for (const std::vector<eng::SpriteRef>& widths : art.waveBoosters) {
    const MeanColour c = SolidMean(*widths[0]);
    EXPECT_GT(c.g, c.b + 30) << widths[0]->name;
    EXPECT_GT(c.g, c.r) << widths[0]->name;
  }
  for (const std::vector<eng::SpriteRef>& widths : art.bombs) {
    const MeanColour c = SolidMean(*widths[0]);
    // Dark means that the three channels average below 90.
    EXPECT_LT(c.r + c.g + c.b, 3 * 90) << widths[0]->name << " is no dark bomb";
  }
  const MeanColour star = SolidMean(*art.star);
  EXPECT_GT(star.r, 200);
  EXPECT_GT(star.g, 140);
  // Strong red and green with blue well behind make the star read as yellow or gold.
  EXPECT_LT(star.b, star.g - 80);
  const MeanColour mine = SolidMean(*art.spikyObject);
  EXPECT_GT(mine.r, mine.g + 60);
  EXPECT_GT(mine.r, mine.b + 60);
}

TEST(PickupArtTest, TypesOfAFamilyLookDifferentAtEveryWidth) {
  const PickupArt& art = game::GetPickupArt();
  for (const Family& family : Families(art)) {
    for (int width = 0; width < PickupArt::kWidths; ++width) {
      for (int a = 0; a < family.types; ++a) {
        // Starting at a + 1 takes each pair once and never compares a sprite with itself: three
        // types would give the pairs 0-1, 0-2 and 1-2.
        for (int b = a + 1; b < family.types; ++b) {
          const eng::Sprite& first = *(*family.rows)[static_cast<std::size_t>(a)][static_cast<std::size_t>(width)];
          const eng::Sprite& second = *(*family.rows)[static_cast<std::size_t>(b)][static_cast<std::size_t>(width)];
          EXPECT_GT(MeanDifference(first, second), 1.5) << first.name << " vs " << second.name;
        }
      }
    }
  }
  for (std::size_t a = 0; a < art.shieldBoosters.size(); ++a) {
    for (std::size_t b = a + 1; b < art.shieldBoosters.size(); ++b) {
      // Shield boosters have no width index, so they are compared directly, and with a stricter
      // limit than the rows.
      EXPECT_GT(MeanDifference(*art.shieldBoosters[a], *art.shieldBoosters[b]), 4.0)
          << art.shieldBoosters[a]->name << " vs " << art.shieldBoosters[b]->name;
    }
  }
}

// A sprite that is no row, with the world size it should have. The label goes into the failure
// trace.
struct Single {
  const char* what;
  eng::SpriteRef sprite;
  float width;
  float height;
};

std::vector<Single> Singles(const PickupArt& art) {
  std::vector<Single> singles{
      {"star", art.star, 0.8f, 0.8f},
      {"spikyObject", art.spikyObject, 0.8f, 0.8f},
      {"timeBombShell", art.timeBombShell, 1.1f, 1.1f},
      {"clockBombShell", art.clockBombShell, 1.1f, 1.1f},
      {"clockNeedle", art.clockNeedle, 0.1f, 0.45f},
      {"blastRange", art.blastRange, 2.0f, 2.0f},
      {"blackHoleCore", art.blackHoleCore, 1.6f, 1.6f},
      {"blackHoleSwirl", art.blackHoleSwirl, 1.6f, 1.6f},
      {"blackHoleAlert", art.blackHoleAlert, 2.6f, 2.6f},
      {"waveSphere", art.waveSphere, 2.0f, 2.0f},
  };
  // Members of a list share one label and one size. How many there should be is checked apart from
  // this table, since an empty list would simply add no entries.
  for (const eng::SpriteRef& spark : art.bombSparks) singles.push_back({"bombSpark", spark, 0.4f, 0.4f});
  for (const eng::SpriteRef& shield : art.shieldBoosters) singles.push_back({"shieldBooster", shield, 1.0f, 1.0f});
  for (const eng::SpriteRef& digit : art.timeBombDigits) singles.push_back({"timeBombDigit", digit, 0.5f, 0.5f});
  return singles;
}

TEST(PickupArtTest, SinglePickupsHaveTheirCountsAndWorldSizes) {
  const PickupArt& art = game::GetPickupArt();
  EXPECT_GE(art.bombSparks.size(), 2u);
  EXPECT_EQ(art.shieldBoosters.size(), static_cast<std::size_t>(PickupArt::kShieldTypes));
  // One more than the highest count, because the faces run from 0 up to it and the index is the
  // number shown.
  EXPECT_EQ(art.timeBombDigits.size(), static_cast<std::size_t>(PickupArt::kMaxTimeBombCount + 1));
  for (const Single& single : Singles(art)) {
    SCOPED_TRACE(single.what);
    // Fatal, since the size and pixel checks below dereference the sprite.
    ASSERT_TRUE(single.sprite && single.sprite->texture);
    EXPECT_NEAR(single.sprite->WorldSize().x, single.width, 0.02f);
    EXPECT_NEAR(single.sprite->WorldSize().y, single.height, 0.02f);
    // A sprite of the right size could still be blank, so at least one clearly visible pixel is
    // required.
    EXPECT_GT(CountWhere(*single.sprite, [](const Rgba& p) { return p.a > 100; }), 0);
  }
}

TEST(PickupArtTest, EverySpriteHasItsOwnName) {
  std::set<std::string> names;
  for (const eng::SpriteRef& sprite : game::GetPickupArt().All()) {
    ASSERT_TRUE(sprite);
    EXPECT_FALSE(sprite->name.empty());
    // The insertion reports false when the name is already in the set, which is how a duplicate
    // shows up.
    EXPECT_TRUE(names.insert(sprite->name).second) << "two sprites named " << sprite->name;
  }
  EXPECT_EQ(names.count("timebomb_digit_10"), 1u);
}

TEST(PickupArtTest, EveryCountFaceShowsADifferentNumber) {
  const std::vector<eng::SpriteRef>& digits = game::GetPickupArt().timeBombDigits;
  for (std::size_t a = 0; a < digits.size(); ++a) {
    for (std::size_t b = a + 1; b < digits.size(); ++b) {
      // A face left blank or drawn with another's figure would come out the same as some other
      // face.
      EXPECT_GT(MeanDifference(*digits[a], *digits[b]), 1.5) << digits[a]->name << " vs " << digits[b]->name;
    }
  }
  // White figures on a dark plate: the face of 8 lights its middle bar, that of 0 leaves it dark.
  const eng::Sprite& eight = *digits[8];
  const eng::Sprite& zero = *digits[0];
  const Rgba lit = Centre(eight);
  const Rgba unlit = Centre(zero);
  EXPECT_GT(lit.r + lit.g + lit.b, 650);
  EXPECT_LT(unlit.r + unlit.g + unlit.b, 150);
  // Six pixels in from the left edge the plate is solid.
  EXPECT_TRUE(Opaque(At(zero, 6, Height(zero) / 2)));
}

// The needle turns about its foot, so the foot is the pivot and sits at the bottom of the sprite.
TEST(PickupArtTest, TheClockNeedleTurnsAboutItsFoot) {
  const eng::Sprite& needle = *game::GetPickupArt().clockNeedle;
  EXPECT_FLOAT_EQ(needle.pivot.x, 0.5f);
  EXPECT_FLOAT_EQ(needle.pivot.y, 0.0f);
  // Pixel rows count down from the top while the pivot's y counts up from the bottom, so the foot
  // is near Height - 1 and the tip near row 0.
  EXPECT_TRUE(Opaque(At(needle, Width(needle) / 2, Height(needle) - 2)));
  EXPECT_TRUE(Opaque(At(needle, Width(needle) / 2, 4)));
  // Clear corners beside a solid middle show that the needle narrows towards its tip.
  EXPECT_TRUE(Clear(At(needle, 0, 0)));
  EXPECT_TRUE(Clear(At(needle, Width(needle) - 1, 0)));
}

TEST(PickupArtTest, RingsAreFaintInsideAndMarkedAtTheirRim) {
  const PickupArt& art = game::GetPickupArt();
  // The strongest alpha in the outer twentieth of a ring.
  auto rimAlpha = [](const eng::Sprite& ring) {
    const float half = 0.5f * static_cast<float>(Width(ring));
    int strongest = 0;
    for (int y = 0; y < Height(ring); ++y) {
      for (int x = 0; x < Width(ring); ++x) {
        // Half a pixel is added to measure from the pixel's centre. The one half width serves both
        // axes, which needs a square sprite.
        const float out = std::hypot(static_cast<float>(x) + 0.5f - half, static_cast<float>(y) + 0.5f - half);
        if (out > 0.95f * half) strongest = std::max(strongest, At(ring, x, y).a);
      }
    }
    return strongest;
  };
  for (const eng::SpriteRef& ring : {art.waveSphere, art.blastRange}) {
    SCOPED_TRACE(ring->name);
    EXPECT_LT(Centre(*ring).a, 40);
    EXPECT_GT(rimAlpha(*ring), 120);
    EXPECT_TRUE(Clear(At(*ring, 0, 0)));
  }
  // The blast range is dashed: walking round its rim passes from dash to gap many times.
  const eng::Sprite& range = *art.blastRange;
  // Walks 7.5 pixels inside the sprite's edge, which has to fall within the band where the dashes
  // are drawn.
  const float radius = 0.5f * static_cast<float>(Width(range)) - 7.5f;
  int changes = 0;
  bool wasDash = false;
  // Half-degree steps. Step 720 comes back to the starting angle, so a change across the seam is
  // counted too.
  for (int step = 0; step <= 720; ++step) {
    const float angle = 6.2831853f * static_cast<float>(step) / 720.0f;
    const int x = static_cast<int>(0.5f * static_cast<float>(Width(range)) + radius * std::cos(angle));
    const int y = static_cast<int>(0.5f * static_cast<float>(Height(range)) + radius * std::sin(angle));
    const bool dash = At(range, x, y).a > 90;
    // Step 0 has nothing before it, so the initial value of wasDash never counts as a change.
    if (step > 0 && dash != wasDash) ++changes;
    wasDash = dash;
  }
  // Each dash brings one change on entering and one on leaving, so 40 changes mean at least 20
  // dashes.
  EXPECT_GE(changes, 40);
}

TEST(PickupArtTest, TheBlackHoleIsADarkCoreUnderAnOpenSwirlInsideARedRing) {
  const PickupArt& art = game::GetPickupArt();
  const Rgba core = Centre(*art.blackHoleCore);
  EXPECT_TRUE(Opaque(core));
  EXPECT_LT(core.r + core.g + core.b, 40);
  // The swirl is open at its centre, so the dark core shows through when the swirl lies over it.
  EXPECT_TRUE(Clear(Centre(*art.blackHoleSwirl)));
  EXPECT_GT(CountWhere(*art.blackHoleSwirl, [](const Rgba& p) { return p.a > 100; }), 500);
  // The warning ring leaves room for the core it goes round.
  const eng::Sprite& alert = *art.blackHoleAlert;
  // The core's radius in the alert's own pixels, as the two sprites may differ in scale. A core
  // 1.6 units wide at 100 pixels per unit gives 80.
  const float coreRadius = 0.5f * art.blackHoleCore->WorldSize().x * alert.pixelsPerUnit;
  for (int x = Width(alert) / 2; x < Width(alert) / 2 + static_cast<int>(coreRadius); ++x) {
    EXPECT_LT(At(alert, x, Height(alert) / 2).a, 60) << x;
  }
  const MeanColour ring = SolidMean(alert);
  EXPECT_GT(ring.r, ring.b + 60);
}

TEST(PickupArtTest, DrawingAgainGivesTheSamePixels) {
  // Builds the art a second time, so any randomness or state carried over between drawings would
  // show as a difference.
  ExpectSameSprites(game::BuildPickupArt().All(), game::GetPickupArt().All());
}

}  // namespace
