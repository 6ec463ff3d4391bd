/*
 * Loads scenes by name, at once or asynchronously, and checks when the switch happens, what gets
 * prepared, built and destroyed, and what survives. Scene builders, preparation steps and Probe
 * components append to one shared `log`, so comparing it with an exact list of lines checks both
 * content and order. SetUp registers the scenes, loads "a" and empties the log, which gives the
 * tests a common starting point. From there a test requests a load, either directly or from a
 * Probe callback while a frame runs, and advances frames with Step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/support/CallLog.h"
#include "tests/support/EngineFixture.h"

namespace {

using testing_support::Probe;
using Lines = std::vector<std::string>;

// Scenes "a" and "b" each hold an entity of that name with a Probe of that label;
// `extraA` adds more to "a" while it is built. Scene "prepared" needs four steps of
// preparation first, each logged as "prepare <name>" and ready once run.
class SceneManagerTest : public testing_support::EngineTest {
 protected:
  // The order matters: steps are registered in this order, and the progress test reads the array
  // by frame number. The names are also the keys of `ready` and the tails of the "prepare ..." log
  // lines.
  static constexpr const char* kStepNames[] = {"art", "sounds", "menu music", "play music"};

  // The base SetUp goes first because scenes() works through `engine`, a member inherited from the
  // base fixture.
  void SetUp() override {
    EngineTest::SetUp();
    std::vector<eng::PreparationStep> steps;
    for (const char* name : kStepNames) {
      // `ready[name]` inserts false for a name not seen yet, so a step counts as pending until it
      // has run or a test marks it ready. `name` is captured as a pointer, which stays valid after
      // the loop because it points at a string literal.
      steps.push_back({name, [this, name] { return ready[name]; },
                       [this, name] {
                         log.push_back(std::string("prepare ") + name);
                         // Marking the step ready here is what lets a later load of "prepared"
                         // skip it.
                         ready[name] = true;
                       }});
    }
    scenes().Register(
        "prepared",
        [this](eng::Scene& s) {
          // Logging the build itself shows where it falls relative to the teardown of the previous
          // scene.
          log.push_back("build prepared");
          s.CreateEntity("prepared").AddComponent<Probe>("prepared", log);
        },
        steps);
    scenes().Register("a", [this](eng::Scene& s) {
      s.CreateEntity("a").AddComponent<Probe>("a", log);
      // `extraA` is looked up when the scene is built, not when it is registered, so a test sets
      // it and then loads "a" again. The check is needed because calling an empty std::function
      // throws.
      if (extraA) extraA(s);
    });
    scenes().Register("b", [this](eng::Scene& s) { s.CreateEntity("b").AddComponent<Probe>("b", log); });
    scenes().LoadScene("a");
    // Drops whatever the first load logged, so exact comparisons in the tests start from an empty
    // log.
    log.clear();
  }

  eng::SceneManager& scenes() { return engine->scenes(); }
  std::string ActiveName() { return scenes().activeScene() ? scenes().activeScene()->name() : "<none>"; }
  // Null means either that no active entity has this name or that it carries no Probe. The lookup
  // goes through the engine and also finds entities in the persistent scene.
  Probe* ProbeOn(const std::string& entityName) {
    eng::Entity* e = engine->FindActiveEntity(entityName);
    return e ? e->GetComponent<Probe>() : nullptr;
  }
  // Compares whole lines, so the text must be complete: "a.Say()" matches but "a.Say" would not.
  bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

  Lines log;
  std::function<void(eng::Scene&)> extraA;
  std::map<std::string, bool> ready;
};

// No frame is running here, so the switch is finished by the time LoadScene returns and no Step is
// needed. The exact log also shows that waking "b" adds no line of its own.
TEST_F(SceneManagerTest, LoadOutsideAFrameSwitchesAtOnce) {
  EXPECT_TRUE(scenes().LoadScene("b"));
  EXPECT_EQ(ActiveName(), "b");
  EXPECT_EQ(log, (Lines{"a.OnDisable", "a.OnDestroy"}));
  ASSERT_NE(ProbeOn("b"), nullptr);
  EXPECT_TRUE(ProbeOn("b")->isActiveAndEnabled());
  EXPECT_EQ(ProbeOn("a"), nullptr);
}

TEST_F(SceneManagerTest, LoadInsideAFrameSwitchesAtTheEndOfThatFrame) {
  // A second entity, updated after the one that asks for the load.
  scene().CreateEntity("later").AddComponent<Probe>("later", log).onUpdate = [this] { log.push_back("later.Update"); };
  ProbeOn("a")->onUpdate = [this] {
    log.push_back("a.Update");
    // The callback has no assertion on the return value; a refusal would add this line and break
    // the exact comparison below.
    if (!scenes().LoadScene("b")) log.push_back("load refused");
    log.push_back("active " + ActiveName());
  };
  Step();
  // "later.Update" after "active a" shows that the old scene finishes its frame in full before
  // teardown. Teardown then follows creation order, with OnDisable before OnDestroy for each
  // component.
  EXPECT_EQ(log, (Lines{"a.Update", "active a", "later.Update", "a.OnDisable", "a.OnDestroy", "later.OnDisable",
                        "later.OnDestroy"}));
  EXPECT_EQ(ActiveName(), "b");
  log.clear();
  // Another frame must stay silent: the old callbacks are gone and the request is not carried out
  // a second time.
  Step();
  EXPECT_TRUE(log.empty());
}

// `async` picks the load function and `insideFrame` decides whether the request comes from an
// Update or from the test body; `what` labels a failure.
struct UnknownLoadCase {
  const char* what;
  bool async;
  bool insideFrame;
};

// The four cases share one running scene, so a refusal that damaged it would also show in the
// cases that follow.
TEST_F(SceneManagerTest, UnknownSceneWritesADiagnosticAndTheCurrentSceneKeepsRunning) {
  const std::vector<UnknownLoadCase> cases = {
      {"immediate, outside a frame", false, false},
      {"immediate, inside a frame", false, true},
      {"async, outside a frame", true, false},
      {"async, inside a frame", true, true},
  };
  int updates = 0;
  ProbeOn("a")->onUpdate = [&updates] { ++updates; };
  eng::Scene* const current = scenes().activeScene();
  for (const UnknownLoadCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied per case, so that the single message expected below belongs to this request.
    eng::Log::ClearCaptured();
    bool refused = false;
    auto request = [&] {
      // The two calls report refusal differently: a null operation from the asynchronous one,
      // false from the immediate one.
      refused = c.async ? scenes().LoadSceneAsync("missing") == nullptr : !scenes().LoadScene("missing");
    };
    if (c.insideFrame) {
      Probe& asker = scene().CreateEntity("asker").AddComponent<Probe>("asker", log);
      bool asked = false;
      asker.onUpdate = [&] {
        // Step(2) updates the asker twice. Without this guard the second Update would repeat the
        // request and write a second diagnostic, breaking the count of one.
        if (!asked) request();
        asked = true;
      };
      Step(2);
      asker.entity().Destroy();
    } else {
      request();
    }
    EXPECT_TRUE(refused);
    ASSERT_EQ(eng::Log::Captured().size(), 1u);
    EXPECT_EQ(eng::Log::Captured()[0].channel, eng::Log::Channel::Diagnostic);
    EXPECT_NE(eng::Log::Captured()[0].text.find("\"missing\""), std::string::npos);
    // Read after the request, because the inside-a-frame cases have already run two updates by
    // now. The 20 frames that follow must add exactly 20.
    const int before = updates;
    Step(20);
    EXPECT_EQ(scenes().activeScene(), current);
    EXPECT_EQ(updates, before + 20);
  }
  EXPECT_FALSE(Logged("a.OnDestroy"));
}

// Both requests come from the same Update, the valid one first. If the unknown name replaced or
// cleared the pending request, the scene would still be "a" after the frame.
TEST_F(SceneManagerTest, UnknownSceneDoesNotCancelALoadAlreadyRequested) {
  ProbeOn("a")->onUpdate = [this] {
    scenes().LoadScene("b");
    scenes().LoadScene("missing");
  };
  Step();
  EXPECT_EQ(ActiveName(), "b");
}

TEST_F(SceneManagerTest, AsyncProgressRisesWithThePreparationDoneAndHoldsAtNinetyPercentWhileActivationIsHeldBack) {
  int updates = 0;
  ProbeOn("a")->onUpdate = [&updates] { ++updates; };
  std::shared_ptr<eng::AsyncOperation> op = scenes().LoadSceneAsync("prepared");
  ASSERT_NE(op, nullptr);
  // Set before any frame has run, so the operation cannot activate before the hold is in place.
  op->allowSceneActivation = false;
  EXPECT_EQ(op->progress(), 0.0f);
  EXPECT_TRUE(log.empty()) << "nothing is prepared before the first frame ends";

  // One step a frame, in the order registered.
  const std::vector<float> expected = {0.225f, 0.45f, 0.675f, 0.9f};
  // Preparation accounts for 0.9 of the progress, shared equally among the pending steps: four
  // steps give 0.9 / 4 = 0.225 a frame, so the third frame (index 2) shows 0.675.
  for (std::size_t frame = 0; frame < expected.size(); ++frame) {
    SCOPED_TRACE(frame);
    Step();
    EXPECT_FLOAT_EQ(op->progress(), expected[frame]);
    EXPECT_EQ(log.size(), frame + 1);
    EXPECT_EQ(log.back(), std::string("prepare ") + kStepNames[frame]);
  }
  // The loop above allows for float rounding; this comparison does not, so the last value has to
  // be 0.9f itself and not a sum that lands near it.
  EXPECT_EQ(op->progress(), 0.9f) << "exactly 0.9 once prepared";
  for (int frame = 0; frame < 30; ++frame) {
    Step();
    EXPECT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(ActiveName(), "a");
  }
  // 4 frames of preparation plus 30 frames of holding make 34.
  EXPECT_EQ(updates, 34);  // the old scene runs on while the new one loads
  EXPECT_EQ(log.size(), 4u) << "nothing is prepared twice";

  // Releasing the hold does nothing by itself; the switch comes with the next frame. The old scene
  // is torn down before the new one is built.
  op->allowSceneActivation = true;
  Step();
  EXPECT_EQ(ActiveName(), "prepared");
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(log, (Lines{"prepare art", "prepare sounds", "prepare menu music", "prepare play music", "a.OnDisable",
                        "a.OnDestroy", "build prepared"}));
  ASSERT_NE(ProbeOn("prepared"), nullptr);
}

TEST_F(SceneManagerTest, AsyncLoadAllowedFromTheStartActivatesTheFrameAfterItIsPrepared) {
  std::shared_ptr<eng::AsyncOperation> op = scenes().LoadSceneAsync("prepared");
  ASSERT_NE(op, nullptr);
  // Four frames run the four steps, and the fourth ends at 0.9 without switching. Activation takes
  // a frame of its own, so the load needs five frames in total.
  Step(4);
  EXPECT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(ActiveName(), "a");
  Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(ActiveName(), "prepared");
}

// Steps that are ready at the start are left out of the division. With two of four ready, the
// remaining two are worth 0.9 / 2 = 0.45 each; with all four ready, one frame goes straight to
// 0.9.
TEST_F(SceneManagerTest, AsyncLoadSkipsTheStepsAlreadyReadyWhenItStarts) {
  const struct {
    const char* what;
    std::vector<std::string> readyBefore;
    std::vector<float> progress;  // after each frame until prepared
  } cases[] = {
      {"two of four ready", {"art", "menu music"}, {0.45f, 0.9f}},
      {"all ready", {"art", "sounds", "menu music", "play music"}, {0.9f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ready.clear();
    for (const std::string& name : c.readyBefore) ready[name] = true;
    // The previous case ended in "prepared", so each case returns to "a" first. The log is emptied
    // afterwards to drop that teardown.
    scenes().LoadScene("a");
    log.clear();
    std::shared_ptr<eng::AsyncOperation> op = scenes().LoadSceneAsync("prepared");
    op->allowSceneActivation = false;
    for (float expected : c.progress) {
      Step();
      EXPECT_FLOAT_EQ(op->progress(), expected);
    }
    for (const std::string& line : log) {
      for (const std::string& name : c.readyBefore) EXPECT_NE(line, "prepare " + name);
    }
    // Together with the loop above, this shows that the pending steps ran and nothing else did: 4
    // - 2 = 2 lines in the first case, 4 - 4 = 0 in the second.
    EXPECT_EQ(log.size(), 4 - c.readyBefore.size());
    op->allowSceneActivation = true;
    Step();
    EXPECT_EQ(ActiveName(), "prepared");
  }
}

// With no steps there is nothing to divide 0.9 by, yet the load keeps the same two stages: one
// frame to reach 0.9 and another to activate.
TEST_F(SceneManagerTest, SceneWithNothingToPrepareReachesNinetyPercentOnItsFirstFrame) {
  std::shared_ptr<eng::AsyncOperation> op = scenes().LoadSceneAsync("b");
  ASSERT_NE(op, nullptr);
  Step();
  EXPECT_EQ(op->progress(), 0.9f);
  EXPECT_EQ(ActiveName(), "a");
  Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(ActiveName(), "b");
}

TEST_F(SceneManagerTest, ImmediateLoadPreparesEverythingPendingBeforeItBuilds) {
  ready["sounds"] = true;
  EXPECT_TRUE(scenes().LoadScene("prepared"));
  EXPECT_EQ(ActiveName(), "prepared");
  // The pending steps run inside the LoadScene call, ahead of the teardown of "a", and "sounds" is
  // skipped because it was marked ready.
  EXPECT_EQ(log, (Lines{"prepare art", "prepare menu music", "prepare play music", "a.OnDisable", "a.OnDestroy",
                        "build prepared"}));
  log.clear();
  // Loading the scene that is already active tears it down and builds it anew. `ready` still holds
  // true for the four steps, so no "prepare" line appears.
  scenes().LoadScene("prepared");
  EXPECT_EQ(log, (Lines{"prepared.OnDisable", "prepared.OnDestroy", "build prepared"})) << "prepared once per run";
}

// An immediate load that supersedes an asynchronous one still gets its scene prepared.
TEST_F(SceneManagerTest, ImmediateLoadDuringAnAsyncLoadFinishesThePreparation) {
  std::shared_ptr<eng::AsyncOperation> op = scenes().LoadSceneAsync("prepared");
  Step(2);
  EXPECT_EQ(log, (Lines{"prepare art", "prepare sounds"}));
  // Two steps are done and two are pending. The immediate load runs just the pending two, so "art"
  // and "sounds" appear once in the log.
  scenes().LoadScene("prepared");
  EXPECT_EQ(ActiveName(), "prepared");
  EXPECT_EQ(log, (Lines{"prepare art", "prepare sounds", "prepare menu music", "prepare play music", "a.OnDisable",
                        "a.OnDestroy", "build prepared"}));
  // Three frames would be enough for the old operation to run its two remaining steps and
  // activate, had it still been alive.
  Step(3);
  EXPECT_FALSE(op->isDone()) << "the superseded operation is dropped";
}

// Calls are left pending on a root entity's component and on a child's, with delays from zero to
// one second, so the unload has to find them at both levels.
TEST_F(SceneManagerTest, UnloadingDestroysComponentsAndTheirPendingCalls) {
  extraA = [this](eng::Scene& s) {
    eng::Entity& parent = s.CreateEntity("parent");
    s.CreateEntity("child", &parent).AddComponent<Probe>("child", log);
    s.CreateEntity("sleeper").SetActive(false);
  };
  scenes().LoadScene("a");
  Step();
  log.clear();
  Probe* child = ProbeOn("child");
  ASSERT_NE(child, nullptr);
  // A weak handle can be tested after the component is destroyed, when the raw `child` pointer
  // must no longer be used.
  eng::Weak<eng::Component> childHandle(child);
  child->Invoke("Ping", 0.2f);
  ProbeOn("a")->Invoke("Ping", 0.0f);
  ProbeOn("a")->Invoke("Say", 1.0f);

  scenes().LoadScene("b");
  EXPECT_EQ(log, (Lines{"a.OnDisable", "a.OnDestroy", "child.OnDisable", "child.OnDestroy"}));
  EXPECT_FALSE(childHandle);
  EXPECT_EQ(engine->scheduler().PendingCount(), 0u);
  // 120 frames of 1/60 s are two seconds, well past the longest delay of 1.0 s, so a surviving
  // call would have been logged.
  Step(120);
  EXPECT_FALSE(Logged("a.Ping"));
  EXPECT_FALSE(Logged("child.Ping"));
  EXPECT_FALSE(Logged("a.Say()"));
}

TEST_F(SceneManagerTest, EntitiesKeptAcrossLoadsTakeTheirRootAlongAndKeepTheirDelayedCalls) {
  eng::Entity& keeper = scene().CreateEntity("keeper");
  eng::Entity& kid = scene().CreateEntity("kid", &keeper);
  Probe& kidProbe = kid.AddComponent<Probe>("kid", log);
  int kidUpdates = 0;
  kidProbe.onUpdate = [&kidUpdates] { ++kidUpdates; };
  eng::Entity& local = scene().CreateEntity("local");
  eng::Weak<eng::Entity> localHandle(local);
  Step();
  // 0.47 s is 28.2 frames of 1/60 s, so the call is due in the 29th frame from here. The load
  // below happens while it is pending.
  kidProbe.Invoke("Ping", 0.47f);

  // Keeping a child moves its whole hierarchy: `keeper` changes scene as well and `kid` stays its
  // child.
  scenes().DontDestroyOnLoad(kid);
  scenes().DontDestroyOnLoad(kid);  // a second time changes nothing
  eng::Scene& kept = scenes().persistentScene();
  EXPECT_EQ(&keeper.scene(), &kept);
  EXPECT_EQ(&kid.scene(), &kept);
  EXPECT_EQ(kid.parent(), &keeper);
  // One entry, although the request was made twice.
  EXPECT_EQ(kept.RootEntities(), (std::vector<eng::Entity*>{&keeper}));
  EXPECT_EQ(scene().FindEntity("keeper"), nullptr);

  scenes().LoadScene("b");
  EXPECT_FALSE(localHandle);
  EXPECT_FALSE(Logged("kid.OnDisable"));
  EXPECT_TRUE(kidProbe.IsInvoking("Ping"));
  EXPECT_EQ(engine->FindActiveEntity("kid"), &kid);
  // The 29th frame is the one that reaches 0.47 s, so the scene change has neither dropped,
  // restarted nor delayed the call.
  Step(29);
  EXPECT_EQ(log, (Lines{"a.OnDisable", "a.OnDestroy", "kid.Ping"}));

  scenes().LoadScene("a");
  Step(3);
  // 1 update before the keep, 29 after the first load and 3 after the second make 33, so the kept
  // component missed no frame.
  EXPECT_EQ(kidUpdates, 33);
  EXPECT_FALSE(Logged("kid.OnDestroy"));
}

// An entity of the unloaded scene goes with it even when its parent is kept.
TEST_F(SceneManagerTest, UnloadingReachesEntitiesParentedUnderAKeptEntity) {
  eng::Entity& keeper = scene().CreateEntity("keeper");
  scenes().DontDestroyOnLoad(keeper);
  // The child is created through the active scene while its parent lives in the persistent one.
  // Ownership follows the creating scene, not the parent, as the assertion below pins down.
  eng::Entity& stray = scene().CreateEntity("stray", &keeper);
  stray.AddComponent<Probe>("stray", log);
  eng::Weak<eng::Entity> strayHandle(stray);
  ASSERT_EQ(&stray.scene(), scenes().activeScene());

  scenes().LoadScene("b");
  EXPECT_FALSE(strayHandle);
  EXPECT_TRUE(Logged("stray.OnDestroy"));
  // The kept parent must lose its link to the destroyed child; the frame stepped next then runs
  // with `keeper` still in use.
  EXPECT_TRUE(keeper.children().empty());
  Step();
  EXPECT_EQ(engine->FindActiveEntity("keeper"), &keeper);
}

// The entity leaves the scene during its own build, so waking just the entities still in that
// scene would miss it.
TEST_F(SceneManagerTest, EntityKeptAcrossLoadsWhileItsSceneIsBuiltStillWakesUp) {
  extraA = [this](eng::Scene& s) {
    eng::Entity& music = s.CreateEntity("music");
    music.AddComponent<Probe>("music", log);
    scenes().DontDestroyOnLoad(music);
  };
  scenes().LoadScene("a");
  eng::Entity* music = scenes().persistentScene().FindEntity("music");
  ASSERT_NE(music, nullptr);
  Probe* probe = music->GetComponent<Probe>();
  EXPECT_TRUE(probe->awake());
  EXPECT_TRUE(probe->isActiveAndEnabled());
  Step();
  EXPECT_TRUE(probe->started());
  scenes().LoadScene("b");
  EXPECT_TRUE(probe->isActiveAndEnabled());
}

TEST_F(SceneManagerTest, LoadRequestedWhileASceneIsBeingBuiltFollowsOnceTheBuildIsComplete) {
  // A boot scene whose first Awake sends the game on to another scene.
  scenes().Register("boot", [this](eng::Scene& s) {
    Probe& boot = s.CreateEntity("boot").AddComponent<Probe>("boot", log);
    // Set after AddComponent has returned, so the callback can fire only if Awake comes later than
    // that.
    boot.onAwake = [this] { scenes().LoadScene("b"); };
    s.CreateEntity("second").AddComponent<Probe>("second", log);
  });
  scenes().LoadScene("boot");
  Step();
  EXPECT_EQ(ActiveName(), "b");
  EXPECT_TRUE(Logged("boot.OnDestroy"));
  // A line from "second" shows that the boot scene was built to its end before being replaced,
  // although the load was requested by the first entity.
  EXPECT_TRUE(Logged("second.OnDestroy"));
  ASSERT_NE(ProbeOn("b"), nullptr);
}

// Whatever is drawn after the frame that switched scenes shows the new scene: its components have
// started by then, since a Start often hides what the builder left showing (a loading panel, say).
TEST_F(SceneManagerTest, SceneSwitchedInAtTheEndOfAFrameHasStartedBeforeItIsFirstDrawn) {
  int updatesOfB = 0;
  // Registering "b" again replaces the builder from SetUp; the update count below depends on this
  // version being used.
  scenes().Register("b", [&](eng::Scene& s) {
    s.CreateEntity("b").AddComponent<Probe>("b", log).onUpdate = [&updatesOfB] { ++updatesOfB; };
  });
  const struct {
    const char* what;
    bool async;
  } cases[] = {{"asynchronous load", true}, {"immediate load asked inside a frame", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Gives the second case a fresh "a" to leave, with a new Probe that has no callback set.
    scenes().LoadScene("a");
    updatesOfB = 0;
    if (c.async) {
      scenes().LoadSceneAsync("b");
    } else {
      ProbeOn("a")->onUpdate = [this] { scenes().LoadScene("b"); };
    }
    // The asynchronous load needs two frames and the immediate one needs one. The limit of five
    // ends the loop if the switch does not happen.
    for (int frame = 0; frame < 5 && ActiveName() != "b"; ++frame) Step();
    ASSERT_EQ(ActiveName(), "b");
    EXPECT_TRUE(ProbeOn("b")->started());
    EXPECT_EQ(updatesOfB, 0) << "its first Update comes with the next frame";
    Step();
    EXPECT_EQ(updatesOfB, 1);
  }
}

TEST_F(SceneManagerTest, LoadAskedFromTheStartOfASceneSwitchedInAtAFramesEndFollowsAtTheEndOfTheNextFrame) {
  scenes().Register("relay", [this](eng::Scene& s) {
    // This Start runs at the end of the frame that switches "relay" in, so the request is made
    // while that switch is still being completed.
    s.CreateEntity("relay").AddComponent<Probe>("relay", log).onStart = [this] { scenes().LoadScene("b"); };
  });
  scenes().LoadSceneAsync("relay");
  for (int frame = 0; frame < 5 && ActiveName() != "relay"; ++frame) Step();
  // Still "relay" after the switching frame: the new request is not served in that same frame but
  // by the Step below.
  ASSERT_EQ(ActiveName(), "relay");
  EXPECT_TRUE(ProbeOn("relay")->started());
  Step();
  EXPECT_EQ(ActiveName(), "b");
  EXPECT_TRUE(Logged("relay.OnDestroy"));
}

}  // namespace
