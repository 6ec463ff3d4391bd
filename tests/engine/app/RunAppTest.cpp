/*
 * Runs whole headless games through eng::RunApp inside the test process and judges them by exit
 * status, error output and the JSON state dump. ProbeSetup supplies a tiny game with one scene,
 * holding a Probe and three buttons. The fixture writes a script to a temporary directory, passes
 * it on the command line and captures the output. Script lines act on Probe and the buttons, Probe
 * reports its fields into the dump, and the tests read them back. Runs within one test share a
 * data directory, so saved preferences carry over from one to the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "engine/app/StateReporter.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/input/Input.h"
#include "engine/input/PressTarget.h"
#include "engine/platform/PreferenceStore.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::TempDir;

// Appears in the dump under "statics" by the string given here. Each Probe that starts adds one.
eng::Static<int> probeRuns{"Probe.runs", 0};

// A scene component that scripts drive and the dump reads.
class Probe : public eng::Component, public eng::StateReporter {
 public:
  int value = 0;
  int randomSum = 0;
  int presses = 0;
  std::vector<bool> focusChanges;
  // Stays at -1 until an Update sees a touch.
  float lastTouchX = -1.0f;

  // This table is what a script line such as "call Probe.Add 5" is resolved against: first the
  // class name, then the method name. The parameter type decides which argument is accepted, so
  // Add wants an integer, Rename a string and Save nothing. A new method can't be called from a
  // script until it is listed here.
  const eng::ClassInfo& GetClassInfo() const override {
    static const eng::ClassInfo info = eng::ClassInfo::Make<Probe>(
        "Probe", {{"Add", &Probe::Add}, {"Save", &Probe::Save}, {"Rename", &Probe::Rename}});
    return info;
  }
  void Add(int amount) { value += amount; }
  // Goes through the running engine's preference store, so the value shows under "prefs" in the
  // dump and can be read by a later run on the same data directory.
  void Save() { eng::Engine::Current().GetService<eng::PreferenceStore>()->SetInt("ProbeValue", value); }
  void Rename(const std::string& name) { entity().SetName(name); }

  // Everything goes under the one key "manager", which is where the tests look. Renaming a key
  // here means changing the tests that read it.
  void ReportState(nlohmann::json& dump) const override {
    dump["manager"] = {{"value", value},
                       {"randomSum", randomSum},
                       {"presses", presses},
                       {"focusChanges", focusChanges},
                       {"lastTouchX", lastTouchX}};
  }

 protected:
  void Start() override { probeRuns = probeRuns + 1; }
  void Update() override {
    // One draw per update makes the sum depend on both the seed and the number of frames, which is
    // what the seed test compares.
    randomSum += eng::Engine::Current().random().Range(0, 100);
    const eng::Input* input = eng::Input::Get();
    if (input && input->touchCount() > 0) lastTouchX = input->GetTouch(0).position.x;
  }
  void OnApplicationFocus(bool focused) override { focusChanges.push_back(focused); }
};

// Stands in for a clickable control. Returning false from Press is how a locked button refuses a
// click, and the script then stops with the "not interactable" message. A successful press is
// counted on the Probe, so the scene must hold an entity named "probe".
class TestButton : public eng::Component, public eng::PressTarget {
 public:
  bool interactable = true;
  bool Press() override {
    if (!interactable) return false;
    if (Probe* probe = entity().scene().FindEntity("probe")->GetComponent<Probe>()) ++probe->presses;
    return true;
  }
};

eng::GameSetup ProbeSetup() {
  eng::GameSetup setup;
  setup.firstScene = "probe";
  // The returned string is the error to report, and an empty one means the setup succeeded. The
  // level limit belongs to the game, not the parser: 61 is a valid number on the command line and
  // is refused only here.
  setup.install = [](eng::Engine& engine, const eng::Options& options) -> std::string {
    if (options.level && *options.level > 60) return "--level must be 1..60";
    engine.scenes().Register("probe", [](eng::Scene& scene) {
      eng::Entity& probe = scene.CreateEntity("probe");
      // The dump counts active entities by tag, so this one entity gives a count of 1 under
      // "active".
      probe.SetTag("probe_tag");
      probe.AddComponent<Probe>();
      scene.CreateEntity("okButton").AddComponent<TestButton>();
      scene.CreateEntity("lockedButton").AddComponent<TestButton>().interactable = false;
      // Exists but is inactive, so a click on it must fail with the same message as a name that
      // isn't in the scene.
      eng::Entity& hidden = scene.CreateEntity("hiddenButton");
      hidden.AddComponent<TestButton>();
      hidden.SetActive(false);
    });
    return "";
  };
  return setup;
}

class RunAppTest : public ::testing::Test {
 protected:
  // Statics outlive a run because all tests share one process. Without the reset, Probe.runs would
  // carry over counts from earlier tests.
  void SetUp() override { eng::StaticRegistry::Get().ResetAll(); }

  // Runs headless with the script; returns the exit status and keeps stderr.
  int RunWithScript(const std::string& script, int frames = 10, std::vector<std::string> extra = {}) {
    // The file names are fixed, so a second run in the same test writes to the same dump and finds
    // the preferences saved by the first.
    std::vector<std::string> args = {"--headless",     "--frames",     std::to_string(frames), "--data-dir",
                                     dir.File("data"), "--dump-state", dir.File("dump.json")};
    if (!script.empty()) {
      args.push_back("--script");
      args.push_back(dir.Write("script.txt", script));
    }
    // Extra options go last, so a test can repeat one set above, such as an empty --data-dir after
    // the valid one, and have the later value judged.
    args.insert(args.end(), extra.begin(), extra.end());
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    // Both streams are captured around the run only. GoogleTest allows one capture per stream at a
    // time, so a test must not have its own capture open when calling this helper.
    const int status = eng::RunApp(args, ProbeSetup());
    stdoutText = ::testing::internal::GetCapturedStdout();
    stderrText = ::testing::internal::GetCapturedStderr();
    return status;
  }
  // Parses the file as a single JSON value, so it suits runs without --dump-every. A series has
  // several objects and is read with DumpLines.
  nlohmann::json Dump() const { return nlohmann::json::parse(TempDir::Read(dir.File("dump.json"))); }

  TempDir dir;
  std::string stderrText;
  std::string stdoutText;
};

TEST_F(RunAppTest, ScriptDrivesCallsClicksTouchesAndFocusAndTheDumpShowsThem) {
  ASSERT_EQ(RunWithScript("at 2 call Probe.Add 5\n"
                          "at 3 call Probe.Add 2\n"
                          "at 4 click okButton\n"
                          "at 5 touch down 540 960\n"
                          "at 6 focus lost\n"
                          "at 7 focus gained\n"
                          "at 8 call Probe.Save\n"),
            eng::kExitOk)
      << stderrText;
  const nlohmann::json dump = Dump();
  EXPECT_EQ(dump["scene"], "probe");
  // Ten frames are numbered 0 to 9, so the final dump names frame 9. Its time is ten full steps of
  // 1/60 second, because the last frame has been run as well.
  EXPECT_EQ(dump["frame"], 9);
  EXPECT_NEAR(dump["time"].get<double>(), 10.0 / 60.0, 1e-9);
  EXPECT_EQ(dump["manager"]["value"], 7);
  EXPECT_EQ(dump["manager"]["presses"], 1);
  EXPECT_EQ(dump["manager"]["focusChanges"], nlohmann::json::array({false, true}));
  // The script gives touches in canvas units while Input reports screen pixels: 540 is the middle
  // of the canvas and becomes 270, the middle of the screen.
  EXPECT_FLOAT_EQ(dump["manager"]["lastTouchX"].get<float>(), 270.0f);  // canvas centre on a 540-wide screen
  // Save runs at frame 8, after the two Add calls, so it stores 5 + 2 = 7.
  EXPECT_EQ(dump["prefs"]["ProbeValue"], 7);
  EXPECT_EQ(dump["statics"]["Probe.runs"], 1);
  EXPECT_EQ(dump["active"]["probe_tag"], 1);
}

// Splits at newlines and parses each piece. Text after the last newline is ignored, so a final
// dump without its newline would be missing from the result. A line that isn't JSON throws and
// fails the test.
std::vector<nlohmann::json> DumpLines(const std::string& text) {
  std::vector<nlohmann::json> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start = end + 1)) {
    lines.push_back(nlohmann::json::parse(text.substr(start, end - start)));
  }
  return lines;
}

// Each line must have a "frame" number, since reading an absent key from a const JSON object is
// undefined.
std::vector<int> FramesOf(const std::vector<nlohmann::json>& lines) {
  std::vector<int> frames;
  for (const nlohmann::json& line : lines) frames.push_back(line["frame"].get<int>());
  return frames;
}

// A time series replaces what the file held, has a line after every Nth frame, and ends on the final dump,
// written once even when the last frame is one of the series.
TEST_F(RunAppTest, DumpEveryWritesOneObjectALineEndingOnTheFinalDump) {
  // If the old text survived, DumpLines would throw on it, because it isn't JSON.
  dir.Write("dump.json", "an older run\n");
  ASSERT_EQ(RunWithScript("at 3 call Probe.Add 5\n", 10, {"--dump-every", "4"}), eng::kExitOk) << stderrText;
  std::vector<nlohmann::json> lines = DumpLines(TempDir::Read(dir.File("dump.json")));
  // With N = 4, lines follow the 4th and 8th frames, numbered 3 and 7. Frame 9 is the final dump.
  EXPECT_EQ(FramesOf(lines), (std::vector<int>{3, 7, 9}));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["manager"]["value"], 5) << "frame 3's call has run when its frame is dumped";
  EXPECT_EQ(lines.back()["scene"], "probe");

  // Eight frames make frame 7 both the second of the series and the last of the run, so it must
  // appear once and not twice.
  ASSERT_EQ(RunWithScript("", 8, {"--dump-every", "4"}), eng::kExitOk) << stderrText;
  EXPECT_EQ(FramesOf(DumpLines(TempDir::Read(dir.File("dump.json")))), (std::vector<int>{3, 7}));
}

// The options are well formed, so the status is the failure one, not the usage one. The error only
// arises because a directory can't be opened as the dump file.
TEST_F(RunAppTest, DumpEveryIntoAFolderFailsTheRun) {
  std::filesystem::create_directories(dir.File("folder"));
  const int status = eng::RunApp({"--headless", "--frames", "6", "--data-dir", dir.File("data"), "--dump-state",
                                  dir.File("folder"), "--dump-every", "2"},
                                 ProbeSetup());
  EXPECT_EQ(status, eng::kExitFailure);
}

// Each run draws one number in each of its 30 frames, so equal sums point to the same random
// sequence. The third run changes nothing but the seed.
TEST_F(RunAppTest, SameSeedAndScriptGiveTheSameRunAndAnotherSeedDiffers) {
  ASSERT_EQ(RunWithScript("", 30, {"--seed", "7"}), eng::kExitOk);
  const int first = Dump()["manager"]["randomSum"];
  ASSERT_EQ(RunWithScript("", 30, {"--seed", "7"}), eng::kExitOk);
  EXPECT_EQ(Dump()["manager"]["randomSum"], first);
  ASSERT_EQ(RunWithScript("", 30, {"--seed", "8"}), eng::kExitOk);
  EXPECT_NE(Dump()["manager"]["randomSum"], first);
}

TEST_F(RunAppTest, PreferencesPersistInTheDataDirAcrossRuns) {
  ASSERT_EQ(RunWithScript("at 0 call Probe.Add 41\nat 1 call Probe.Save\n"), eng::kExitOk);
  // This run has no script and its Probe starts again at 0, so the 41 can only come from the store
  // in the shared data directory.
  ASSERT_EQ(RunWithScript(""), eng::kExitOk);
  EXPECT_EQ(Dump()["prefs"]["ProbeValue"], 41);
}

TEST_F(RunAppTest, ScriptFailuresStopWithTheLineNumberAndStatusTwo) {
  struct Case {
    std::string script;
    std::string message;
  };
  // Two kinds of message appear here. Commands that parse but can't be carried out fail during the
  // run as "script line N", while a line that can't be parsed is reported with the file name, as
  // in "script.txt:2".
  const Case cases[] = {
      {"at 1 click noSuchButton\n", "script line 1: no active button named \"noSuchButton\""},
      {"at 1 call Probe.Add 1\nat 2 click hiddenButton\n", "script line 2: no active button named \"hiddenButton\""},
      {"at 1 click lockedButton\n", "script line 1: the button \"lockedButton\" is not interactable"},
      {"at 1 call Nobody.Add 1\n", "script line 1: no active component of class \"Nobody\""},
      {"at 1 call Probe.Fly\n", "script line 1: class \"Probe\" has no method \"Fly\""},
      {"at 1 call Probe.Add\n", "script line 1: Probe.Add takes an integer"},
      {"at 1 call Probe.Rename 3\n", "script line 1: Probe.Rename takes a string"},
      {"at 1 call Probe.Save \"x\"\n", "script line 1: Probe.Save takes no argument"},
      {"at 0 key back\nat 1 jump\n", "script.txt:2: unknown command \"jump\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunWithScript(c.script), eng::kExitUsage) << c.script;
    EXPECT_NE(stderrText.find(c.message), std::string::npos) << c.script << " gave: " << stderrText;
  }
}

TEST_F(RunAppTest, BadOptionsAndUnknownScenesExitWithStatusTwo) {
  EXPECT_EQ(RunWithScript("", 10, {"--scene", "9_Nowhere"}), eng::kExitUsage);
  EXPECT_NE(stderrText.find("unknown scene \"9_Nowhere\""), std::string::npos);
  EXPECT_EQ(RunWithScript("", 10, {"--level", "61"}), eng::kExitUsage);
  EXPECT_NE(stderrText.find("--level must be 1..60"), std::string::npos);
  EXPECT_EQ(RunWithScript("", 10, {"--frobnicate"}), eng::kExitUsage);
  // Exactly one newline means the error stands alone, without the usage text after it.
  EXPECT_EQ(std::count(stderrText.begin(), stderrText.end(), '\n'), 1);
}

TEST_F(RunAppTest, HostileScriptsAndOptionsStopWithOneQuotedLineAndKeepTheSavedValues) {
  // Saves 41 first, so that the loop can show that each refused run leaves the stored value as it
  // was.
  ASSERT_EQ(RunWithScript("at 0 call Probe.Add 41\nat 1 call Probe.Save\n"), eng::kExitOk) << stderrText;
  struct Case {
    const char* name;
    std::string script;
    std::vector<std::string> extra;
    std::string message;
  };
  // The same path RunWithScript writes the script to, needed here because the expected messages
  // contain it in full.
  const std::string scriptFile = dir.File("script.txt");
  // An empty script makes RunWithScript leave out --script, so the directory row can pass its own.
  // Common number parsers accept "nan" and "inf", yet both must be refused as coordinates. The
  // out-of-order row fails although frame 100 lies beyond the ten-frame run.
  const Case cases[] = {
      {"not-a-number touch",
       "at 1 touch down nan inf\n",
       {},
       "script " + scriptFile + ":1: expected two numbers, got \"nan inf\""},
      {"not-a-number stick",
       "at 1 joystick nan 0\n",
       {},
       "script " + scriptFile + ":1: expected two numbers, got \"nan 0\""},
      {"lines out of frame order",
       "at 100 key back\nat 5 key back\n",
       {},
       "script " + scriptFile + ":2: frame 5 comes after frame 100 of line 1; lines must be in frame order"},
      {"escape codes in a button name",
       "at 1 click \x1b[2Jgone\n",
       {},
       "script line 1: no active button named \"\\x1b[2Jgone\""},
      {"a directory as the script",
       "",
       {"--script", dir.path().string()},
       "script " + dir.path().string() + ": is a directory, not a script file"},
      {"a screenshot after the last frame",
       "",
       {"--screenshot", dir.File("f.png") + "@1000"},
       "--screenshot \"" + dir.File("f.png") + "\" asks for frame 1000, but the run has frames 0 to 9 only"},
      {"an empty data directory", "", {"--data-dir", ""}, "--data-dir expects a directory, got \"\""},
      {"a scene name that forges a line", "", {"--scene", "x\nflailrise: ok"}, "unknown scene \"x\\nflailrise: ok\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RunWithScript(c.script, 10, c.extra), eng::kExitUsage);
    // The whole error output is compared, so a second line or an unescaped control character fails
    // the row.
    EXPECT_EQ(stderrText, "flailrise: " + c.message + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir.File("f.png")));
    // Opens the store afresh from the data directory, so the check reads what a later run would
    // find.
    EXPECT_EQ(eng::PreferenceStore::Open(dir.File("data"))->GetInt("ProbeValue"), 41);
  }
}

// The directory name contains a newline and the directory doesn't exist, so the write fails after
// the options were accepted. The status is therefore the failure one, and the path must be printed
// with the newline escaped.
TEST_F(RunAppTest, AScreenshotThatCannotBeWrittenIsReportedOnOneLine) {
  // The reason names the missing directory again.
  const std::string path = dir.File("missing\nflailrise: ok") + "/a.png";
  EXPECT_EQ(RunWithScript("", 3, {"--screenshot", path}), eng::kExitFailure);
  EXPECT_EQ(std::count(stderrText.begin(), stderrText.end(), '\n'), 1) << stderrText;
  EXPECT_NE(stderrText.find("missing\\nflailrise: ok/a.png"), std::string::npos) << stderrText;
}

TEST_F(RunAppTest, DumpToStandardOutput) {
  ::testing::internal::CaptureStdout();
  // Calls RunApp directly because RunWithScript captures standard output itself and sends the dump
  // to a file.
  const int status =
      eng::RunApp({"--headless", "--frames", "3", "--data-dir", dir.File("data"), "--dump-state", "-"}, ProbeSetup());
  const std::string out = ::testing::internal::GetCapturedStdout();
  ASSERT_EQ(status, eng::kExitOk);
  // Other output may come before the dump, so parsing starts at the first brace. Nothing but white
  // space may follow the object, or the parse throws.
  const auto dump = nlohmann::json::parse(out.substr(out.find('{')));
  EXPECT_EQ(dump["frame"], 2);
}

}  // namespace
