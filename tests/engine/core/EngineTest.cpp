#include <gtest/gtest.h>

#include <map>
#include <string>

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
    Make("enemy", "Enemy").SetActive(false);
    eng::Entity& hidden = Make("wave");
    hidden.SetActive(false);
    Make("enemy", "Enemy", &hidden);
    Make("enemy", "Enemy").Destroy();
    enemy = &Make("enemy", "Enemy");
    Make("enemy", "Enemy");
    Make("rock");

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
  EXPECT_EQ(&engine->FindActiveEntity("hud")->scene(), &engine->scenes().persistentScene());
  EXPECT_EQ(engine->FindActiveEntity("wave"), nullptr);
  EXPECT_EQ(engine->FindActiveEntity("nobody"), nullptr);
  player->SetActive(false);
  EXPECT_EQ(engine->FindActiveEntity("player"), nullptr);
}

TEST_F(EngineQueryTest, FindActiveComponentMatchesTheClassOrABaseAmongRunningComponents) {
  EXPECT_EQ(engine->FindActiveComponent("RocketTurret"), nullptr);
  EXPECT_EQ(engine->FindActiveComponent("Turret"), plainTurret);
  disabledRocket->SetEnabled(true);
  EXPECT_EQ(engine->FindActiveComponent("RocketTurret"), disabledRocket);
  EXPECT_EQ(engine->FindActiveComponent("Turret"), disabledRocket);  // first in scene order
  EXPECT_EQ(engine->FindActiveComponent("Missile"), nullptr);
}

TEST_F(EngineQueryTest, CountActiveByTagCountsActiveTaggedEntitiesInBothScenes) {
  EXPECT_EQ(engine->CountActiveByTag(), (std::map<std::string, int>{{"Enemy", 2}, {"Player", 1}, {"UI", 1}}));
  enemy->SetActive(false);
  Step();
  EXPECT_EQ(engine->CountActiveByTag(), (std::map<std::string, int>{{"Enemy", 1}, {"Player", 1}, {"UI", 1}}));
}

}  // namespace
