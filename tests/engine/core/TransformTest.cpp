#include <gtest/gtest.h>

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/GlmExpect.h"

namespace {

using eng::Space;
using eng::Transform;
using testing_support::SameRotation;
using testing_support::VecNear;

glm::quat AboutAxis(float degrees, const glm::vec3& axis) { return glm::angleAxis(glm::radians(degrees), axis); }

const glm::vec3 kX{1, 0, 0};
const glm::vec3 kY{0, 1, 0};
const glm::vec3 kZ{0, 0, 1};

TEST(TransformEulerTest, AnglesComposeAsYawAfterPitchAfterRoll) {
  struct Case {
    glm::vec3 euler;
    glm::vec3 in;
    glm::vec3 out;
  };
  const std::vector<Case> cases = {
      {{0, 90, 0}, kZ, kX},   // yaw +90 turns +z into +x
      {{90, 0, 0}, kZ, -kY},  // pitch +90 tips +z down
      {{0, 0, 90}, kX, kY},   // roll +90 turns +x into +y
      // Two axes at once: each result differs when the order is changed.
      {{90, 90, 0}, kY, kX},  // pitch takes +y to +z, then yaw takes it to +x
      {{0, 90, 90}, kX, kY},  // roll takes +x to +y, which yaw leaves alone
      {{90, 0, 90}, kX, kZ},  // roll takes +x to +y, then pitch takes it to +z
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing_support::Show(c.euler));
    EXPECT_TRUE(VecNear(Transform::FromEuler(c.euler) * c.in, c.out));
  }
  const glm::vec3 euler{25, -140, 70};
  EXPECT_TRUE(SameRotation(Transform::FromEuler(euler),
                           AboutAxis(euler.y, kY) * AboutAxis(euler.x, kX) * AboutAxis(euler.z, kZ)));
}

TEST(TransformEulerTest, AnglesReadBackWrappedIntoZeroTo360) {
  struct Case {
    glm::vec3 set;
    glm::vec3 read;
  };
  const std::vector<Case> cases = {
      {{0, 0, 0}, {0, 0, 0}},           {{10, 20, 30}, {10, 20, 30}},     {{-30, 45, 0}, {330, 45, 0}},
      {{0, 370, 0}, {0, 10, 0}},        {{80, 200, 300}, {80, 200, 300}}, {{-85, -90, -179}, {275, 270, 181}},
      {{0, 359.5f, 0}, {0, 359.5f, 0}}, {{45, 180, 180}, {45, 180, 180}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing_support::Show(c.set));
    EXPECT_TRUE(VecNear(Transform::ToEuler(Transform::FromEuler(c.set)), c.read, 2e-3f));
  }
}

TEST(TransformEulerTest, AnyRotationSurvivesTheRoundTripThroughAngles) {
  std::vector<glm::quat> rotations = {
      Transform::FromEuler({90, 30, 0}),
      Transform::FromEuler({-90, 30, 40}),
      Transform::FromEuler({120, 10, 5}),
      Transform::FromEuler({90, 0, 90}),
      Transform::FromEuler({270, 45, 0}),
      glm::quat(1, 0, 0, 0),
      AboutAxis(180.0f, kX),
      AboutAxis(180.0f, kY),
      AboutAxis(180.0f, kZ),
  };
  eng::Random random(7);
  for (int i = 0; i < 200; ++i) {
    rotations.push_back(glm::normalize(glm::quat(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                                                 random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f))));
  }
  for (const glm::quat& q : rotations) {
    const glm::vec3 euler = Transform::ToEuler(q);
    SCOPED_TRACE(testing_support::Show(euler));
    EXPECT_TRUE(glm::all(glm::greaterThanEqual(euler, glm::vec3(0.0f))));
    EXPECT_TRUE(glm::all(glm::lessThan(euler, glm::vec3(360.0f))));
    EXPECT_TRUE(SameRotation(Transform::FromEuler(euler), q, 1e-5f));
  }
}

class TransformTest : public testing_support::EngineTest {
 protected:
  // A parent away from the origin, turned and scaled.
  eng::Entity& MakeParent(const glm::vec3& scale = {2, 2, 2}) {
    eng::Entity& parent = scene().CreateEntity("parent");
    parent.transform().SetLocalPosition({1, 2, 3});
    parent.transform().SetLocalRotation(AboutAxis(90.0f, kY));
    parent.transform().SetLocalScale(scale);
    return parent;
  }
};

