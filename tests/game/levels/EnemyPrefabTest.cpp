#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levels/EnemyPrefab.h"
#include "game/levels/Header_rotation.h"
#include "game/levels/LevelData.h"
#include "game/levels/NPC_AI_Levels.h"
#include "game/menu/Manager_Menu.h"
#include "game/play/EnemyWeaponPool.h"
#include "tests/support/LevelEnemyFixture.h"
#include "tests/support/GlmExpect.h"

namespace {

using game::NPCType;
using game::RotationType;

// Everything below `entity`, hidden or not, depth first.
void Collect(eng::Entity& entity, std::vector<eng::Entity*>& out) {
  for (eng::Entity* child : entity.children()) {
    out.push_back(child);
    Collect(*child, out);
  }
}
std::vector<eng::Entity*> Below(eng::Entity& entity) {
  std::vector<eng::Entity*> all;
  Collect(entity, all);
  return all;
}
using testing_support::InBreakObject;

// The level enemy fixture, keeping the break objects and heads the prefab reports and the enemy's weapon pool.
class EnemyPrefabTest : public testing_support::LevelEnemyTest {
 protected:
  void SetUp() override {
    LevelEnemyTest::SetUp();
    weapons = ai->weaponPool.Get();
  }
  void DressSetup(game::EnemySetup& setup) override {
    setup.onBreakObject = [this](eng::Entity& e) { breakObjects.push_back(&e); };
    setup.onHead = [this](eng::Entity&, game::EnemyHeadKind kind) { ++headsByKind[kind]; };
  }

  // Another enemy of the same level, borrowing from the first one's weapon pool.
  eng::Entity& SecondEnemy() { return game::BuildEnemy(scene(), *art, BaseSetup(), *weapons); }
  // The weapon of `kind` the enemy carries; only the kind it shows is there.
  eng::Entity& Weapon(int kind) const { return *ai->NPC_allTypes[static_cast<std::size_t>(kind - 1)].Get(); }
  // The weapon kind whose entity `e` sits under (carried or waiting in the pool), or 0.
  int KindOf(const eng::Entity& e) const {
    for (const eng::Entity* at = &e; at && at->parent(); at = at->parent()) {
      if (at->parent() != ai->mPivot.Get() && at->parent() != &weapons->entity()) continue;
      for (int kind = 1; kind <= game::kWeaponKindCount; ++kind) {
        if (at->name() == game::kNPCTypeNames[static_cast<std::size_t>(kind)]) return kind;
      }
    }
    return 0;
  }
  // Trigger volumes under `e` that are not break pieces (only the live ones when `liveOnly`).
  static int VolumesBelow(eng::Entity& e, bool liveOnly) {
    int volumes = 0;
    for (eng::Entity* part : Below(e)) {
      if (liveOnly && !part->activeInHierarchy()) continue;
      if (!InBreakObject(*part) && (part->CompareTag("npc_chain") || part->CompareTag("npc_ball"))) ++volumes;
    }
    return volumes;
  }
  // Live trigger volumes of the enemy, each with the kind of the weapon it belongs to.
  std::vector<int> LiveVolumeKinds() const {
    std::vector<int> kinds;
    for (eng::Entity* e : Below(*root)) {
      if (e->activeInHierarchy() && (e->CompareTag("npc_chain") || e->CompareTag("npc_ball")))
        kinds.push_back(KindOf(*e));
    }
    return kinds;
  }

