/*
 * Checks how ad settings are read from JSON, from a file or from text in memory, into an AdsConfig
 * and an error string. An empty error means the settings were accepted, with absent fields at
 * their defaults. With an error, the result holds the defaults, and the message starts with the
 * file's name and ends by saying the defaults are in use. ExpectDefaults is the shared check for
 * both the shipped file and the refused inputs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/services/AdsConfigLoader.h"

namespace {

using game::AdsConfig;
using game::AdsConfigLoader;

// Compares ids and platform with a fresh AdsConfig, but pins the timings and flags as literals, so
// changing those defaults in AdsConfig fails here too. App ids, fixed ids and network names are
// not compared.
void ExpectDefaults(const AdsConfig& config) {
  const AdsConfig defaults;
  EXPECT_EQ(config.currentPlatform, defaults.currentPlatform);
  EXPECT_EQ(config.useAdmobTestIdsForNow, defaults.useAdmobTestIdsForNow);
  EXPECT_EQ(config.admobIds.rewardedVideoId, defaults.admobIds.rewardedVideoId);
  EXPECT_EQ(config.vantorGameId, defaults.vantorGameId);
  for (const game::AdNetworkSettings* network : {&config.admob, &config.vantor}) {
    EXPECT_TRUE(network->fill);
    EXPECT_FLOAT_EQ(network->loadSeconds, 1.0f);
    EXPECT_FLOAT_EQ(network->videoSeconds, 5.0f);
    EXPECT_FALSE(network->fail);
  }
}

TEST(AdsConfigLoaderTest, TheShippedFileReadsCleanlyWithTheShippedBehaviour) {
  const AdsConfigLoader::Result result = AdsConfigLoader::LoadFile(AdsConfigLoader::DefaultPath());
  EXPECT_EQ(result.error, "");
  ExpectDefaults(result.config);
  // The names are checked here because ExpectDefaults leaves them out.
  EXPECT_EQ(result.config.admob.name, "Primary network");
  EXPECT_EQ(result.config.vantor.name, "Vantor network");
}

TEST(AdsConfigLoaderTest, AMissingFileGivesTheDefaultsWithOneLine) {
  const std::string path = (std::filesystem::temp_directory_path() / "flailrise-no-such-config.json").string();
  const AdsConfigLoader::Result result = AdsConfigLoader::LoadFile(path);
  EXPECT_EQ(result.error, path + ": no such file; using the default ad settings");
  ExpectDefaults(result.config);
}

TEST(AdsConfigLoaderTest, GivenFieldsOverrideAndMissingOnesKeepTheirDefaults) {
  // The `leaderboards` section is not an ad setting and its content is passed over. A
  // `loadSeconds` of 0 is valid, whereas `videoSeconds` must be above 0.
  const AdsConfigLoader::Result result = AdsConfigLoader::LoadText(R"({
    "leaderboards": {"level": "anything"},
    "ads": {"currentPlatform": "Iphone", "useAdmobTestIdsForNow": true,
            "primary": {"rewardedVideoId": "unit-7", "fill": false, "fixedIds": {"Iphone": {"appId": "t-app"}}},
            "vantor": {"gameId": "g-1", "testMode": false, "loadSeconds": 0, "videoSeconds": 2.5, "fail": true}}})",
                                                                   "config.json");
  ASSERT_EQ(result.error, "");
  const AdsConfig& c = result.config;
  EXPECT_EQ(c.currentPlatform, game::gamePlatform::Iphone);
  EXPECT_TRUE(c.useAdmobTestIdsForNow);
  EXPECT_EQ(c.admobIds.rewardedVideoId, "unit-7");
  // The app id given under `fixedIds` goes to the iPhone set only; the network's own app id keeps
  // its default.
  EXPECT_EQ(c.admobIds.appId, AdsConfig{}.admobIds.appId);
  EXPECT_EQ(c.iphoneFixedIds.appId, "t-app");
  EXPECT_EQ(c.iphoneFixedIds.rewardedVideoId, AdsConfig{}.iphoneFixedIds.rewardedVideoId);
  EXPECT_FALSE(c.admob.fill);
  // `loadSeconds` was given for the other network only, so the two do not share timings.
  EXPECT_FLOAT_EQ(c.admob.loadSeconds, 1.0f);
  EXPECT_EQ(c.vantorGameId, "g-1");
  EXPECT_FALSE(c.vantorAdTestMode);
  EXPECT_FLOAT_EQ(c.vantor.loadSeconds, 0.0f);
  EXPECT_FLOAT_EQ(c.vantor.videoSeconds, 2.5f);
  EXPECT_TRUE(c.vantor.fail);
  // `fail` and `fill` are independent: a network can have a video to offer and still fail to show
  // it.
  EXPECT_TRUE(c.vantor.fill);
}

TEST(AdsConfigLoaderTest, AFaultNamesTheFileAndTheFieldAndGivesTheDefaults) {
  // Each text has one fault. Byte 35 in the first is the brace after the trailing comma, counting
  // from 1. A number out of range is told the 3600 limit, while a value of the wrong type is not.
  // A number too large for a double is reported as written, without a field path, and is refused
  // even inside the otherwise ignored `leaderboards`.
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {R"({"ads": {"primary": {"fill": true,}}})", "cfg.json: malformed JSON at byte 35"},
      {R"([1, 2])", "cfg.json: the file must hold a JSON object, got an array"},
      {R"({"ads": 3})", "cfg.json: ads: must be an object, got 3"},
      {R"({"ads": {"primary": {"loadSeconds": -1}}})",
       "cfg.json: ads.primary.loadSeconds: must be a number of seconds, 0 or more (at most 3600), got -1"},
      {R"({"ads": {"vantor": {"videoSeconds": 0}}})",
       "cfg.json: ads.vantor.videoSeconds: must be a number of seconds above 0 (at most 3600), got 0"},
      {R"({"ads": {"vantor": {"videoSeconds": "5"}}})",
       "cfg.json: ads.vantor.videoSeconds: must be a number of seconds above 0, got \"5\""},
      {R"({"ads": {"vantor": {"fill": "yes"}}})", "cfg.json: ads.vantor.fill: must be true or false, got \"yes\""},
      {R"({"ads": {"primary": {"loadSecond": 1}}})", "cfg.json: ads.primary.loadSecond: unknown field"},
      {R"({"ads": {"currentPlatform": "Windows"}})",
       "cfg.json: ads.currentPlatform: must be \"Android\" or \"Iphone\", got \"Windows\""},
      {R"({"ads": {"primary": {"fixedIds": {"Iphone": {"appId": 5}}}}})",
       "cfg.json: ads.primary.fixedIds.Iphone.appId: must be a non-empty string, got 5"},
      {R"({"ads": {"vantor": {"gameId": ""}}})", "cfg.json: ads.vantor.gameId: must be a non-empty string, got \"\""},
      {R"({"ads": {"primary": {"loadSeconds": 1e400}}})", "cfg.json: a number too large: 1e400"},
      {R"({"ads": {"vantor": {"videoSeconds": -1E999}}})", "cfg.json: a number too large: -1E999"},
      {R"({"leaderboards": {"level": 1e400}, "ads": {}})", "cfg.json: a number too large: 1e400"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const AdsConfigLoader::Result result = AdsConfigLoader::LoadText(c.text, "cfg.json");
    EXPECT_EQ(result.error, std::string(c.error) + "; using the default ad settings");
    ExpectDefaults(result.config);
  }
}

TEST(AdsConfigLoaderTest, AFaultLateInTheFileDropsTheGoodFieldsBeforeIt) {
  const AdsConfigLoader::Result result =
      AdsConfigLoader::LoadText(R"({"ads": {"primary": {"fill": false}, "vantor": {"fail": 1}}})", "cfg.json");
  EXPECT_NE(result.error, "");
  // True is the default, so the valid `false` read before the fault was not kept: settings are
  // taken whole or not at all.
  EXPECT_TRUE(result.config.admob.fill);
}

TEST(AdsConfigLoaderTest, ADirectoryIsRefused) {
  const std::string dir = std::filesystem::temp_directory_path().string();
  const AdsConfigLoader::Result result = AdsConfigLoader::LoadFile(dir);
  // A directory exists, so it gets a message of its own instead of the one for a missing file.
  EXPECT_EQ(result.error, dir + ": is a directory, not a file; using the default ad settings");
}

}  // namespace