TEST_F(TransformTest, WorldPoseComposesThroughTheParent) {
  eng::Entity& parent = MakeParent();
  eng::Entity& child = scene().CreateEntity("child", &parent);
  Transform& t = child.transform();
  t.SetLocalPosition({1, 0, 0});
  t.SetLocalRotation(AboutAxis(90.0f, kX));
  t.SetLocalScale({1, 3, 1});
  // The parent's yaw takes local +x to world -z, doubled by its scale.
  EXPECT_TRUE(VecNear(t.position(), {1, 2, 1}));
  EXPECT_TRUE(SameRotation(t.rotation(), AboutAxis(90.0f, kY) * AboutAxis(90.0f, kX)));
  EXPECT_TRUE(VecNear(t.lossyScale(), {2, 6, 2}));
  EXPECT_TRUE(VecNear(t.eulerAngles(), {90, 90, 0}, 1e-3f));
  EXPECT_TRUE(VecNear(t.localEulerAngles(), {90, 0, 0}, 1e-3f));
  EXPECT_TRUE(VecNear(t.forward(), -kY));

  // World setters write the local values that give that world pose.
  t.SetPosition({5, 2, 3});
  EXPECT_TRUE(VecNear(t.localPosition(), {0, 0, 2}));
  EXPECT_TRUE(VecNear(t.position(), {5, 2, 3}));
  t.SetRotation(glm::quat(1, 0, 0, 0));
  EXPECT_TRUE(SameRotation(t.localRotation(), AboutAxis(-90.0f, kY)));
  t.SetEulerAngles({0, 30, 0});
  EXPECT_TRUE(VecNear(t.localEulerAngles(), {0, 300, 0}, 1e-3f));
  EXPECT_TRUE(VecNear(t.InverseTransformPoint(t.TransformPoint({0.5f, -1, 4})), {0.5f, -1, 4}));
}

TEST_F(TransformTest, TranslateMovesAlongOwnAxesInSelfSpaceAndWorldAxesInWorldSpace) {
  eng::Entity& parent = MakeParent();
  eng::Entity& e = scene().CreateEntity("e", &parent);
  e.transform().SetLocalRotation(AboutAxis(90.0f, kX));
  const glm::vec3 start = e.transform().position();
  const glm::vec3 forward = e.transform().forward();
  e.transform().Translate({0, 0, 1.5f}, Space::Self);
  EXPECT_TRUE(VecNear(e.transform().position(), start + 1.5f * forward));
  e.transform().Translate({0, 0, 1.5f}, Space::World);
  EXPECT_TRUE(VecNear(e.transform().position(), start + 1.5f * forward + glm::vec3(0, 0, 1.5f)));
  EXPECT_TRUE(VecNear(e.transform().forward(), forward));
}

