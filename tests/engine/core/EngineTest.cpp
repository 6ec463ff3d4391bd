/*
 * Exercises the engine-wide lookups: an active entity by name, a running component by class name,
 * and a count of active entities per tag. One fixture fills the active and the persistent scene
 * and puts inactive, destroyed or disabled look-alikes ahead of the expected match, because scene
 * order decides which match is returned. The component tests then change that scene and repeat the
 * lookup, so an answer remembered from before the change would show up. One of them makes seeded
 * random changes and compares each result with a plain walk of the entities.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "tests/support/EngineFixture.h"

namespace {

class Turret : public eng::Component {
 public:
  const eng::ClassInfo& GetClassInfo() const override {
    static const eng::ClassInfo info("Turret");
    return info;
  }
};

class RocketTurret : public Turret {
 public:
  const eng::ClassInfo& GetClassInfo() const override {
    // The link to Turret's info is what lets a lookup for "Turret" match a RocketTurret. The call
    // must stay qualified: a plain GetClassInfo() would dispatch back into this override while its
    // static is still being initialized.
    static const eng::ClassInfo info("RocketTurret", &Turret::GetClassInfo());
    return info;
  }
};

// Persistent: hud (UI)
// Active scene: player (Player); enemies (Enemy) in every state; turrets in every state.
class EngineQueryTest : public testing_support::EngineTest {
 protected:
  eng::Entity& Make(const std::string& name, const std::string& tag = "Untagged", eng::Entity* parent = nullptr) {
    eng::Entity& e = scene().CreateEntity(name, parent);
    e.SetTag(tag);
    return e;
  }

  void SetUp() override {
    EngineTest::SetUp();
    eng::Entity& hud = Make("hud", "UI");
    engine->scenes().DontDestroyOnLoad(hud);
    player = &Make("player", "Player");
    // This inactive enemy, the one under the inactive "wave" and the destroyed one all come before
    // `enemy`, so a lookup that missed any of these states would return the wrong pointer.
    Make("enemy", "Enemy").SetActive(false);
    eng::Entity& hidden = Make("wave");
    hidden.SetActive(false);
    Make("enemy", "Enemy", &hidden);
    Make("enemy", "Enemy").Destroy();
    enemy = &Make("enemy", "Enemy");
    Make("enemy", "Enemy");
    Make("rock");

    // Three turrets in three states, in this order: inactive entity, disabled component, running.
    // At the start "Turret" therefore finds plainTurret and "RocketTurret" finds nothing.
    Make("t-inactive").AddComponent<RocketTurret>().entity().SetActive(false);
    disabledRocket = &Make("t-disabled").AddComponent<RocketTurret>();
    disabledRocket->SetEnabled(false);
    plainTurret = &Make("t-plain").AddComponent<Turret>();
  }

  eng::Entity* player = nullptr;
  eng::Entity* enemy = nullptr;
  RocketTurret* disabledRocket = nullptr;
  Turret* plainTurret = nullptr;
};

TEST_F(EngineQueryTest, FindActiveEntitySkipsInactiveAndDestroyedAndSeesThePersistentScene) {
  EXPECT_EQ(engine->FindActiveEntity("player"), player);
  EXPECT_EQ(engine->FindActiveEntity("enemy"), enemy);
  ASSERT_NE(engine->FindActiveEntity("hud"), nullptr);
  // The fixture keeps no pointer to hud, so the test identifies it by the scene it now belongs to.
  EXPECT_EQ(&engine->FindActiveEntity("hud")->scene(), &engine->scenes().persistentScene());
  EXPECT_EQ(engine->FindActiveEntity("wave"), nullptr);
  EXPECT_EQ(engine->FindActiveEntity("nobody"), nullptr);
  player->SetActive(false);
  EXPECT_EQ(engine->FindActiveEntity("player"), nullptr);
}

TEST_F(EngineQueryTest, FindActiveComponentMatchesTheClassOrABaseAmongRunningComponents) {
  EXPECT_EQ(engine->FindActiveComponent("RocketTurret"), nullptr);
  EXPECT_EQ(engine->FindActiveComponent("Turret"), plainTurret);
  // disabledRocket was created before plainTurret, so once enabled it is the answer for its own
  // class and for the base class too.
  disabledRocket->SetEnabled(true);
  EXPECT_EQ(engine->FindActiveComponent("RocketTurret"), disabledRocket);
  EXPECT_EQ(engine->FindActiveComponent("Turret"), disabledRocket);  // first in scene order
  EXPECT_EQ(engine->FindActiveComponent("Missile"), nullptr);
}

TEST_F(EngineQueryTest, FindActiveComponentFollowsEnablingDestroyingAndReparentingInSceneOrder) {
  // plainTurret was created before the turrets below and would win every lookup, so it stays
  // disabled until the last step.
  plainTurret->SetEnabled(false);
  eng::Entity& shelf = Make("shelf");
  Turret& early = Make("early", "Untagged", &shelf).AddComponent<Turret>();
  eng::Entity& closed = Make("closed");
  closed.SetActive(false);
  Turret& late = Make("late").AddComponent<Turret>();
  struct Step {
    const char* what;
    std::function<void()> apply;
    Turret* expected;
  };
  // The steps build on each other: each starts from the state the previous one left, so they can't
  // be reordered or run alone. `early` is gone once the "swept" step has ticked, and no later step
  // may touch it.
  const std::vector<Step> steps{
      {"the first running one in scene order", [] {}, &early},
      {"disabled, the next one", [&] { early.SetEnabled(false); }, &late},
      {"enabled again, first again, not last", [&] { early.SetEnabled(true); }, &early},
      {"its parent inactive", [&] { shelf.SetActive(false); }, &late},
      {"its parent active again", [&] { shelf.SetActive(true); }, &early},
      {"moved under an inactive entity", [&] { early.entity().SetParent(&closed); }, &late},
      {"that entity activated", [&] { closed.SetActive(true); }, &early},
      {"moved back out", [&] { early.entity().SetParent(nullptr); }, &early},
      {"destroyed, not yet swept", [&] { early.entity().Destroy(); }, &late},
      {"swept", [&] { engine->Tick(); }, &late},
      {"entities before it destroyed and the scene compacted",
       [&] {
         player->Destroy();
         shelf.Destroy();
         engine->Tick();
       },
       &late},
      {"an earlier one enabled after compaction", [&] { plainTurret->SetEnabled(true); }, plainTurret},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.apply();
    EXPECT_EQ(engine->FindActiveComponent("Turret"), step.expected);
  }
}

TEST_F(EngineQueryTest, FindActiveComponentSeesThePersistentSceneFirstAndForgetsAnUnloadedScene) {
  Turret& kept = Make("kept").AddComponent<RocketTurret>();
  engine->scenes().DontDestroyOnLoad(kept.entity());
  EXPECT_EQ(engine->FindActiveComponent("Turret"), &kept) << "the persistent scene comes before the active one";
  // kept has to be inactive before the scene load. It survives in the persistent scene and would
  // otherwise be found, hiding whether the old scene's turrets were dropped.
  kept.entity().SetActive(false);
  EXPECT_EQ(engine->FindActiveComponent("Turret"), plainTurret);
  engine->scenes().LoadScene("test");
  EXPECT_EQ(engine->FindActiveComponent("Turret"), nullptr) << "the old scene's turrets are gone";
  kept.entity().SetActive(true);
  EXPECT_EQ(engine->FindActiveComponent("RocketTurret"), &kept);
}

// Random changes to a field of turrets, each lookup checked against a walk of every entity in scene order.
TEST_F(EngineQueryTest, FindActiveComponentAlwaysAgreesWithAWalkOfTheScene) {
  const auto walk = [this](const std::string& className) {
    eng::Component* found = nullptr;
    engine->ForEachEntity([&](eng::Entity& e) {
      // Once something is found, `!found` ends this loop at once for the remaining entities, so
      // the first match in scene order is kept although ForEachEntity goes on visiting.
      for (std::size_t j = 0; !found && e.activeInHierarchy() && j < e.componentCount(); ++j) {
        eng::Component& c = e.componentAt(j);
        if (c.isActiveAndEnabled() && c.GetClassInfo().IsOrDerivesFrom(className)) found = &c;
      }
    });
    return found;
  };
  // Weak handles, because a tick can remove entities that are still listed here.
  std::vector<eng::Weak<eng::Entity>> field;
  std::uint64_t state = 12345;
  const auto next = [&state](std::uint64_t below) {
    // A linear congruential step with a fixed start, so a failing round can be reproduced. The
    // unsigned product wraps by definition, and the shift drops the low bits, which repeat with
    // short periods in such a generator.
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<std::size_t>((state >> 33) % below);
  };
  // Returns null for an empty field, which also avoids a modulo by zero in next(), and for an
  // entity that is gone or about to go. The callers below must check for it.
  const auto some = [&]() -> eng::Entity* {
    if (field.empty()) return nullptr;
    eng::Entity* e = field[next(field.size())].Get();
    return e && !e->destroyPending() ? e : nullptr;
  };
  const auto isWithin = [](const eng::Entity* e, const eng::Entity& root) {
    for (; e; e = e->parent()) {
      if (e == &root) return true;
    }
    return false;
  };
  for (int round = 0; round < 600; ++round) {
    eng::Entity* target = some();
    switch (next(7)) {
      case 0: {
        eng::Entity& made = Make("t", "Untagged", next(3) == 0 ? some() : nullptr);
        // About half the entities carry a Turret ahead of their RocketTurret, so the order of
        // components within one entity matters too: "Turret" should give the first enabled one,
        // "RocketTurret" must look past it.
        if (next(2) == 0) made.AddComponent<Turret>();
        made.AddComponent<RocketTurret>();
        field.emplace_back(made);
        break;
      }
      case 1:
        if (target && target->componentCount() > 0) {
          eng::Component& c = target->componentAt(next(target->componentCount()));
          c.SetEnabled(!c.enabled());
        }
        break;
      case 2:
        if (target) target->SetActive(!target->activeSelf());
        break;
      case 3:
        // A parent taken from target's own subtree would form a cycle, so isWithin rules it out,
        // target itself included.
        if (eng::Entity* parent = some(); target && parent && !isWithin(parent, *target)) target->SetParent(parent);
        break;
      case 4:
        if (target) target->SetParent(nullptr);
        break;
      case 5:
        // Destroying is tried in about one round in 21, making in one in 7, which helps to keep
        // the field populated.
        if (target && next(3) == 0) target->Destroy();
        break;
      default:
        // Only this case ticks, so destroyed entities stay pending through the lookups of several
        // rounds.
        engine->Tick();
        break;
    }
    SCOPED_TRACE("round " + std::to_string(round));
    // The changes accumulate, so the test stops at the first mismatch, where the round number is
    // still useful.
    ASSERT_EQ(engine->FindActiveComponent("Turret"), walk("Turret"));
    ASSERT_EQ(engine->FindActiveComponent("RocketTurret"), walk("RocketTurret"));
  }
}

TEST_F(EngineQueryTest, CountActiveByTagCountsActiveTaggedEntitiesInBothScenes) {
  // Of five entities tagged "Enemy" only two count: one is inactive, one sits under an inactive
  // parent and one is destroyed. "Untagged" gets no entry although rock and other active entities
  // carry it.
  EXPECT_EQ(engine->CountActiveByTag(), (std::map<std::string, int>{{"Enemy", 2}, {"Player", 1}, {"UI", 1}}));
  enemy->SetActive(false);
  Step();
  EXPECT_EQ(engine->CountActiveByTag(), (std::map<std::string, int>{{"Enemy", 1}, {"Player", 1}, {"UI", 1}}));
}

}  // namespace
