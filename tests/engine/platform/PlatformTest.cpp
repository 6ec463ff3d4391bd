/*
 * Tests what Platform does with links, shared text, vibration, quit requests and focus. The
 * fixture swaps the launcher for one that records argument lists, so its tests start no program,
 * and captures the log so that messages can be compared. The launch tests at the end keep the
 * default launcher and steer it through PATH, which points at a temporary directory with a fake
 * xdg-open or with nothing in it. PATH belongs to the whole process, so it has to be restored
 * afterwards.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "tests/engine/platform/PlatformTempDir.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(Log::Channel channel) {
  std::vector<std::string> lines;
  for (const Log::Entry& entry : Log::Captured()) {
    if (entry.channel == channel) lines.push_back(entry.text);
  }
  return lines;
}

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::StartCapture(false);
    // Returning true tells Platform that the program started, which OpenURL passes on as its own
    // result.
    platform.SetLauncher([this](const std::vector<std::string>& argv) {
      launches.push_back(argv);
      return true;
    });
  }
  void TearDown() override { Log::StopCapture(); }

  Platform platform;
  std::vector<std::vector<std::string>> launches;
};

TEST_F(PlatformTest, OpensWebAndMailAddressesAsOneArgument) {
  // The address with spaces and a semicolon must arrive as a single, unchanged argument. The
  // upper-case one shows that the scheme is matched without regard to case and that the address
  // keeps its spelling.
  const std::vector<std::string> addresses = {
      "https://flailrise.example/leaderboard?week=3&mode=endless",
      "http://example.com/a b;rm -rf ~",
      "HTTPS://EXAMPLE.COM",
      "mailto:support@flailrise.example?subject=Hi",
  };
  for (const std::string& address : addresses) {
    // Both records are cleared for each address, so the checks below see exactly one launch and
    // one console line.
    Log::ClearCaptured();
    launches.clear();
    EXPECT_TRUE(platform.OpenURL(address));
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0], (std::vector<std::string>{"xdg-open", address}));
    EXPECT_EQ(Lines(Log::Channel::Console), std::vector<std::string>{"Opening " + address});
  }
}

TEST_F(PlatformTest, RefusesAddressesThatCouldLaunchSomethingElse) {
  // Besides foreign schemes the list has near misses: "httpx" only begins like http, a bare "http"
  // has no address, "--help" would read as an option, and one web address is refused for its line
  // break.
  const std::vector<std::string> addresses = {
      "",
      "file:///etc/passwd",
      "/usr/bin/xterm",
      "--help",
      "javascript:alert(1)",
      "httpx://example.com",
      "ftp://example.com",
      "https://example.com/\nmore",
      "smb://server/share",
      "http",
  };
  for (const std::string& address : addresses) {
    Log::ClearCaptured();
    EXPECT_FALSE(platform.OpenURL(address)) << address;
    EXPECT_TRUE(Lines(Log::Channel::Console).empty()) << address;
    EXPECT_EQ(Lines(Log::Channel::Diagnostic).size(), 1u) << address;
  }
  // The launches are not cleared inside the loop, so this one check covers all the addresses.
  EXPECT_TRUE(launches.empty());
}

TEST_F(PlatformTest, ReportsALauncherThatFails) {
  platform.SetLauncher([](const std::vector<std::string>&) { return false; });
  EXPECT_FALSE(platform.OpenURL("https://example.com"));
}

TEST_F(PlatformTest, ShareSetsTheClipboardWhenAvailableAndAlwaysLogs) {
  platform.Share("no clipboard yet");
  // Only text shared after SetClipboard reaches the clipboard; the earlier text is logged but not
  // delivered late.
  std::vector<std::string> clipboard;
  platform.SetClipboard([&](const std::string& text) { clipboard.push_back(text); });
  platform.Share("I reached 1200 m in Flail Rise!");
  EXPECT_EQ(clipboard, std::vector<std::string>{"I reached 1200 m in Flail Rise!"});
  EXPECT_EQ(Lines(Log::Channel::Console),
            (std::vector<std::string>{"Share: no clipboard yet", "Share: I reached 1200 m in Flail Rise!"}));
}

TEST_F(PlatformTest, VibrationGoesToTheInstalledVibratorWithNegativeDurationsAsZero) {
  platform.Vibrate(250);  // the default motor does nothing, and says nothing
  EXPECT_TRUE(Lines(Log::Channel::Console).empty());

  // The test keeps its own shared pointer, so the record can still be read after Platform has let
  // the vibrator go.
  auto record = std::make_shared<RecordingVibrator>();
  platform.SetVibrator(record);
  platform.Vibrate(40);
  // A negative duration is raised to zero and still passed on, so the vibrator hears two calls.
  platform.Vibrate(-5);
  EXPECT_EQ(record->Durations(), (std::vector<long long>{40, 0}));

  // Null is accepted and means no vibrator; the next call must then do nothing.
  platform.SetVibrator(nullptr);
  platform.Vibrate(1000);
  EXPECT_EQ(record->Durations().size(), 2u) << "a removed vibrator hears no more";
}

TEST_F(PlatformTest, QuitIsRequestedOnce) {
  EXPECT_FALSE(platform.QuitRequested());
  platform.Quit();
  EXPECT_TRUE(platform.QuitRequested());
}

TEST_F(PlatformTest, FocusChangesQueueUntilTakenAndRepeatsAreNotChanges) {
  EXPECT_TRUE(platform.HasFocus());
  // Focus starts as true, so this call changes nothing. Of the calls true, false, false, true only
  // the third-from-last and the last are changes, which gives {false, true}.
  platform.SetFocus(true);
  platform.SetFocus(false);
  platform.SetFocus(false);
  EXPECT_FALSE(platform.HasFocus());
  platform.SetFocus(true);
  EXPECT_EQ(platform.TakeFocusChanges(), (std::vector<bool>{false, true}));
  // Taking the changes empties the queue.
  EXPECT_TRUE(platform.TakeFocusChanges().empty());

  EXPECT_FALSE(platform.RunInBackground());
  platform.SetRunInBackground(true);
  EXPECT_TRUE(platform.RunInBackground());
}

// Puts a fake xdg-open first (and alone) on PATH for the lifetime of the object.
class FakeXdgOpen {
 public:
  explicit FakeXdgOpen(const fs::path& dir) : output(dir / "xdg-open-args") {
    const char* previous = getenv("PATH");
    savedPath = previous != nullptr ? previous : "";
    const fs::path script = dir / "xdg-open";
    // The script writes its argument count and then each argument on a line of its own to a .tmp
    // file, and renames it when complete, so a reader that sees the final name sees all of the
    // text. mv is called by its full path because PATH holds nothing but the fake's directory.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << output.string() << ".tmp'\n"
                          << "/bin/mv '" << output.string() << ".tmp' '" << output.string() << "'\n";
    fs::permissions(script, fs::perms::owner_all);
    setenv("PATH", dir.c_str(), 1);
  }
  ~FakeXdgOpen() { setenv("PATH", savedPath.c_str(), 1); }

  // The script's argument count and arguments, one a line; empty if it never ran.
  std::string WaitForArguments() const {
    // OpenURL can return before the script has run, so this polls for the file: 1000 tries of 10
    // ms, about ten seconds at most.
    for (int attempt = 0; attempt < 1000 && !fs::exists(output); ++attempt) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(output);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  fs::path output;
  std::string savedPath;
};

TEST(PlatformLaunchTest, DefaultLauncherPassesTheAddressWithoutAShell) {
  platform_test::PlatformTempDir temp;
  const fs::path bin = temp.Path() / "bin";
  fs::create_directories(bin);
  FakeXdgOpen fake(bin);
  const fs::path pwned = temp.Path() / "pwned";
  // A shell reading this text would create the pwned file, through the semicolon or through the
  // $(...) part. Its absence shows that no shell took part.
  const std::string address = "https://example.com/x;touch " + pwned.string() + ";$(touch " + pwned.string() + ")";

  Platform platform;
  Log::StartCapture(false);
  const bool opened = platform.OpenURL(address);
  Log::StopCapture();

  EXPECT_TRUE(opened);
  // The leading "1" is the argument count, so the address was not split. Waiting here also means
  // the script has finished before the pwned file is looked for.
  EXPECT_EQ(fake.WaitForArguments(), "1\n" + address + "\n");
  EXPECT_FALSE(fs::exists(pwned));
}

TEST(PlatformLaunchTest, DefaultLauncherReportsAMissingProgram) {
  platform_test::PlatformTempDir temp;
  const char* previous = getenv("PATH");
  const std::string savedPath = previous != nullptr ? previous : "";
  // The directory is empty, so looking up xdg-open has to fail.
  setenv("PATH", temp.Path().c_str(), 1);
  Platform platform;
  Log::StartCapture(false);
  const bool opened = platform.OpenURL("https://example.com");
  // Asked while the capture is still running, and kept in a local so that PATH is restored before
  // the checks.
  const bool reported = Log::CapturedContains("could not start xdg-open");
  Log::StopCapture();
  setenv("PATH", savedPath.c_str(), 1);

  EXPECT_FALSE(opened);
  EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace eng