TEST_F(TransformTest, RotateTurnsAboutOwnAxesInSelfSpaceAndWorldAxesInWorldSpace) {
  eng::Entity& e = scene().CreateEntity("e");
  Transform& t = e.transform();
  t.SetEulerAngles({0, 90, 0});  // facing +x
  t.Rotate({90, 0, 0}, Space::Self);
  EXPECT_TRUE(VecNear(t.forward(), -kY));  // pitched about its own right axis
  t.SetEulerAngles({0, 90, 0});
  t.Rotate({90, 0, 0}, Space::World);
  EXPECT_TRUE(VecNear(t.forward(), kX));  // turned about world x, which it faces
  EXPECT_TRUE(VecNear(t.up(), kZ));

  // Under a turned parent, world space still means world axes.
  eng::Entity& parent = MakeParent();
  eng::Entity& child = scene().CreateEntity("child", &parent);
  child.transform().Rotate({0, 90, 0}, Space::World);
  EXPECT_TRUE(VecNear(child.transform().forward(), -kZ));
  child.transform().Rotate({0, 0, 90}, Space::Self);
  EXPECT_TRUE(VecNear(child.transform().forward(), -kZ));
  EXPECT_TRUE(VecNear(child.transform().up(), kX));

  // Orbiting a point moves the entity and turns it by the same amount.
  t.SetPosition({3, 1, 0});
  t.SetRotation(glm::quat(1, 0, 0, 0));
  t.RotateAround({1, 1, 0}, kY, 90.0f);
  EXPECT_TRUE(VecNear(t.position(), {1, 1, -2}));
  EXPECT_TRUE(VecNear(t.forward(), kX));
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTargetWithUpTowardTheGivenUp) {
  struct Case {
    glm::vec3 target;
    glm::vec3 up;
  };
  const std::vector<Case> cases = {
      {{4, 1, 2}, kY},  {{1, 1, -7}, kY},   {{-3, 5, 2}, kY}, {{1, 9, 2}, kY},  // straight up
      {{1, -9, 2}, kY},                                                         // straight down
      {{6, 1, 2}, kZ},  {{1, 1, 2.5f}, kX},
  };
  eng::Entity& e = scene().CreateEntity("e");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing_support::Show(c.target));
    e.transform().SetPosition({1, 1, 2});
    e.transform().LookAt(c.target, c.up);
    const glm::vec3 direction = glm::normalize(c.target - glm::vec3(1, 1, 2));
    EXPECT_TRUE(VecNear(e.transform().forward(), direction));
    EXPECT_NEAR(glm::dot(e.transform().up(), direction), 0.0f, 1e-4f);
    if (std::abs(glm::dot(direction, c.up)) < 0.99f) {
      // Up lies in the plane of forward and the given up, on its side.
      EXPECT_GT(glm::dot(e.transform().up(), c.up), 0.0f);
      EXPECT_NEAR(glm::dot(e.transform().right(), c.up), 0.0f, 1e-4f);
    }
  }
  // A child aims in world space too.
  eng::Entity& parent = MakeParent();
  eng::Entity& child = scene().CreateEntity("child", &parent);
  child.transform().LookAt({0, 0, 0});
  EXPECT_TRUE(VecNear(child.transform().forward(), glm::normalize(-child.transform().position())));

  // Looking at its own position leaves the rotation alone.
  e.transform().SetEulerAngles({10, 20, 30});
  const glm::quat before = e.transform().rotation();
  e.transform().LookAt(e.transform().position());
  EXPECT_TRUE(SameRotation(e.transform().rotation(), before));
}

struct PoseCase {
  const char* what;
  glm::vec3 parentScale;
  bool keepWorldPose;
};

// Re-parenting keeps the world pose when asked, or else the local values.
TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalValues) {
  const std::vector<PoseCase> cases = {
      {"uniformly scaled parent, keep", {2, 2, 2}, true},
      {"unevenly scaled parent, keep", {2, 0.5f, 4}, true},
      {"mirrored parent, keep", {-1, 1, 1}, true},
      {"scaled parent, local", {2, 0.5f, 4}, false},
  };
  for (const PoseCase& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Entity& parent = MakeParent(c.parentScale);
    eng::Entity& other = scene().CreateEntity("other");
    other.transform().SetPosition({-4, 0, 1});
    other.transform().SetEulerAngles({0, 0, 45});
    eng::Entity& e = scene().CreateEntity("e");
    Transform& t = e.transform();
    t.SetPosition({3, -1, 2});
    t.SetEulerAngles({0, 30, 0});
    t.SetLocalScale({1, 2, 3});

    for (eng::Entity* newParent : {&parent, &other, static_cast<eng::Entity*>(nullptr)}) {
      SCOPED_TRACE(newParent ? newParent->name() : "no parent");
      const glm::vec3 position = t.position();
      const glm::quat rotation = t.rotation();
      const glm::vec3 scale = t.lossyScale();
      const glm::vec3 localPosition = t.localPosition();
      const glm::quat localRotation = t.localRotation();
      const glm::vec3 localScale = t.localScale();
      e.SetParent(newParent, c.keepWorldPose);
      EXPECT_EQ(e.parent(), newParent);
      if (c.keepWorldPose) {
        EXPECT_TRUE(VecNear(t.position(), position));
        EXPECT_TRUE(SameRotation(t.rotation(), rotation));
        EXPECT_TRUE(VecNear(t.lossyScale(), scale));
      } else {
        EXPECT_TRUE(VecNear(t.localPosition(), localPosition));
        EXPECT_TRUE(SameRotation(t.localRotation(), localRotation));
        EXPECT_TRUE(VecNear(t.localScale(), localScale));
      }
    }
    parent.Destroy();
    other.Destroy();
    e.Destroy();
    Step();
  }
}

}  // namespace