  game::EnemyWeaponPool* weapons = nullptr;
  std::vector<eng::Entity*> breakObjects;
  std::map<game::EnemyHeadKind, int> headsByKind;
};

TEST_F(EnemyPrefabTest, BuildsOneInactiveEnemyWithAWeaponOfEveryKindBesideIt) {
  EXPECT_FALSE(root->activeSelf());
  EXPECT_EQ(root->parent(), nullptr);
  ASSERT_NE(weapons, nullptr);
  EXPECT_FALSE(weapons->entity().activeSelf());
  EXPECT_EQ(weapons->entity().name(), game::enemy_parts::kWeaponPool);
  ASSERT_EQ(ai->NPC_allTypes.size(), 18u);
  for (const auto& slot : ai->NPC_allTypes) EXPECT_EQ(slot.Get(), nullptr);  // nothing carried before a spawn
  EXPECT_TRUE(ai->mPivot.Get()->children().empty());
  EXPECT_EQ(weapons->TotalCount(), 18);
  for (int kind = 1; kind <= 18; ++kind) {
    EXPECT_EQ(weapons->Count(kind), 1) << "kind " << kind;
    Spawn(static_cast<NPCType>(kind));
    EXPECT_EQ(Weapon(kind).name(), game::kNPCTypeNames[static_cast<std::size_t>(kind)]);
    EXPECT_EQ(ai->allSizeObjs.size(), kind == 1 ? 4u : 0u);
    EXPECT_EQ(ai->type_1_BreakObjs.size(), kind == 1 ? 4u : 0u);
    EXPECT_EQ(ai->allHeaderHeads.size(), kind == 17 ? 4u : 0u);
    EXPECT_EQ(ai->type_17_InnerBreakObjs.size(), kind == 17 ? 4u : 0u);
    EXPECT_EQ(ai->type_17_BreakObj.Get() != nullptr, kind == 17);
    EXPECT_EQ(ai->Header_Types.size(), kind == 18 ? 3u : 0u);
    EXPECT_EQ(ai->type_18_BreakObj.size(), kind == 18 ? 3u : 0u);
    const eng::Weak<eng::Entity>* single = ai->SingleBreakSlot(kind);
    EXPECT_EQ(single != nullptr, kind >= 2 && kind <= 16);
    if (single) {
      EXPECT_NE(single->Get(), nullptr) << "kind " << kind;
    }
  }
  EXPECT_EQ(weapons->TotalCount(), 18);  // spawning kind after kind reuses the pool's weapons
  EXPECT_EQ(ai->mPivot.Get()->parent(), &ai->mAnimator.Get()->entity());
  EXPECT_EQ(ai->mAnimator.Get()->entity().parent(), ai->npc_child.Get());
  // Break objects: one per chain length, one for each of kinds 2..17, one per stacked head, one per header type.
  EXPECT_EQ(breakObjects.size(), 4u + 16u + 4u + 3u);
  const std::map<game::EnemyHeadKind, int> heads = {{game::EnemyHeadKind::SpikeBall, 4 + 9 + 4 + 9},
                                                    {game::EnemyHeadKind::HammerHead, 4},
                                                    {game::EnemyHeadKind::BatHead, 2},
                                                    {game::EnemyHeadKind::Axe, 2},
                                                    {game::EnemyHeadKind::Knife, 4}};
  EXPECT_EQ(headsByKind, heads);
}

TEST_F(EnemyPrefabTest, ChainPiecesAndHeadsCarryTheirTriggerVolumes) {
  for (int kind = 1; kind <= 18; ++kind) {
    Spawn(static_cast<NPCType>(kind));
    int chains = 0;
    int heads = 0;
    for (eng::Entity* e : Below(Weapon(kind))) {
      const auto* box = e->GetComponent<eng::BoxCollider>();
      const auto* sphere = e->GetComponent<eng::SphereCollider>();
      if (InBreakObject(*e)) {
        EXPECT_TRUE(!box && !sphere) << "break piece " << e->name() << " of kind " << kind;
        continue;
      }
      if (box) {
        EXPECT_EQ(e->tag(), "npc_chain") << e->name() << " of kind " << kind;
        EXPECT_TRUE(box->isTrigger);
        ++chains;
      }
      if (sphere) {
        EXPECT_EQ(e->tag(), "npc_ball") << e->name() << " of kind " << kind;
        EXPECT_TRUE(sphere->isTrigger);
        ++heads;
      }
      EXPECT_TRUE(!e->CompareTag("npc_chain") || box) << e->name() << " of kind " << kind;
      EXPECT_TRUE(!e->CompareTag("npc_ball") || sphere) << e->name() << " of kind " << kind;
    }
    EXPECT_GT(chains, 0) << "kind " << kind;
    EXPECT_GT(heads, 0) << "kind " << kind;
  }
}

// The links of each chain (siblings named Chain1, Chain2, ...) in order, by their parent.
std::map<eng::Entity*, std::vector<eng::Entity*>> ChainsBelow(eng::Entity& weapon) {
  std::map<eng::Entity*, std::vector<eng::Entity*>> chains;
  for (eng::Entity* e : Below(weapon)) {
    if (!InBreakObject(*e) && e->name().rfind("Chain", 0) == 0) chains[e->parent()].push_back(e);
  }
  return chains;
}

// A chain has one volume, on its first link, reaching from that link's inner end to the last link's outer end
// along the links' line, as wide as a link: touching any link is touching it, and nothing past the links is.
TEST_F(EnemyPrefabTest, EachChainHasOneVolumeSpanningItsLinks) {
  constexpr float kHalfLink = 0.1f;
  int chainsSeen = 0;
  for (int kind = 1; kind <= 18; ++kind) {
    Spawn(static_cast<NPCType>(kind));
    for (auto& [parent, links] : ChainsBelow(Weapon(kind))) {
      ++chainsSeen;
      const auto* volume = links.front()->GetComponent<eng::BoxCollider>();
      ASSERT_NE(volume, nullptr) << "kind " << kind;
      for (std::size_t i = 1; i < links.size(); ++i) {
        EXPECT_EQ(links[i]->GetComponent<eng::BoxCollider>(), nullptr) << links[i]->name() << " of kind " << kind;
        EXPECT_FALSE(links[i]->CompareTag("npc_chain")) << links[i]->name() << " of kind " << kind;
      }
      const eng::Transform& first = links.front()->transform();
      const glm::vec3 from = first.position();
      const glm::vec3 to = links.back()->transform().position();
      const glm::vec3 along = first.TransformPoint({0.0f, 0.0f, 1.0f}) - from;  // the links' line, one unit
      const glm::vec3 half = 0.5f * volume->size.z * along;
      const glm::vec3 middle = first.TransformPoint(volume->center);
      EXPECT_TRUE(testing_support::VecNear(middle - half, from - kHalfLink * along)) << "kind " << kind;
      EXPECT_TRUE(testing_support::VecNear(middle + half, to + kHalfLink * along)) << "kind " << kind;
      EXPECT_FLOAT_EQ(volume->size.x, 0.14f);
    }
  }
  EXPECT_GT(chainsSeen, 18);
}

TEST_F(EnemyPrefabTest, OnlyTheChosenKindTakesPartAfterActivation) {
  for (int kind = 1; kind <= 18; ++kind) {
    Spawn(static_cast<NPCType>(kind));
    for (eng::Entity* e : Below(*root)) {
      if (!e->activeInHierarchy() || !(e->CompareTag("npc_chain") || e->CompareTag("npc_ball"))) continue;
      ASSERT_EQ(KindOf(*e), kind) << e->name() << " is live beside kind " << kind;
    }
    int shown = 0;
    for (const auto& weapon : ai->NPC_allTypes) shown += weapon.Get() && weapon.Get()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(ai->mPivot.Get()->children().size(), 1u);
  }
}

// Every kind in turn: spawned, put away by the reset line's rule, and brought back as the next kind, the enemy
// carries that kind's weapon alone, every one of its volumes live, and the weapon it gave back waits hidden.
TEST_F(EnemyPrefabTest, ARespawnedEnemyCarriesExactlyTheWeaponOfItsNewKind) {
  for (int kind = 1; kind <= 18; ++kind) {
    const int next = kind % 18 + 1;
    Spawn(static_cast<NPCType>(kind));
    eng::Entity* first = ai->carriedWeapon();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(KindOf(*first), kind);

    root->SetActive(false);
    EXPECT_EQ(ai->carriedWeapon(), nullptr);
    EXPECT_EQ(first->parent(), &weapons->entity());
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(weapons->LentCount(kind), 0);
    for (const auto& slot : ai->NPC_allTypes) EXPECT_EQ(slot.Get(), nullptr);

    Spawn(static_cast<NPCType>(next));
    eng::Entity* carried = ai->carriedWeapon();
    ASSERT_NE(carried, nullptr);
    ASSERT_EQ(ai->mPivot.Get()->children(), std::vector<eng::Entity*>{carried});
    EXPECT_EQ(&Weapon(next), carried);
    const std::vector<int> live = LiveVolumeKinds();
    // Kinds with variants show the chosen one's volumes; the others show all they have.
    const bool variants = next == 1 || next == 17 || next == 18;
    EXPECT_EQ(static_cast<int>(live.size()), VolumesBelow(*carried, variants)) << "kind " << kind << " then " << next;
    EXPECT_EQ(std::count(live.begin(), live.end(), next), static_cast<std::ptrdiff_t>(live.size()));
    EXPECT_GT(live.size(), 0u);
    EXPECT_EQ(weapons->LentCount(next), 1);
    EXPECT_EQ(weapons->TotalCount(), 18);
  }
}

// A weapon passed on to another enemy spins its header balls at the new carrier's header speed.
TEST_F(EnemyPrefabTest, HeaderBallsFollowTheEnemyThatCarriesTheirWeaponNow) {
  eng::Entity& second = SecondEnemy();
  auto* secondAi = second.GetComponent<game::NPC_AI_Levels>();
  Record().noOfHeaderObjs = 1;
  Spawn(NPCType::headerLayers);
  eng::Entity* weapon = ai->carriedWeapon();
  ASSERT_NE(weapon, nullptr);
  const auto* spin = weapon->GetComponentInChildren<game::Header_rotation>();
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->mNpcAI.Get(), ai);

