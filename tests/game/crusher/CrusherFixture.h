#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/crusher/CoinGenerator.h"
#include "game/crusher/NewCoin.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "tests/game/foundation/FoundationFixture.h"

namespace testing_support {

// The crusher's furniture on its own: a coin generator whose coins appear under a conveyor, with trigger volumes
// for the conveyor's top line, its drop point, the coin box and the diamond counter placed where a test wants
// them. Gravity pulls down the screen (-z), as in the play scenes.
class CrusherTest : public FoundationTest {
 protected:
  void SetUp() override {
    FoundationTest::SetUp();
    engine->AddSystem(std::make_unique<eng::PhysicsWorld>()).SetGravity({0.0f, 0.0f, -9.81f});
    Recorder();
    game::Prefs::Set(game::PrefKeys::kSoundVolume, 1.0f);
    game::Prefs::Set(game::PrefKeys::kTotalDiamonds, 40);
  }

  // The generator on `crusher`, dropping coins at (0, 0, 1) under `conveyor`. Call Step() once to let it start.
  game::CoinGenerator& MakeGenerator() {
    eng::Entity& crusher = Make("crusher");
    conveyor = &Make("conveyor", &crusher);
    eng::Entity& drop = Make("coinDropPoint", conveyor);
    drop.transform().SetLocalPosition({0.0f, 0.0f, 1.0f});
    auto& generator = crusher.AddComponent<game::CoinGenerator>();
    generator.refTransform = &drop;
    generator.mAudSrc = &crusher.AddComponent<eng::AudioSource>();
    generator.coinAudio = Clip("coinDrop");
    generator.coinPrefab = eng::Template{"coin", [this](eng::Entity& root) {
                                           auto& body = root.AddComponent<eng::Rigidbody>();
                                           root.AddComponent<eng::SphereCollider>(0.1f);
                                           auto& coin = root.AddComponent<game::NewCoin>();
                                           coin.mRb = &body;
                                           coin.mAudSrc = &root.AddComponent<eng::AudioSource>();
                                           coin.coinAudio = Clip("coinLand");
                                           coin.diamondAddAudio = Clip("diamondAdd");
                                           if (counter) coin.additionPoint = *counter;
                                         }};
    return generator;
  }

  eng::Entity& MakeVolume(const std::string& name, const std::string& tag, glm::vec3 at, glm::vec3 size,
                          eng::Entity* parent = nullptr) {
    eng::Entity& e = Make(name, parent);
    if (!tag.empty()) e.SetTag(tag);
    e.transform().SetLocalPosition(at);
    e.AddComponent<eng::BoxCollider>(size);
    return e;
  }

  std::vector<game::NewCoin*> Coins() const {
    std::vector<game::NewCoin*> coins;
    engine->ForEachEntity([&](eng::Entity& e) {
      if (auto* coin = e.GetComponent<game::NewCoin>(); coin && !e.destroyPending()) coins.push_back(coin);
    });
    return coins;
  }

  int PlaysOf(const std::string& clip) const {
    int count = 0;
    for (const auto& play : eng::AudioSystem::Find()->recording()->plays()) count += play.clip == clip ? 1 : 0;
    return count;
  }

  static int Diamonds() { return game::Prefs::Get(game::PrefKeys::kTotalDiamonds); }

  eng::Entity* conveyor = nullptr;
  eng::Entity* counter = nullptr;
};

}  // namespace testing_support