namespace {

TEST_F(TransformTest, WorldReadsFollowEveryKindOfMoveOfAnAncestor) {
  eng::Entity& root = scene().CreateEntity("root");
  eng::Entity& mid = scene().CreateEntity("mid", &root);
  eng::Entity& leaf = scene().CreateEntity("leaf", &mid);
  leaf.transform().SetLocalPosition({1, 0, 0});
  EXPECT_NEAR(leaf.transform().position().x, 1.0f, 1e-5f);
  root.transform().SetPosition({0, 0, 5});  // a world-space move of the root
  EXPECT_NEAR(leaf.transform().position().z, 5.0f, 1e-5f);
  mid.transform().SetRotation(eng::Transform::FromEuler({0, 90, 0}));
  EXPECT_NEAR(leaf.transform().position().z, 4.0f, 1e-4f);
  mid.SetParent(nullptr, false);  // leaves the root behind
  EXPECT_NEAR(leaf.transform().position().z, -1.0f, 1e-4f);
}

// What the world pose must be, worked out from the local values alone, nothing kept.
struct Composed {
  glm::mat4 matrix{1.0f};
  glm::quat rotation{1, 0, 0, 0};
  glm::vec3 scale{1.0f};
  bool mirrored = false;
};

Composed ComposeFromLocals(const eng::Entity& entity) {
  Composed above = entity.parent() ? ComposeFromLocals(*entity.parent()) : Composed{};
  const Transform& t = entity.transform();
  const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                          glm::scale(glm::mat4(1.0f), t.localScale());
  const bool mirrored = t.localScale().x < 0.0f || t.localScale().y < 0.0f || t.localScale().z < 0.0f;
  if (!entity.parent()) return {local, t.localRotation(), t.localScale(), mirrored};
  return {above.matrix * local, glm::normalize(above.rotation * t.localRotation()), above.scale * t.localScale(),
          above.mirrored || mirrored};
}

struct Write {
  const char* what;
  std::function<void()> apply;
};

// Two chains eight deep under one root, every world value read (and so kept) before each write, then
// checked against the locals: a write anywhere must reach everything below it and nothing else.
class TransformKeptWorldTest : public TransformTest {
 protected:
  void SetUp() override {
    TransformTest::SetUp();
    eng::Entity& root = scene().CreateEntity("root");
    for (std::vector<eng::Entity*>* chain : {&left_, &right_}) {
      eng::Entity* parent = &root;
      for (int depth = 0; depth < 8; ++depth) {
        parent = &scene().CreateEntity("link", parent);
        parent->transform().SetLocalPosition({0.5f, 0.25f * static_cast<float>(depth), 0});
        parent->transform().SetLocalRotation(AboutAxis(10.0f + static_cast<float>(depth), kZ));
        parent->transform().SetLocalScale({1.1f, 0.9f, 1.0f});
        chain->push_back(parent);
      }
    }
    all_ = left_;
    all_.insert(all_.end(), right_.begin(), right_.end());
    all_.push_back(&root);
  }

  void ReadEverything() {
    for (eng::Entity* e : all_) {
      e->transform().position();
      e->transform().rotation();
      e->transform().lossyScale();
      e->transform().InverseTransformPoint({1, 1, 1});
    }
  }

  void ExpectEverythingComposed() {
    for (eng::Entity* e : all_) {
      const Composed expected = ComposeFromLocals(*e);
      const Transform& t = e->transform();
      EXPECT_EQ(t.localToWorldMatrix(), expected.matrix);
      EXPECT_TRUE(VecNear(t.position(), glm::vec3(expected.matrix[3]), 1e-5f));
      EXPECT_EQ(t.rotation(), expected.rotation);
      EXPECT_EQ(t.lossyScale(), expected.scale);
      EXPECT_EQ(t.mirrored(), expected.mirrored);
      EXPECT_TRUE(VecNear(t.InverseTransformPoint(t.TransformPoint({1, 2, 3})), {1, 2, 3}, 1e-3f));
    }
  }

  // One of each kind of write, to the chains as SetUp made them.
  std::vector<Write> EveryKindOfWrite();

