/*
 * Checks how a font file is found, loaded and used to measure text. The font library is one shared
 * object, so the fixture resets it around each test, and a test that changes the environment after
 * a load resets it again before the next check. Environment changes are scoped to a block and
 * undone at its end. Several tests need fontconfig and DejaVu Sans on the host.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "engine/render/FontLibrary.h"
#include "engine/render/FontLocator.h"
#include "engine/render/Fonts.h"
#include "engine/render/TextMetrics.h"
#include "tests/support/TempDir.h"

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    if (const char* old = getenv(name)) old_ = old;
    // Tells a variable that was unset from one that was set but empty; old_ is empty in both
    // cases.
    had_ = getenv(name) != nullptr;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (had_) {
      setenv(name_, old_.c_str(), 1);
    } else {
      // Setting an empty value instead would leave behind a variable that did not exist before.
      unsetenv(name_);
    }
  }

 private:
  // Not a copy, so the string passed in must outlive this object.
  const char* name_;
  std::string old_;
  bool had_ = false;
};

class FontsTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::FontLibrary::Shared().Reset(); }
  void TearDown() override { eng::FontLibrary::Shared().Reset(); }
};

TEST_F(FontsTest, FindsDejaVuSansThroughFontconfig) {
  std::string error;
  ASSERT_TRUE(eng::Fonts::Check(error)) << error;
  EXPECT_TRUE(error.empty());
  EXPECT_NE(eng::FontLibrary::Shared().path().find("DejaVuSans"), std::string::npos)
      << eng::FontLibrary::Shared().path();
}

TEST_F(FontsTest, FontconfigWithoutDejaVuNamesThePackageToInstall) {
  testing_support::TempDir dir;
  // A valid configuration that lists no font directories: fontconfig can read it but has no fonts
  // to offer. Its cache goes into the temporary directory too.
  const std::string config = dir.Write("fonts.conf",
                                       "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                                       "<fontconfig><cachedir>" +
                                           dir.File("cache") + "</cachedir></fontconfig>\n");
  // Declared after dir, so the variable is restored before dir is destroyed.
  ScopedEnv noFonts("FONTCONFIG_FILE", config);
  std::string error;
  EXPECT_EQ(eng::FontLocator::Find(error), "");
  EXPECT_EQ(error, "no font found: install the Debian package fonts-dejavu-core (fontconfig found no \"DejaVu Sans\")");
  EXPECT_FALSE(eng::Fonts::Check(error));
  EXPECT_NE(error.find("fonts-dejavu-core"), std::string::npos);
}

TEST_F(FontsTest, OverrideVariableChoosesTheFileAndAMissingOneIsAnError) {
  // Filled by the ordinary lookup, which gives the override below a real font file without a fixed
  // path in the test.
  std::string path;
  {
    std::string error;
    ASSERT_TRUE(eng::Fonts::Check(error)) << error;
    path = eng::FontLibrary::Shared().path();
  }
  {
    ScopedEnv chosen(eng::FontLocator::kOverrideVariable, path);
    // The block above has already loaded a font into the shared library; the reset makes Check
    // start again under the new variable.
    eng::FontLibrary::Shared().Reset();
    std::string error;
    EXPECT_TRUE(eng::Fonts::Check(error)) << error;
    EXPECT_EQ(eng::FontLibrary::Shared().path(), path);
  }
  {
    ScopedEnv chosen(eng::FontLocator::kOverrideVariable, "/nonexistent/Font.ttf");
    eng::FontLibrary::Shared().Reset();
    std::string error;
    // DejaVu Sans is still installed, but a bad override must be reported and not replaced by it.
    EXPECT_FALSE(eng::Fonts::Check(error));
    EXPECT_EQ(error, "no font found: FLAILRISE_FONT names \"/nonexistent/Font.ttf\", which cannot be read");
  }
  {
    testing_support::TempDir dir;
    // This file exists, unlike the one above, but its content is no font; the error still has to
    // name it.
    ScopedEnv chosen(eng::FontLocator::kOverrideVariable, dir.Write("bogus.ttf", "not a font"));
    eng::FontLibrary::Shared().Reset();
    std::string error;
    EXPECT_FALSE(eng::Fonts::Check(error));
    EXPECT_NE(error.find("bogus.ttf"), std::string::npos) << error;
  }
}

TEST_F(FontsTest, MeasuresWidestLineAndAllLines) {
  const glm::vec2 one = eng::TextMetrics::Measure("Flail", 32.0f);
  const glm::vec2 longer = eng::TextMetrics::Measure("Flail Rise", 32.0f);
  const glm::vec2 twoLines = eng::TextMetrics::Measure("Flail Rise\nFlail", 32.0f);
  const glm::vec2 larger = eng::TextMetrics::Measure("Flail", 64.0f);
  const glm::vec2 empty = eng::TextMetrics::Measure("", 32.0f);

  EXPECT_GT(one.x, 0.0f);
  EXPECT_GT(longer.x, one.x);
  // Width is that of the widest line, not the sum, while height adds up the lines.
  EXPECT_FLOAT_EQ(twoLines.x, longer.x);
  EXPECT_FLOAT_EQ(twoLines.y, 2.0f * one.y);
  EXPECT_FLOAT_EQ(one.y, eng::TextMetrics::LineHeight(32.0f));
  // Allows a tenth of the width, since glyph advances need not scale exactly with the size.
  EXPECT_NEAR(larger.x, 2.0f * one.x, 0.1f * one.x);
  EXPECT_GT(one.y, 32.0f * 0.9f);
  EXPECT_FLOAT_EQ(empty.x, 0.0f);
  EXPECT_FLOAT_EQ(empty.y, one.y) << "an empty field still has a line for its caret";
}

TEST_F(FontsTest, WithoutAFontMeasuresAnEstimate) {
  ScopedEnv chosen(eng::FontLocator::kOverrideVariable, "/nonexistent/Font.ttf");
  const glm::vec2 size = eng::TextMetrics::Measure("abcd\nab", 20.0f);
  // The estimate takes 0.6 of the size per character of the longest line, 4 * 12 = 48, and 1.17 of
  // the size per line, 2 * 23.4 = 46.8.
  EXPECT_NEAR(size.x, 4 * 0.6f * 20.0f, 1e-3f);
  EXPECT_NEAR(size.y, 2 * 1.17f * 20.0f, 1e-3f);
}

}  // namespace
