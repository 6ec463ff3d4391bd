/*
 * Checks the tables through which components offer methods to be called by name. Each class builds
 * its own table once and links it to that of its base, and a lookup goes from the class towards
 * the base until a name matches. CallMethod uses this directly, and Invoke reaches the same
 * methods with a delay. The test classes log each call, so the tests can see which method ran and
 * with what argument.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "tests/support/EngineFixture.h"

namespace {

using Lines = std::vector<std::string>;

class Launcher : public eng::Component {
 public:
  const eng::ClassInfo& GetClassInfo() const override {
    // Built on the first call and then shared by all objects of the class. The three entries cover
    // the kinds of argument: none, an int and a string.
    static const eng::ClassInfo info = eng::ClassInfo::Make<Launcher>(
        "Launcher", {{"Fire", &Launcher::Fire}, {"Reload", &Launcher::Reload}, {"Aim", &Launcher::Aim}});
    return info;
  }
  void Fire() { calls.push_back("Launcher.Fire"); }
  void Reload(int rounds) { calls.push_back("Launcher.Reload(" + std::to_string(rounds) + ")"); }
  void Aim(const std::string& at) { calls.push_back("Launcher.Aim(" + at + ")"); }
  Lines calls;
};

// Offers its own Fire under the same name, and Taunt; everything else comes from Launcher.
class Cannon : public Launcher {
 public:
  const eng::ClassInfo& GetClassInfo() const override {
    // The qualified Launcher:: call bypasses virtual dispatch. A plain GetClassInfo() would come
    // back here while info is still being initialized. The base table is a static too, so the
    // stored pointer stays valid.
    static const eng::ClassInfo info = eng::ClassInfo::Make<Cannon>(
        "Cannon", {{"Fire", &Cannon::Boom}, {"Taunt", &Cannon::Taunt}}, &Launcher::GetClassInfo());
    return info;
  }
  void Boom() { calls.push_back("Cannon.Boom"); }
  void Taunt(const std::string& text) { calls.push_back("Cannon.Taunt(" + text + ")"); }
};

// Adds nothing of its own to the table.
class PlainComponent : public eng::Component {};

TEST(ClassInfoTest, LookupPrefersTheClassOwnTableAndFallsBackToItsBase) {
  Cannon cannon;
  const eng::ClassInfo& info = cannon.GetClassInfo();
  EXPECT_EQ(cannon.ClassName(), "Cannon");
  ASSERT_NE(info.Base(), nullptr);
  EXPECT_EQ(info.Base()->Name(), "Launcher");

  struct Case {
    const char* method;
    eng::MethodArg arg;
    bool found;
    Lines calls;
  };
  // Each name is both looked up and called, and the two must agree. "fire" fails because names are
  // case-sensitive, and a failed call must run nothing.
  const std::vector<Case> cases = {
      {"Fire", {}, true, {"Cannon.Boom"}},
      {"Reload", 6, true, {"Launcher.Reload(6)"}},
      {"Aim", std::string("sky"), true, {"Launcher.Aim(sky)"}},
      {"Taunt", std::string("ha"), true, {"Cannon.Taunt(ha)"}},
      // an argument left out arrives as 0 or the empty string
      {"Reload", {}, true, {"Launcher.Reload(0)"}},
      {"Taunt", {}, true, {"Cannon.Taunt()"}},
      {"Explode", {}, false, {}},
      {"fire", {}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    cannon.calls.clear();
    EXPECT_EQ(info.FindMethod(c.method) != nullptr, c.found);
    EXPECT_EQ(cannon.CallMethod(c.method, c.arg), c.found);
    EXPECT_EQ(cannon.calls, c.calls);
  }
  // Reload comes from the base table, and its argument kind is that of the int parameter in its
  // signature.
  EXPECT_EQ(info.FindMethod("Reload")->argKind, eng::ArgKind::Int);
  EXPECT_EQ(info.FindMethod("Taunt")->argKind, eng::ArgKind::String);
  EXPECT_EQ(info.FindMethod("Fire")->argKind, eng::ArgKind::None);
}

TEST(ClassInfoTest, ClassNamesMatchTheClassAndEveryBaseOnly) {
  Cannon cannon;
  Launcher launcher;
  EXPECT_TRUE(cannon.GetClassInfo().IsOrDerivesFrom("Cannon"));
  EXPECT_TRUE(cannon.GetClassInfo().IsOrDerivesFrom("Launcher"));
  EXPECT_FALSE(launcher.GetClassInfo().IsOrDerivesFrom("Cannon"));
  // The whole name has to match, so a near miss is not accepted.
  EXPECT_FALSE(cannon.GetClassInfo().IsOrDerivesFrom("Canon"));
  PlainComponent plain;
  // Without a GetClassInfo of its own, the class reports the name of the base it inherits it from.
  EXPECT_EQ(plain.ClassName(), "Component");
  EXPECT_FALSE(plain.CallMethod("Fire"));
}

class ClassInfoEngineTest : public testing_support::EngineTest {};

TEST_F(ClassInfoEngineTest, DelayedCallsFindMethodsOfferedByTheBaseClass) {
  Cannon& cannon = scene().CreateEntity("cannon").AddComponent<Cannon>();
  // Invoke passes no argument, so Reload receives 0. Both calls are due by the next Step and run
  // in the order they were requested.
  cannon.Invoke("Reload", 0.0f);
  cannon.Invoke("Fire", 0.0f);
  Step();
  EXPECT_EQ(cannon.calls, (Lines{"Launcher.Reload(0)", "Cannon.Boom"}));
  EXPECT_FALSE(eng::Log::CapturedContains("no method"));
}

}  // namespace