  root->SetActive(false);
  secondAi->SetValues(1, 1, 1);
  second.SetActive(true);
  ASSERT_EQ(secondAi->carriedWeapon(), weapon);  // the one weapon of its kind
  EXPECT_EQ(spin->mNpcAI.Get(), secondAi);
}

TEST_F(EnemyPrefabTest, AKindInPlayOnMoreEnemiesThanThePoolHoldsIsBuiltOnceMore) {
  eng::Entity& second = SecondEnemy();
  Spawn(NPCType::chainAxe);
  second.GetComponent<game::NPC_AI_Levels>()->SetValues(1, 1, 1);
  second.SetActive(true);
  eng::Entity* theirs = second.GetComponent<game::NPC_AI_Levels>()->carriedWeapon();
  ASSERT_NE(theirs, nullptr);
  EXPECT_NE(theirs, ai->carriedWeapon());
  EXPECT_EQ(KindOf(*theirs), 0);  // under the other enemy's pivot
  EXPECT_EQ(theirs->name(), ai->carriedWeapon()->name());
  EXPECT_EQ(weapons->Count(static_cast<int>(NPCType::chainAxe)), 2);
  EXPECT_EQ(weapons->LentCount(static_cast<int>(NPCType::chainAxe)), 2);

  second.SetActive(false);
  root->SetActive(false);
  Spawn(NPCType::chainAxe);
  EXPECT_EQ(weapons->Count(static_cast<int>(NPCType::chainAxe)), 2);  // the built ones are reused
}

