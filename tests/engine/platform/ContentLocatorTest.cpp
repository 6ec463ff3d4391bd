/*
 * Checks how ContentLocator::Find picks the folder holding a marker file, here levels.json, out of
 * five candidates. A Layout owns a temporary root; a test calls Provide to put the marker into
 * chosen folders, then hands the paths from Sources to Find. The result carries a directory or an
 * error text, and the tests check which folder won, or which places the error names and in what
 * order. The last test instead asks for the folder of the running program.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/ContentLocator.h"
#include "tests/support/TempDir.h"

namespace {

using eng::ContentLocator;
using testing_support::TempDir;

// The values index the names array in Layout::Folder, so both lists must keep the same order.
enum Where { kOption, kEnvironment, kBesideExe, kInstalled, kSource };

// The five candidate folders under one temporary root; a case says which of them hold the data.
struct Layout {
  std::string Folder(Where where) const {
    static const char* const names[] = {"option", "env", "bin/data", "share/flailrise", "src/data"};
    return root.File(names[where]);
  }
  // The folder is created first because ofstream does not create missing directories. The file
  // name must match the marker passed to Find.
  void Provide(Where where) const {
    std::filesystem::create_directories(Folder(where));
    std::ofstream(Folder(where) + "/levels.json") << "{}";
  }
  // A flag that is false leaves its field at the default, which Find treats as not given.
  ContentLocator::Sources Sources(bool withOption, bool withEnvironment) const {
    ContentLocator::Sources sources;
    if (withOption) sources.option = Folder(kOption);
    if (withEnvironment) sources.environment = Folder(kEnvironment);
    // Only "bin" is passed, while the expected folder is "bin/data": Find itself adds the "data"
    // part.
    sources.executableDir = root.File("bin");
    sources.installedDir = Folder(kInstalled);
    sources.sourceDir = Folder(kSource);
    return sources;
  }
  TempDir root;
};

TEST(ContentLocatorTest, TakesTheFirstPlaceHoldingTheDataInLookupOrder) {
  struct Case {
    const char* name;
    bool withOption, withEnvironment;
    std::vector<Where> provided;
    Where expected;
  };
  // In the last case the option and variable folders hold the marker but are not passed to Find.
  // The search meets the empty bin/data, then the absent installed folder, and ends at src/data.
  const std::vector<Case> cases = {
      {"the option wins over everything",
       true,
       true,
       {kOption, kEnvironment, kBesideExe, kInstalled, kSource},
       kOption},
      {"the variable wins over the folders",
       false,
       true,
       {kEnvironment, kBesideExe, kInstalled, kSource},
       kEnvironment},
      {"beside the executable before installed", false, false, {kBesideExe, kInstalled, kSource}, kBesideExe},
      {"installed before the source tree", false, false, {kInstalled, kSource}, kInstalled},
      {"the source tree last", false, false, {kSource}, kSource},
      {"a folder without the marker file is passed over", false, false, {kOption, kEnvironment, kSource}, kSource},
  };
  for (const Case& c : cases) {
    // A new Layout for each case, so folders provided for one case cannot satisfy the next.
    const Layout layout;
    for (Where where : c.provided) layout.Provide(where);
    std::filesystem::create_directories(layout.Folder(kBesideExe));  // an empty data folder is no data
    const ContentLocator::Result result =
        ContentLocator::Find(layout.Sources(c.withOption, c.withEnvironment), "levels.json");
    ASSERT_TRUE(result.ok()) << c.name << ": " << result.error;
    EXPECT_EQ(result.directory, layout.Folder(c.expected)) << c.name;
  }
}

TEST(ContentLocatorTest, ANamedFolderIsTheOnlyPlaceTriedSoAMistakeIsReported) {
  struct Case {
    const char* name;
    bool withOption, withEnvironment;
    std::string named;
  };
  const std::vector<Case> cases = {
      {"--content", true, true, "option (--content)"},
      {"FLAILRISE_CONTENT", false, true, "env (FLAILRISE_CONTENT)"},
  };
  for (const Case& c : cases) {
    const Layout layout;
    // The data does exist in two later places, so a search that went on past the named folder
    // would succeed and fail this test. The named folders themselves are not created.
    layout.Provide(kInstalled);
    layout.Provide(kSource);
    const ContentLocator::Result result =
        ContentLocator::Find(layout.Sources(c.withOption, c.withEnvironment), "levels.json");
    EXPECT_FALSE(result.ok()) << c.name;
    EXPECT_TRUE(result.directory.empty()) << c.name;
    EXPECT_NE(result.error.find(c.named), std::string::npos) << result.error;
    EXPECT_EQ(result.error.find("share/flailrise"), std::string::npos) << "no other place: " << result.error;
  }
}

TEST(ContentLocatorTest, TheErrorNamesEveryPlaceTriedInOrder) {
  // Nothing is provided and neither option nor variable is given, which leaves three places to
  // try.
  const Layout layout;
  const ContentLocator::Result result = ContentLocator::Find(layout.Sources(false, false), "levels.json");
  ASSERT_FALSE(result.ok());
  const std::size_t beside = result.error.find(layout.Folder(kBesideExe) + " (beside the executable)");
  const std::size_t installed = result.error.find(layout.Folder(kInstalled) + " (installed)");
  const std::size_t source = result.error.find(layout.Folder(kSource) + " (source tree)");
  // npos has to be ruled out before the order is compared: it is the largest size_t, so a missing
  // last place would otherwise pass as coming after the others.
  ASSERT_NE(beside, std::string::npos) << result.error;
  ASSERT_NE(installed, std::string::npos) << result.error;
  ASSERT_NE(source, std::string::npos) << result.error;
  EXPECT_LT(beside, installed);
  EXPECT_LT(installed, source);
  EXPECT_NE(result.error.find("levels.json"), std::string::npos);
  EXPECT_NE(result.error.find("--content"), std::string::npos) << "says how to name the folder";
}

TEST(ContentLocatorTest, ExecutableDirectoryIsTheFolderOfThisTestProgram) {
  const std::string dir = ContentLocator::ExecutableDirectory();
  ASSERT_FALSE(dir.empty());
  // Relies on the test binary being called flailrise_tests; renaming the build target breaks this
  // check.
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir) / "flailrise_tests"));
}

}  // namespace
