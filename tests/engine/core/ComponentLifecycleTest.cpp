/*
 * Pins down when components receive their hooks and in what order, as entities are created,
 * switched, destroyed, loaded with a scene or built from a template. Test components append each
 * hook they get to one shared list, which is then compared with the expected sequence. Step runs
 * one frame: starts come first, then updates, then late updates, and last the removal of entities
 * marked for destruction. Awake and OnEnable run at once when a component joins an active entity,
 * but wait while a scene or template is still being built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "tests/support/EngineFixture.h"

namespace {

using testing_support::EngineTest;

// Global so that entries outlast the components that wrote them; OnDestroy could not be checked
// otherwise.
std::vector<std::string> events;

// Records every hook it receives as "<name>.<hook>".
class Recorder : public eng::Component {
 public:
  explicit Recorder(std::string name) : name_(std::move(name)) {}
  // Both callbacks run inside their hook, after it has been recorded, so whatever they cause shows
  // up later in the list.
  std::function<void()> onUpdate;
  std::function<void()> onAwake;

 protected:
  void Awake() override {
    events.push_back(name_ + ".Awake");
    if (onAwake) onAwake();
  }
  void OnEnable() override { events.push_back(name_ + ".OnEnable"); }
  void Start() override { events.push_back(name_ + ".Start"); }
  void Update() override {
    events.push_back(name_ + ".Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { events.push_back(name_ + ".LateUpdate"); }
  void OnDisable() override { events.push_back(name_ + ".OnDisable"); }
  void OnDestroy() override { events.push_back(name_ + ".OnDestroy"); }

 private:
  std::string name_;
};

class ComponentLifecycleTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The list is shared by all tests in the file, so each one has to begin with it empty.
    events.clear();
  }
};

TEST_F(ComponentLifecycleTest, HooksRunInOrderAcrossFramesAndDestroy) {
  eng::Entity& e = scene().CreateEntity("a");
  e.AddComponent<Recorder>("a");
  // Both hooks have run by the time AddComponent returns, while Start waits for the first Step.
  EXPECT_EQ(events, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  Step();
  Step();
  // Destroy only marks the entity. The next Step skips its updates and then runs OnDisable and
  // OnDestroy.
  e.Destroy();  // a pending removal no longer updates
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate",
                                              "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(ComponentLifecycleTest, InactiveEntityAwakesOnlyWhenFirstActivated) {
  eng::Entity& e = scene().CreateEntity("a");
  e.SetActive(false);
  e.AddComponent<Recorder>("a");
  Step();
  EXPECT_TRUE(events.empty());
  e.SetActive(true);
  EXPECT_EQ(events, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  Step();
  EXPECT_EQ(events.at(2), "a.Start");
  e.SetActive(false);
  e.SetActive(true);
  EXPECT_EQ(events.back(), "a.OnEnable");
  // Switching off and on again repeats OnEnable, but Awake and Start happen once in a component's
  // life.
  EXPECT_EQ(std::count(events.begin(), events.end(), "a.Awake"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "a.Start"), 1);
}

TEST_F(ComponentLifecycleTest, DisabledComponentAwakesButDoesNotEnableOrStart) {
  eng::Entity& e = scene().CreateEntity("a");
  // The entity is inactive first so that the component can be disabled before it awakes. On an
  // active entity, OnEnable would already have run inside AddComponent.
  e.SetActive(false);
  auto& rec = e.AddComponent<Recorder>("a");
  rec.SetEnabled(false);
  e.SetActive(true);
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"a.Awake"}));
  rec.SetEnabled(true);
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(ComponentLifecycleTest, ParentDeactivationReachesChildrenAndActiveSelfIsKept) {
  eng::Entity& parent = scene().CreateEntity("p");
  eng::Entity& child = scene().CreateEntity("c", &parent);
  child.AddComponent<Recorder>("c");
  Step();
  parent.SetActive(false);
  // The child's own flag is untouched; it is off only through its parent. That is why it comes
  // back by itself when the parent does.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_EQ(events.back(), "c.OnDisable");
  events.clear();
  Step();
  EXPECT_TRUE(events.empty());
  parent.SetActive(true);
  EXPECT_TRUE(child.activeInHierarchy());
  EXPECT_EQ(events, (std::vector<std::string>{"c.OnEnable"}));
}

TEST_F(ComponentLifecycleTest, DeactivatingDuringUpdateSkipsTheRestWithoutBreakingIteration) {
  eng::Entity& a = scene().CreateEntity("a");
  eng::Entity& b = scene().CreateEntity("b");
  eng::Entity& c = scene().CreateEntity("c");
  auto& ra = a.AddComponent<Recorder>("a");
  b.AddComponent<Recorder>("b");
  c.AddComponent<Recorder>("c");
  // Gets the Start hooks out of the way, so that the next frame holds only updates.
  Step();
  events.clear();
  ra.onUpdate = [&] {
    b.SetActive(false);
    // Adds an entity while the scene is going through its updates, which must not upset the loop.
    // It awakes at once but gets no Start or Update in this frame.
    scene().CreateEntity("d").AddComponent<Recorder>("d");
  };
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"a.Update", "b.OnDisable", "d.Awake", "d.OnEnable", "c.Update",
                                              "a.LateUpdate", "c.LateUpdate"}));
  events.clear();
  // Without this, the next frame would create another "d".
  ra.onUpdate = nullptr;
  Step();
  // The newcomer's Start comes before any Update of the new frame, even those of entities older
  // than it.
  EXPECT_EQ(events.front(), "d.Start");
}

TEST_F(ComponentLifecycleTest, AMarkForDestructionStopsTheUpdatesOfTheSubtreeEvenOfComponentsAddedAfterIt) {
  eng::Entity& a = scene().CreateEntity("a");
  eng::Entity& parent = scene().CreateEntity("p");
  eng::Entity& child = scene().CreateEntity("c", &parent);
  auto& ra = a.AddComponent<Recorder>("a");
  parent.AddComponent<Recorder>("p");
  child.AddComponent<Recorder>("c");
  Step();
  events.clear();
  ra.onUpdate = [&] {
    parent.Destroy();
    // The child is already doomed through its parent. The late component still awakes and is
    // enabled, then is torn down without ever getting Start or Update.
    child.AddComponent<Recorder>("late");
  };
  Step();
  // Removal waits for the end of the frame and goes from the children up, so "c" and "late" are
  // gone before "p". Each component finishes both of its hooks before the next one begins.
  EXPECT_EQ(events, (std::vector<std::string>{"a.Update", "late.Awake", "late.OnEnable", "a.LateUpdate", "c.OnDisable",
                                              "c.OnDestroy", "late.OnDisable", "late.OnDestroy", "p.OnDisable",
                                              "p.OnDestroy"}));
}

TEST_F(ComponentLifecycleTest, DestroyedEntityIsGoneAfterTheFrameAndHandlesReadEmpty) {
  eng::Entity& parent = scene().CreateEntity("p");
  eng::Entity& child = scene().CreateEntity("c", &parent);
  auto& rec = child.AddComponent<Recorder>("c");
  eng::Weak<eng::Entity> childHandle(child);
  // The cast makes this a handle to the base type, which must read empty just as the entity's
  // does.
  eng::Weak<eng::Component> recHandle(static_cast<eng::Component&>(rec));
  parent.Destroy();
  // Marked but not yet removed, so the handle still finds the entity until the frame has ended.
  EXPECT_TRUE(childHandle);
  Step();
  EXPECT_FALSE(childHandle);
  EXPECT_FALSE(recHandle);
  EXPECT_EQ(scene().FindEntity("p"), nullptr);
  EXPECT_EQ(events.back(), "c.OnDestroy");
}

TEST_F(ComponentLifecycleTest, SceneBuildAwakensEverythingAfterTheBuilderAndStartsInFirstFrame) {
  engine->scenes().Register("built", [](eng::Scene& s) {
    eng::Entity& a = s.CreateEntity("a");
    a.AddComponent<Recorder>("a");
    // These markers show that no hook runs during the build, even though AddComponent has already
    // returned. Components can therefore rely on the whole scene in Awake.
    events.push_back("built a");
    s.CreateEntity("b", &a).AddComponent<Recorder>("b");
    events.push_back("built b");
  });
  engine->scenes().LoadScene("built");
  EXPECT_EQ(events, (std::vector<std::string>{"built a", "built b", "a.Awake", "a.OnEnable", "b.Awake",
                                              "b.OnEnable"}));
  events.clear();
  Step();
  // Each phase finishes for all entities before the next begins, so an Update can count on every
  // Start having run.
  EXPECT_EQ(events, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                              "b.LateUpdate"}));
}

TEST_F(ComponentLifecycleTest, TemplateIsAwakenedWhenCompleteAtItsPose) {
  eng::Template recipe{"thrown", [](eng::Entity& root) {
                         auto& rec = root.AddComponent<Recorder>("root");
                         // Setting the callback after AddComponent works only because Awake is
                         // held back until the recipe is complete. The position it reads, 5, shows
                         // that the pose is applied before Awake.
                         rec.onAwake = [&root] { events.push_back("pos.x=" + std::to_string(int(root.transform().position().x))); };
                         root.scene().CreateEntity("head", &root).AddComponent<Recorder>("head");
                       }};
  eng::Entity* e = engine->Instantiate(recipe, {5, 0, 2}, glm::quat(1, 0, 0, 0));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->name(), "thrown");
  EXPECT_EQ(events, (std::vector<std::string>{"root.Awake", "pos.x=5", "root.OnEnable", "head.Awake",
                                              "head.OnEnable"}));
  EXPECT_NE(e->Find("head"), nullptr);
}

// Components with only some of the per-frame hooks, one of them inherited past a class that has none.
class UpdateOnly : public eng::Component {
 public:
  explicit UpdateOnly(std::string name) : name_(std::move(name)) {}

 protected:
  void Update() override { events.push_back(name_ + ".Update"); }

 private:
  std::string name_;
};

// The mirror case to UpdateOnly: it must be reached by late updates and by nothing else.
class LateOnly : public eng::Component {
 public:
  explicit LateOnly(std::string name) : name_(std::move(name)) {}

 protected:
  void LateUpdate() override { events.push_back(name_ + ".LateUpdate"); }

 private:
  std::string name_;
};

class Hookless : public eng::Component {};

// Its Update is found only if the whole class chain counts, since its direct base has no hooks.
class UpdateBelowHookless : public Hookless {
 public:
  explicit UpdateBelowHookless(std::string name) : name_(std::move(name)) {}

 protected:
  void Update() override { events.push_back(name_ + ".Update"); }

 private:
  std::string name_;
};

TEST_F(ComponentLifecycleTest, EachHookReachesExactlyTheComponentsThatHaveItInSceneOrderFrameAfterFrame) {
  eng::Entity& a = scene().CreateEntity("a");
  eng::Entity& b = scene().CreateEntity("b");
  eng::Entity& c = scene().CreateEntity("c");
  a.AddComponent<Hookless>();
  a.AddComponent<LateOnly>("a");
  auto& bUpdate = b.AddComponent<UpdateOnly>("b");
  b.AddComponent<Hookless>();
  c.AddComponent<UpdateBelowHookless>("c");
  c.AddComponent<Recorder>("c2");
  // The order follows the entities, and within one entity the order in which components were
  // added. The hookless ones leave no gap.
  const std::vector<std::string> frame = {"b.Update", "c.Update", "c2.Update", "a.LateUpdate", "c2.LateUpdate"};
  // The first frame also holds the Start of "c2", so it is dropped before the steady frames are
  // compared.
  Step();
  events.clear();
  for (int i = 0; i < 3; ++i) {
    Step();
    EXPECT_EQ(events, frame) << "frame " << i;
    events.clear();
  }
  // Stopping and coming back, and the hookless components of an entity switched off and on, change nothing.
  bUpdate.SetEnabled(false);
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"c.Update", "c2.Update", "a.LateUpdate", "c2.LateUpdate"}));
  events.clear();
  bUpdate.SetEnabled(true);
  a.SetActive(false);
  a.SetActive(true);
  // Added last but belonging to the second entity, so its late update must fall between those of
  // "a" and "c2".
  b.AddComponent<LateOnly>("b2");
  Step();
  // "b" is back in front although it was enabled again after the others were running: the place in
  // the scene decides, not the time of joining.
  EXPECT_EQ(events, (std::vector<std::string>{"b.Update", "c.Update", "c2.Update", "a.LateUpdate", "b2.LateUpdate",
                                              "c2.LateUpdate"}));
}

}  // namespace