TEST_F(EnemyPrefabTest, FlailLiesInThePlayfieldAndSweepsItAnticlockwise) {
  Record().npcSize = 4;
  Record().rotationType = RotationType::full;
  Record().rotationDirection = game::RotationDirection::antiClockwise;
  Record().rotationSpeed = 9.0f;  // 1.5 degrees a frame
  Spawn(NPCType::flail);
  eng::Entity& ball = *ai->allSizeObjs[3].Get()->Find("Ball");
  const glm::vec3 centre = root->transform().position();
  const auto offset = [&] { return ball.transform().position() - centre; };

  // At rest a straight mover's flail hangs ahead of it, down the playfield.
  EXPECT_TRUE(testing_support::VecNear(offset(), {0.0f, 0.0f, -(2.7f + 0.26f)}, 1e-4f));
  float previous = std::atan2(offset().z, offset().x);
  for (int frame = 0; frame < 30; ++frame) {
    Step();
    EXPECT_NEAR(offset().y, 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(offset()), 2.96f, 1e-3f);
    const float angle = std::atan2(offset().z, offset().x);
    EXPECT_NEAR(angle - previous, glm::radians(1.5f), 1e-4f);  // x right, z up the screen: anticlockwise
    previous = angle;
  }
}

TEST_F(EnemyPrefabTest, SemiSwingMovesTheWeaponWithinItsArc) {
  Record().rotationType = RotationType::semi;
  Spawn(NPCType::chainAxe);
  float widest = 0.0f;
  for (int frame = 0; frame < 150; ++frame) {
    Step();
    float z = ai->mPivot.Get()->transform().localEulerAngles().z;
    z = z > 180.0f ? z - 360.0f : z;
    widest = std::max(widest, std::abs(z));
  }
  EXPECT_GT(widest, 20.0f);
  EXPECT_LE(widest, 150.0f + 1e-3f);
}