  std::vector<eng::Entity*> left_, right_, all_;
};

std::vector<Write> TransformKeptWorldTest::EveryKindOfWrite() {
  return {
      {"the root moves",
       [&] {
         all_.back()->transform().SetLocalPosition({3, 0, 0});
       }},
      {"a middle link turns", [&] { left_[3]->transform().SetLocalRotation(AboutAxis(40.0f, kY)); }},
      {"a middle link scales",
       [&] {
         right_[2]->transform().SetLocalScale({2, 2, 2});
       }},
      {"a world-space move",
       [&] {
         left_[5]->transform().SetPosition({1, 1, 1});
       }},
      {"a leaf turns",
       [&] {
         right_.back()->transform().Rotate({0, 0, 30});
       }},
      {"a link moves to the other chain", [&] { left_[4]->SetParent(right_[6], false); }},
      {"a link leaves for the scene root", [&] { right_[1]->SetParent(nullptr); }},
      {"the root turns again", [&] { all_.back()->transform().SetLocalRotation(AboutAxis(-20.0f, kX)); }},
      {"a middle link mirrors",
       [&] {
         left_[2]->transform().SetLocalScale({-1.2f, 1.0f, 1.0f});
       }},
      {"a link below it turns", [&] { left_[6]->transform().SetLocalRotation(AboutAxis(25.0f, kY)); }},
      {"the mirror is undone",
       [&] {
         left_[2]->transform().SetLocalScale({1.2f, 1.0f, 1.0f});
       }},
      // A move keeps the turned and scaled columns below it: they must be the ones the turns above made.
      {"a leaf moves", [&] { left_.back()->transform().SetLocalPosition({0.1f, 0.2f, 0.3f}); }},
      {"the root moves after all of it", [&] { all_.back()->transform().Translate({0.5f, -1, 2}); }},
  };
}

TEST_F(TransformKeptWorldTest, EveryWriteReachesWhatIsBelowItAndKeptValuesMatchTheLocals) {
  const std::vector<Write> writes = EveryKindOfWrite();
  ReadEverything();
  ExpectEverythingComposed();
  for (const Write& write : writes) {
    SCOPED_TRACE(write.what);
    ReadEverything();
    write.apply();
    ExpectEverythingComposed();
  }
}

// A drop goes down only where a child keeps something. A leaf that kept nothing after one drop and then kept
// something again must still hear the next write above it, whatever it kept before and after.
TEST_F(TransformKeptWorldTest, WhatIsKeptAgainAfterADropIsDroppedByTheNextWrite) {
  struct Read {
    const char* what;
    std::function<void(const Transform&)> read;
    std::function<void(Transform&)> writeThatChangesIt;  // to the root
  };
  const std::vector<Read> reads = {
      {"matrix", [](const Transform& t) { t.localToWorldMatrix(); },
       [](Transform& root) { root.SetLocalPosition(root.localPosition() + glm::vec3(0.5f, 0, 0)); }},
      {"rotation", [](const Transform& t) { t.rotation(); },
       [](Transform& root) { root.SetLocalRotation(root.localRotation() * AboutAxis(7.0f, kZ)); }},
      {"scale", [](const Transform& t) { t.lossyScale(); },
       [](Transform& root) { root.SetLocalScale(root.localScale() * 1.25f); }},
  };
  Transform& root = all_.back()->transform();
  const Transform& leaf = right_.back()->transform();
  const auto dropEverything = [&] {
    root.SetLocalRotation(root.localRotation() * AboutAxis(3.0f, kY));
    root.SetLocalScale(root.localScale() * 0.9f);
  };
  for (const Read& first : reads) {
    for (const Read& then : reads) {
      SCOPED_TRACE(std::string(first.what) + " kept, then " + then.what);
      dropEverything();
      first.read(leaf);
      dropEverything();
      then.read(leaf);
      then.writeThatChangesIt(root);
      ExpectEverythingComposed();
    }
  }
}

// A reader that kept a stamp must see the generation move whenever the world pose moved, whichever write above
// moved it, even when the reads kept only some of the world values.
TEST_F(TransformKeptWorldTest, AStampMovesOnWheneverTheWorldPoseMoves) {
  for (const bool readAll : {false, true}) {
    const std::vector<Write> writes = EveryKindOfWrite();
    for (const Write& write : writes) {
      SCOPED_TRACE(write.what);
      if (readAll) ReadEverything();
      std::vector<std::uint32_t> stamps;
      std::vector<glm::mat4> poses;
      for (eng::Entity* e : all_) {
        stamps.push_back(e->transform().WorldStamp());
        poses.push_back(ComposeFromLocals(*e).matrix);
      }
      write.apply();
      for (std::size_t i = 0; i < all_.size(); ++i) {
        if (ComposeFromLocals(*all_[i]).matrix == poses[i]) continue;
        EXPECT_NE(all_[i]->transform().worldGeneration(), stamps[i]);
      }
    }
  }
}

}  // namespace