TEST_F(EnemyPrefabTest, DestroyMessageShowsTheBreakObjectsOfTheWeaponInUse) {
  Record().noOfHeaderObjs = 3;
  Record().headerType = 2;
  Record().npcSize = 2;
  for (int kind = 1; kind <= 18; ++kind) {
    Spawn(static_cast<NPCType>(kind));
    root->SendMessage("OnDestroy");
    int shown = 0;
    for (eng::Entity* breakObject : breakObjects) {
      if (!breakObject->activeSelf()) continue;
      ++shown;
      EXPECT_EQ(KindOf(*breakObject), kind);
      EXPECT_TRUE(breakObject->activeInHierarchy());
      EXPECT_FALSE(breakObject->children().empty());
      for (eng::Entity* piece : breakObject->children()) EXPECT_NE(piece->GetComponent<eng::SpriteRenderer>(), nullptr);
      breakObject->SetActive(false);
    }
    EXPECT_EQ(shown, kind == 17 ? 4 : 1) << "kind " << kind;
  }
}

TEST_F(EnemyPrefabTest, WreckageIsGoneWhenThePooledEnemyComesBack) {
  Record().npcSize = 3;
  Spawn(NPCType::flail);
  root->SendMessage("OnDestroy");
  root->SetActive(false);  // as the contact rules put it away
  Step();
  Spawn(NPCType::flail);
  EXPECT_FALSE(ai->type_1_BreakObjs[2].Get()->activeInHierarchy());
}

TEST_F(EnemyPrefabTest, BreakPiecesOfAFlailLookLikeItsBallAndChain) {
  Record().npcSize = 1;
  Spawn(NPCType::flail);
  eng::Entity& variant = *ai->allSizeObjs[0].Get();
  const auto* ball = variant.Find("Ball")->GetComponent<eng::SpriteRenderer>();
  EXPECT_TRUE(ball->sprite == art->balls[0] || ball->sprite == art->balls[1]);  // level 1's pair
  const eng::SpriteRef link = variant.Find("Chain1")->GetComponent<eng::SpriteRenderer>()->sprite;
  std::vector<eng::SpriteRef> brokenSprites;
  for (eng::Entity* piece : ai->type_1_BreakObjs[0].Get()->children()) {
    brokenSprites.push_back(piece->GetComponent<eng::SpriteRenderer>()->sprite);
  }
  EXPECT_EQ(std::count(brokenSprites.begin(), brokenSprites.end(), ball->sprite), 1);
  EXPECT_EQ(std::count(brokenSprites.begin(), brokenSprites.end(), link),
            static_cast<std::ptrdiff_t>(brokenSprites.size()) - 1);
}

TEST_F(EnemyPrefabTest, ResetLineReturnsTheEnemyToItsPool) {
  Spawn(NPCType::chainBat);
  Step();
  ASSERT_TRUE(root->activeSelf());
  eng::Entity& line = scene().CreateEntity("resetLine");
  line.SetTag("npc_reset");
  line.transform().SetPosition(root->transform().position());
  line.AddComponent<eng::BoxCollider>(glm::vec3(20.0f, 1.0f, 0.5f));
  Step();
  EXPECT_FALSE(root->activeSelf());
}

}  // namespace
