/*
 * Assembles enemies and their weapons from code: entities, sprites, trigger volumes, wreckage and
 * swing animation. An enemy body and its weapons are built separately. Build makes the body with
 * its behaviour, swing holder and pivot, while BuildWeapon makes one weapon of a given kind under
 * any holder and returns its parts as an EnemyWeapon. BuildEnemyWeaponPool wraps BuildWeapon in a
 * callback for the pool, and the bodies made for that pool share it. Weapons, their variants and
 * their break objects start inactive, so code elsewhere decides what is shown.
 */
#include "game/levels/EnemyPrefab.h"

#include <array>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/foundation/I_StateChanger.h"
#include "game/levels/Header_rotation.h"
#include "game/levels/NPC.h"
#include "game/levels/NPCType.h"
#include "game/levels/NPC_AI_Levels.h"
#include "game/levels/NPC_Reset_Levels.h"
#include "game/levels/NPC_SpriteSelector.h"
#include "game/levels/NPC_SpriteSelector2.h"
#include "game/levels/NPC_SpriteSelector3.h"
#include "game/levels/NPC_SpriteSelector4.h"
#include "game/levels/NPC_SpriteSelectorRandom.h"
#include "game/play/EnemyWeaponPool.h"

namespace game {
namespace {

using eng::Entity;
using eng::SpriteRef;
using eng::SpriteRenderer;
using Renderers = std::vector<eng::Weak<SpriteRenderer>>;

// Weapon layout, in world units along the holder's +z (the weapon's outward direction).
constexpr float kChainStart = 0.12f;  // the first link clears the hub
// The spacing AddChain aims for; the real spacing is stretched or squeezed so that a whole number
// of links fills the length.
constexpr float kLinkPitch = 0.26f;
constexpr glm::vec3 kLinkBox{0.14f, 0.2f, 0.2f};  // a link's contact size; the chain's volume spans them
constexpr float kRodWidth = 0.15f;
constexpr float kBallRadius = 0.26f;  // the spiked ball's trigger volume
constexpr float kHeaderRadius = 0.25f;
constexpr std::array<float, 4> kFlailChainLengths = {1.2f, 1.7f, 2.2f, 2.7f};
constexpr float kArmChainLength = 1.4f;  // each arm of the many-headed flails
constexpr float kHeaderBaseChain = 0.65f;
constexpr float kHeaderSpacing = 0.62f;
constexpr float kRotorChain = 1.3f;
constexpr float kRotorRadius = 0.55f;
constexpr glm::vec3 kHeaderSpin{0.0f, 120.0f, 0.0f};
constexpr glm::vec3 kRotorSpin{0.0f, 90.0f, 0.0f};

// Drawing order: chain under heads under the hub (break pieces with it), all under the player's flail.
constexpr int kLinkOrder = 1;
constexpr int kHeadOrder = 2;
constexpr int kHubOrder = 3;
constexpr int kBreakOrder = 3;

// The eight semi swings: arc either side of rest (degrees) and one full period (seconds).
struct Swing {
  float arc;
  float period;
};
constexpr std::array<Swing, NPC_AI_Levels::kSwingClipCount> kSwings = {
    {{35, 1.6f}, {50, 1.4f}, {65, 1.8f}, {80, 1.5f}, {95, 2.0f}, {110, 1.7f}, {130, 2.2f}, {150, 2.4f}}};

// Picks a head's sprite, shards and fit. HammerBlack shares the fit and sound kind of Hammer but
// brings its own head, shards, handle and chain link.
enum class HeadArt { Hammer, HammerBlack, Bat, Axe, KnifeBig, KnifeSmall };

// A kind with one shaft (chain or rigid rod) and one head.
struct ShaftKind {
  // Matched by value in AddWeaponKind, not by position in the table. The numbers absent here (1, 8
  // and 15 to 18) have build methods of their own.
  int kind;
  bool rigid;
  float length;
  HeadArt head;
};
constexpr std::array<ShaftKind, 12> kShaftKinds = {{
    {2, false, 1.6f, HeadArt::Hammer},
    {3, true, 1.9f, HeadArt::Hammer},
    {4, false, 1.3f, HeadArt::Bat},
    {5, true, 0.9f, HeadArt::Bat},
    {6, false, 1.6f, HeadArt::Axe},
    {7, true, 1.8f, HeadArt::Axe},
    {9, false, 1.5f, HeadArt::KnifeBig},
    {10, true, 1.4f, HeadArt::KnifeBig},
    {11, false, 1.5f, HeadArt::KnifeSmall},
    {12, true, 1.1f, HeadArt::KnifeSmall},
    {13, false, 1.6f, HeadArt::HammerBlack},
    {14, true, 1.9f, HeadArt::HammerBlack},
}};

// How a head sits past the shaft's end: sprite centre, trigger centre and radius.
struct HeadFit {
  // Both offsets are measured from the shaft's end, not from each other. BuildShaftKind places the
  // head entity at the sprite offset and passes on only the difference, so for the bat the volume
  // sits 0.7 - 0.5 = 0.2 ahead of the sprite's centre.
  float spriteOffset;
  float volumeOffset;
  float radius;
  EnemyHeadKind sound;
};
HeadFit FitOf(HeadArt head) {
  switch (head) {
    case HeadArt::Hammer:
    case HeadArt::HammerBlack:
      return {0.2f, 0.2f, 0.3f, EnemyHeadKind::HammerHead};
    case HeadArt::Bat:
      return {0.5f, 0.7f, 0.28f, EnemyHeadKind::BatHead};
    case HeadArt::Axe:
      return {0.28f, 0.36f, 0.32f, EnemyHeadKind::Axe};
    case HeadArt::KnifeBig:
      return {0.55f, 0.75f, 0.2f, EnemyHeadKind::Knife};
    case HeadArt::KnifeSmall:
      return {0.37f, 0.5f, 0.15f, EnemyHeadKind::Knife};
  }
  // Reached only by a value outside the enumerators; the cases above cover all the named ones.
  return {0.3f, 0.3f, 0.3f, EnemyHeadKind::SpikeBall};
}

// Turns a yaw and a distance into a point in the x-z plane. Yaw 0 points along +z and 90 along +x,
// so Along(90, 2) is about (2, 0, 0), in line with how a child turned by the same yaw faces.
glm::vec3 Along(float yawDegrees, float distance) {
  const float radians = glm::radians(yawDegrees);
  return {std::sin(radians) * distance, 0.0f, std::cos(radians) * distance};
}

// Samples one sine period into 17 keys, 0 to 16, so the first and last keys both sit at about zero
// and the loop closes without a jump. For the first swing (arc 35, period 1.6) key 4 is 35 degrees
// at 0.4 s and key 12 is -35 degrees at 1.2 s.
eng::AnimationClip SwingClip(int number, const Swing& swing) {
  constexpr int kSteps = 16;
  eng::AnimationClip clip("SemiSwing" + std::to_string(number), eng::WrapMode::Loop);
  std::vector<eng::Vec3Key> keys;
  for (int i = 0; i <= kSteps; ++i) {
    const float t = swing.period * static_cast<float>(i) / kSteps;
    const float angle = swing.arc * std::sin(6.2831853f * static_cast<float>(i) / kSteps);
    keys.push_back({t, {0.0f, 0.0f, angle}});
  }
  // The clip addresses its target by name, so Build has to create a child called kPivot under the
  // entity that carries the animator.
  clip.AddLocalEulerAngles(enemy_parts::kPivot, keys);
  return clip;
}

// An idle state first (nothing moves), then one looping state per swing, entered when "SwingAnim" names it.
eng::AnimatorController SwingController() {
  // "SwingAnim" starts at 0, which no transition asks for, so the machine stays in Idle until it
  // is set to a number from 1 to kSwingClipCount. State n uses table row n - 1.
  eng::AnimatorController controller;
  controller.AddState("Idle", eng::AnimationClip("Idle"), 1.0f, true).AddInt("SwingAnim", 0);
  for (int n = 1; n <= NPC_AI_Levels::kSwingClipCount; ++n) {
    const std::string state = "Swing" + std::to_string(n);
    controller.AddState(state, SwingClip(n, kSwings[static_cast<std::size_t>(n - 1)]), 1.0f, true);
    controller.AddAnyStateTransition(state).WhenInt("SwingAnim", eng::AnimatorCondition::Mode::Equals, n);
  }
  return controller;
}

// Short-lived worker behind the free functions: each call makes one, builds one body or one weapon
// and drops it. It keeps references to the scene, art and setup, so these must outlive it. The
// weapon methods do not return their parts; they record them in `weapon_`, which BuildWeapon hands
// out at the end.
class EnemyBuilder {
 public:
  EnemyBuilder(eng::Scene& scene, const EnemyArt& art, const EnemySetup& setup)
      : scene_(scene), art_(art), setup_(setup) {}

  Entity& Build(EnemyWeaponPool& weapons);
  EnemyWeapon BuildWeapon(Entity& holder, int kind);

 private:
  struct Chain {
    Renderers links;
    std::vector<glm::vec3> positions;
  };

  Entity& Child(Entity& parent, const std::string& name, const glm::vec3& position = glm::vec3(0.0f),
                float yawDegrees = 0.0f);
  SpriteRenderer& Draw(Entity& entity, const SpriteRef& sprite, int order, glm::vec2 size = glm::vec2(0.0f));
  Chain AddChain(Entity& parent, float from, float to, const SpriteRef& link, float yawDegrees = 0.0f);
  void AddChainVolume(Entity& firstLink, float span);
  // The head's sprite at `at`; its volume `volumeAhead` further out, on the part that strikes.
  SpriteRenderer& AddHead(Entity& parent, const std::string& name, const glm::vec3& at, const SpriteRef& sprite,
                          float radius, EnemyHeadKind kind, float volumeAhead = 0.0f);
  void AddRod(Entity& parent, float length, const SpriteRef& sprite);
  void AddHub(Entity& weapon);

  Entity& AddBreakObject(Entity& parent);
  SpriteRenderer& AddPiece(Entity& breakObject, const SpriteRef& sprite, const glm::vec3& at, float yawDegrees);
  // Pieces look like the links they replace unless `sprite` is given.
  Renderers AddChainPieces(Entity& breakObject, const Chain& chain, float yawDegrees = 0.0f,
                           const SpriteRef& sprite = nullptr);
  void AddShards(Entity& breakObject, const std::vector<SpriteRef>& shards, const glm::vec3& at, float spread);
  void Finish(Entity& breakObject);

  Entity& AddWeaponKind(Entity& holder, int kind);
  void BuildPlainFlail(Entity& weapon);
  void BuildShaftKind(Entity& weapon, const ShaftKind& shaft);
  void BuildManyHeads(Entity& weapon, int heads);
  void BuildHeaderLayers(Entity& weapon);
  void BuildHeaderRound(Entity& weapon);
  void BuildResetVolume(Entity& root);

  const SpriteRef& HeadSprite(HeadArt head) const;
  const std::vector<SpriteRef>& HeadShards(HeadArt head) const;
  // The index wraps, so fewer sprites than asked for still give a link: index 2 of two sprites is
  // sprite 0. The list must hold at least one sprite, since its size is the divisor.
  const SpriteRef& LinkSprite(int index) const {
    return art_.chainLinks[static_cast<std::size_t>(index) % art_.chainLinks.size()];
  }
  // Art without broken links falls back to the intact link of the same index.
  const SpriteRef& BrokenLink(int index) const {
    return art_.brokenLinks.empty() ? LinkSprite(index)
                                    : art_.brokenLinks[static_cast<std::size_t>(index) % art_.brokenLinks.size()];
  }

  eng::Scene& scene_;
  const EnemyArt& art_;
  const EnemySetup& setup_;
  // Set by Build before BuildResetVolume reads it; it stays null in a builder that only makes a
  // weapon.
  EnemyFlail* ai_ = nullptr;
  // The level enemy when the setup makes one: it alone knows the kinds beyond the shared ones.
  NPC_AI_Levels* levelAi_ = nullptr;
  EnemyWeapon weapon_;  // the weapon being built
};

// Position and yaw are relative to the parent, so whatever is built under a turned child can be
// laid out along its own +z.
Entity& EnemyBuilder::Child(Entity& parent, const std::string& name, const glm::vec3& position, float yawDegrees) {
  Entity& child = scene_.CreateEntity(name, &parent);
  child.transform().SetLocalPosition(position);
  if (yawDegrees != 0.0f) child.transform().SetLocalEulerAngles({0.0f, yawDegrees, 0.0f});
  return child;
}

SpriteRenderer& EnemyBuilder::Draw(Entity& entity, const SpriteRef& sprite, int order, glm::vec2 size) {
  auto& renderer = entity.AddComponent<SpriteRenderer>();
  renderer.sprite = sprite;
  renderer.order = order;
  renderer.size = size;
  return renderer;
}

EnemyBuilder::Chain EnemyBuilder::AddChain(Entity& parent, float from, float to, const SpriteRef& link,
                                           float yawDegrees) {
  Chain chain;
  // Rounds to the nearest whole number of links, with at least one. From 0.12 to 1.2 is 1.08 /
  // 0.26 = 4.15, so 4 links at a pitch of 0.27, centred at 0.255, 0.525, 0.795 and 1.065. The 0.12
  // gap between stacked header balls would round to 0 and gets one link instead.
  const int count = std::max(1, static_cast<int>(std::lround((to - from) / kLinkPitch)));
  const float pitch = (to - from) / static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    const glm::vec3 at = Along(yawDegrees, from + pitch * (static_cast<float>(i) + 0.5f));
    Entity& piece = Child(parent, "Chain" + std::to_string(i + 1), at, yawDegrees);
    // The span runs between link centres, hence count - 1: four links at 0.27 give 0.81, and a
    // single link gives 0.
    if (i == 0) AddChainVolume(piece, pitch * static_cast<float>(count - 1));
    chain.links.emplace_back(Draw(piece, link, kLinkOrder));
    chain.positions.push_back(at);
  }
  return chain;
}

// One trigger volume on the first link for the whole chain, in place of one a link: as wide and deep as a
// link, from the first link's inner end to the last link's outer end (`span` runs from the first's centre to
// the last's). What touches a link touches the chain, and the contact rules act on the enemy whichever part of
// it was touched.
void EnemyBuilder::AddChainVolume(Entity& firstLink, float span) {
  firstLink.SetTag("npc_chain");
  auto& volume = firstLink.AddComponent<eng::BoxCollider>(glm::vec3(kLinkBox.x, kLinkBox.y, span + kLinkBox.z));
  // The box hangs on the first link, so its centre moves half the span outward. With a span of
  // 0.81 the box is 1.01 long and centred 0.405 ahead, reaching from 0.1 behind the first link's
  // centre to 0.1 past the last one's.
  volume.center = {0.0f, 0.0f, 0.5f * span};
}

SpriteRenderer& EnemyBuilder::AddHead(Entity& parent, const std::string& name, const glm::vec3& at,
                                      const SpriteRef& sprite, float radius, EnemyHeadKind kind, float volumeAhead) {
  Entity& head = Child(parent, name, at);
  head.SetTag("npc_ball");
  // Only the volume is shifted; the entity and its sprite stay at `at`.
  head.AddComponent<eng::SphereCollider>(radius).center = {0.0f, 0.0f, volumeAhead};
  SpriteRenderer& renderer = Draw(head, sprite, kHeadOrder);
  // Called once the tag, volume and sprite are in place, so the callback receives a finished head.
  if (setup_.onHead) setup_.onHead(head, kind);
  return renderer;
}

// The rod starts at the weapon's origin, under the hub, rather than at kChainStart. Its centre is
// therefore at half the length, and the sprite gets the same width and length as the box so that
// the drawn rod matches what strikes.
void EnemyBuilder::AddRod(Entity& parent, float length, const SpriteRef& sprite) {
  Entity& rod = Child(parent, "Rod", {0.0f, 0.0f, 0.5f * length});
  rod.SetTag("npc_chain");
  rod.AddComponent<eng::BoxCollider>(glm::vec3(kRodWidth, 0.2f, length));
  Draw(rod, sprite, kLinkOrder, {kRodWidth, length});
}

void EnemyBuilder::AddHub(Entity& weapon) { Draw(Child(weapon, "Hub"), art_.hub, kHubOrder); }

// Hidden until "OnDestroy" shows it. Its owner is put away right after; once that hides the pieces they switch
// themselves off, so the next enemy from the pool does not come in with the last one's wreckage.
Entity& EnemyBuilder::AddBreakObject(Entity& parent) {
  Entity& breakObject = Child(parent, enemy_parts::kBreakObject);
  breakObject.SetActive(false);
  auto& reset = breakObject.AddComponent<I_StateChanger>();
  reset.action = I_StateChanger::Action::DeactivateOnDisable;
  // The component sits on the break object and also targets it, which is what makes the wreckage
  // reset itself.
  reset.targetObject = breakObject;
  return breakObject;
}

SpriteRenderer& EnemyBuilder::AddPiece(Entity& breakObject, const SpriteRef& sprite, const glm::vec3& at,
                                       float yawDegrees) {
  // Numbered from the children already present, so names keep counting up when chain pieces,
  // shards and balls go into the same break object.
  Entity& piece = Child(breakObject, "Piece" + std::to_string(breakObject.children().size() + 1), at, yawDegrees);
  return Draw(piece, sprite, kBreakOrder);
}

// One piece where each link was, turned a little either way so the chain reads as snapped.
Renderers EnemyBuilder::AddChainPieces(Entity& breakObject, const Chain& chain, float yawDegrees,
                                       const SpriteRef& sprite) {
  Renderers pieces;
  for (std::size_t i = 0; i < chain.positions.size(); ++i) {
    // The sign alternates and the size cycles through 15, 25 and 35, so the first six pieces turn
    // by +15, -25, +35, -15, +25 and -35 degrees. The pattern is fixed, which makes each build
    // look the same.
    const float jitter = (i % 2 == 0 ? 1.0f : -1.0f) * (15.0f + 10.0f * static_cast<float>(i % 3));
    const SpriteRenderer* link = chain.links[i].Get();
    // An explicit sprite wins, then the one the live link shows now, then the first link sprite if
    // that renderer is gone.
    const SpriteRef& drawn = sprite ? sprite : link ? link->sprite : LinkSprite(0);
    pieces.emplace_back(AddPiece(breakObject, drawn, chain.positions[i], yawDegrees + jitter));
  }
  return pieces;
}

void EnemyBuilder::AddShards(Entity& breakObject, const std::vector<SpriteRef>& shards, const glm::vec3& at,
                             float spread) {
  for (std::size_t i = 0; i < shards.size(); ++i) {
    // Spreads the shards evenly round a circle, starting 30 degrees off the weapon's axis, and
    // turns each to face outward. Three shards lie at 30, 150 and 270 degrees. An empty list adds
    // nothing.
    const float angle = 360.0f * static_cast<float>(i) / static_cast<float>(shards.size()) + 30.0f;
    AddPiece(breakObject, shards[i], at + Along(angle, spread), angle);
  }
}

void EnemyBuilder::Finish(Entity& breakObject) {
  // The build methods call this after the last piece is added, so the callback sees the complete
  // wreckage.
  if (setup_.onBreakObject) setup_.onBreakObject(breakObject);
}

const SpriteRef& EnemyBuilder::HeadSprite(HeadArt head) const {
  switch (head) {
    case HeadArt::Hammer:
      return art_.hammerHead;
    case HeadArt::HammerBlack:
      return art_.hammerHeadBlack;
    case HeadArt::Bat:
      // Bats and axes start with their first sprite, so those lists must not be empty;
      // BuildShaftKind adds a random selector when there are more.
      return art_.batHeads.front();
    case HeadArt::Axe:
      return art_.axeHeads.front();
    case HeadArt::KnifeBig:
      return art_.knifeBig;
    case HeadArt::KnifeSmall:
      break;
  }
  return art_.knifeSmall;
}

const std::vector<SpriteRef>& EnemyBuilder::HeadShards(HeadArt head) const {
  switch (head) {
    case HeadArt::Hammer:
      return art_.hammerShards;
    case HeadArt::HammerBlack:
      return art_.hammerBlackShards;
    case HeadArt::Bat:
      return art_.batShards;
    case HeadArt::Axe:
      return art_.axeShards;
    case HeadArt::KnifeBig:
    case HeadArt::KnifeSmall:
      break;
  }
  return art_.knifeShards;
}

// Kind 1: four chain lengths, each dressed by its own selector.
void EnemyBuilder::BuildPlainFlail(Entity& weapon) {
  AddHub(weapon);
  for (std::size_t v = 0; v < kFlailChainLengths.size(); ++v) {
    const float length = kFlailChainLengths[v];
    Entity& variant = Child(weapon, "Size" + std::to_string(v + 1));
    // Each length is built in full and hidden. `sizeObjs` and `sizeBreakObjs` are filled in the
    // same order, so one index names a length and its wreckage.
    variant.SetActive(false);
    const Chain chain = AddChain(variant, kChainStart, length, LinkSprite(0));
    // One radius past the chain's end, so the ball's inner edge meets it: for length 1.2 the
    // centre is at 1.46.
    const glm::vec3 ballAt{0.0f, 0.0f, length + kBallRadius};
    SpriteRenderer& ball = AddHead(variant, "Ball", ballAt, art_.balls.front(), kBallRadius, EnemyHeadKind::SpikeBall);

    Entity& breakObject = AddBreakObject(variant);
    const Renderers brokenChain = AddChainPieces(breakObject, chain);
    SpriteRenderer& brokenBall = AddPiece(breakObject, art_.balls.front(), ballAt, 0.0f);
    Finish(breakObject);

    // The selector receives the live renderers and the broken ones together, so that the wreckage
    // can be dressed like the flail it replaces.
    auto& selector = variant.AddComponent<NPC_SpriteSelector>();
    selector.ballRend = &ball;
    selector.allNPCSprites = art_.balls;
    selector.allChainSprites = art_.chainLinks;
    selector.allChainPiecesRend = chain.links;
    selector.setBreakObjectsSprite = true;
    selector.breakBallRend = &brokenBall;
    selector.allBreakChainPiecesRend = brokenChain;

    weapon_.sizeObjs.emplace_back(variant);
    weapon_.sizeBreakObjs.emplace_back(breakObject);
  }
}

void EnemyBuilder::BuildShaftKind(Entity& weapon, const ShaftKind& shaft) {
  AddHub(weapon);
  const bool black = shaft.head == HeadArt::HammerBlack;
  const HeadFit fit = FitOf(shaft.head);
  // Stays empty for a rigid shaft; the later uses are all behind the same `rigid` test.
  Chain chain;
  if (shaft.rigid) {
    AddRod(weapon, shaft.length, black ? art_.handleBlack : art_.handle);
  } else {
    chain = AddChain(weapon, kChainStart, shaft.length, LinkSprite(black ? 1 : 0));
  }
  const glm::vec3 headAt{0.0f, 0.0f, shaft.length + fit.spriteOffset};
  SpriteRenderer& head = AddHead(weapon, "Head", headAt, HeadSprite(shaft.head), fit.radius, fit.sound,
                                 fit.volumeOffset - fit.spriteOffset);

  Entity& breakObject = AddBreakObject(weapon);
  Renderers brokenChain;
  if (shaft.rigid) {
    AddShards(breakObject, art_.handleShards, {0.0f, 0.0f, 0.5f * shaft.length}, 0.3f);
  } else {
    brokenChain = AddChainPieces(breakObject, chain);
  }
  AddShards(breakObject, HeadShards(shaft.head), headAt, 0.18f);
  Finish(breakObject);

  if (!shaft.rigid) {
    auto& selector = weapon.AddComponent<NPC_SpriteSelector>();
    selector.allNPCSprites = art_.balls;  // no ball here: only the chain is dressed
    selector.allChainSprites = art_.chainLinks;
    selector.allChainPiecesRend = chain.links;
    selector.setBreakObjectsSprite = true;
    selector.allBreakChainPiecesRend = brokenChain;
  }
  const std::vector<SpriteRef>* variants = shaft.head == HeadArt::Bat   ? &art_.batHeads
                                           : shaft.head == HeadArt::Axe ? &art_.axeHeads
                                                                        : nullptr;
  // With a single sprite there is nothing to choose, as HeadSprite has already put the first one
  // on the head.
  if (variants && variants->size() > 1) {
    auto& selector = weapon.AddComponent<NPC_SpriteSelectorRandom>();
    selector.allNPCSprites = *variants;
    selector.allNPC_ObjsRend.emplace_back(head);
  }
  weapon_.breakObj = breakObject;
}

// Kinds 8, 15 and 16: two to four flails on one hub, evenly spread.
void EnemyBuilder::BuildManyHeads(Entity& weapon, int heads) {
  AddHub(weapon);
  Entity& breakObject = AddBreakObject(weapon);
  Renderers balls;
  Renderers brokenBalls;
  for (int h = 0; h < heads; ++h) {
    // Three heads give yaws of 0, 120 and 240 degrees. The arm entity carries the turn, so its
    // chain and ball are laid straight along local +z.
    const float yaw = 360.0f * static_cast<float>(h) / static_cast<float>(heads);
    Entity& arm = Child(weapon, "Arm" + std::to_string(h + 1), glm::vec3(0.0f), yaw);
    const Chain chain = AddChain(arm, kChainStart, kArmChainLength, LinkSprite(h % 2 == 0 ? 0 : 1));
    const glm::vec3 ballLocal{0.0f, 0.0f, kArmChainLength + kBallRadius};
    balls.emplace_back(AddHead(arm, "Ball", ballLocal, art_.balls.front(), kBallRadius, EnemyHeadKind::SpikeBall));

    // The break object hangs on the weapon, not on the turned arm, so the link positions have to
    // be converted. An arm's links lie on its z axis, so `at.z` is the full distance from the hub
    // and Along puts it in the arm's direction.
    Chain armInWeapon = chain;
    for (glm::vec3& at : armInWeapon.positions) at = Along(yaw, at.z);
    AddChainPieces(breakObject, armInWeapon, yaw, BrokenLink(h % 2 == 0 ? 0 : 1));
    brokenBalls.emplace_back(AddPiece(breakObject, art_.balls.front(), Along(yaw, ballLocal.z), yaw));
  }
  Finish(breakObject);
  weapon_.breakObj = breakObject;

  // Each selector has numbered fields instead of a list, so the head count decides the type. The
  // last branch reads four entries, which means `heads` must be 2, 3 or 4.
  if (heads == 2) {
    auto& s = weapon.AddComponent<NPC_SpriteSelector2>();
    s.allNPCSprites = art_.balls;
    s.setBreakObjectsSprite = true;
    s.ballRend1 = balls[0];
    s.ballRend2 = balls[1];
    s.breakBall1Rend = brokenBalls[0];
    s.breakBall2Rend = brokenBalls[1];
  } else if (heads == 3) {
    auto& s = weapon.AddComponent<NPC_SpriteSelector3>();
    s.allNPCSprites = art_.balls;
    s.setBreakObjectsSprite = true;
    s.ballRend1 = balls[0];
    s.ballRend2 = balls[1];
    s.ballRend3 = balls[2];
    s.breakBall1Rend = brokenBalls[0];
    s.breakBall2Rend = brokenBalls[1];
    s.breakBall3Rend = brokenBalls[2];
  } else {
    auto& s = weapon.AddComponent<NPC_SpriteSelector4>();
    s.allNPCSprites = art_.balls;
    s.setBreakObjectsSprite = true;
    s.ballRend1 = balls[0];
    s.ballRend2 = balls[1];
    s.ballRend3 = balls[2];
    s.ballRend4 = balls[3];
    s.breakBall1Rend = brokenBalls[0];
    s.breakBall2Rend = brokenBalls[1];
    s.breakBall3Rend = brokenBalls[2];
    s.breakBall4Rend = brokenBalls[3];
  }
}

// Kind 17: up to four header balls stacked along one chain; head i brings the links that lead to it.
void EnemyBuilder::BuildHeaderLayers(Entity& weapon) {
  AddHub(weapon);
  // The base chain and its wreckage are recorded apart from the heads because they belong to the
  // weapon whichever layers are shown.
  const Chain base = AddChain(weapon, kChainStart, kHeaderBaseChain, LinkSprite(1));
  Entity& baseBreak = AddBreakObject(weapon);
  AddChainPieces(baseBreak, base, 0.0f, BrokenLink(1));
  Finish(baseBreak);
  weapon_.headerBaseBreakObj = baseBreak;

  auto& selector = weapon.AddComponent<NPC_SpriteSelector4>();
  selector.allNPCSprites = art_.headerBalls;
  selector.setBreakObjectsSprite = true;
  // Pointers to members let the loop below fill the numbered selector fields by index, with ball h
  // and broken ball h landing in matching places.
  const std::array<eng::Weak<SpriteRenderer> NPC_SpriteSelector4::*, 4> ballFields = {
      &NPC_SpriteSelector4::ballRend1, &NPC_SpriteSelector4::ballRend2, &NPC_SpriteSelector4::ballRend3,
      &NPC_SpriteSelector4::ballRend4};
  const std::array<eng::Weak<SpriteRenderer> NPC_SpriteSelector4::*, 4> breakFields = {
      &NPC_SpriteSelector4::breakBall1Rend, &NPC_SpriteSelector4::breakBall2Rend, &NPC_SpriteSelector4::breakBall3Rend,
      &NPC_SpriteSelector4::breakBall4Rend};

  // The outer edge of what has been stacked so far. It starts at 0.65; head 0 is centred at 0.9
  // and moves it to 1.15, head 1 adds a link up to 1.27, is centred at 1.52 and moves it to 1.77.
  // Later heads follow at the same spacing of 0.62.
  float reach = kHeaderBaseChain;
  for (std::size_t h = 0; h < ballFields.size(); ++h) {
    Entity& layer = Child(weapon, "Header" + std::to_string(h + 1));
    layer.SetActive(false);
    const Chain links =
        h == 0 ? Chain{} : AddChain(layer, reach, reach + kHeaderSpacing - 2.0f * kHeaderRadius, LinkSprite(1));
    const float centre = h == 0 ? reach + kHeaderRadius : reach + kHeaderSpacing - kHeaderRadius;
    const glm::vec3 at{0.0f, 0.0f, centre};
    SpriteRenderer& ball =
        AddHead(layer, "HeaderBall", at, art_.headerBalls.front(), kHeaderRadius, EnemyHeadKind::SpikeBall);
    ball.entity().AddComponent<Header_rotation>().rotationSpeed = kHeaderSpin;
    reach = centre + kHeaderRadius;

    // Parented to the weapon rather than the layer, so the wreckage can show while the layer is
    // switched off. Head 0 has no links of its own and leaves only its ball.
    Entity& breakObject = AddBreakObject(weapon);
    AddChainPieces(breakObject, links, 0.0f, BrokenLink(1));
    SpriteRenderer& brokenBall = AddPiece(breakObject, art_.headerBalls.front(), at, 0.0f);
    Finish(breakObject);

    selector.*ballFields[h] = ball;
    selector.*breakFields[h] = brokenBall;
    weapon_.headerHeads.emplace_back(layer);
    weapon_.headerHeadBreakObjs.emplace_back(breakObject);
  }
}

// Kind 18: a chain ending in a spinning rotor with two, three or four header balls.
void EnemyBuilder::BuildHeaderRound(Entity& weapon) {
  AddHub(weapon);
  for (int v = 1; v <= NPC::kHeaderTypeCount; ++v) {
    // Variant 1 has two balls, variant 2 three, and so on. The variant and its break object are
    // appended together at the end of the pass, so their indices agree.
    const int heads = v + 1;
    Entity& variant = Child(weapon, "HeaderType" + std::to_string(v));
    variant.SetActive(false);
    const Chain chain = AddChain(variant, kChainStart, kRotorChain, LinkSprite(2));
    const glm::vec3 rotorAt{0.0f, 0.0f, kRotorChain + 0.12f};
    Entity& rotor = Child(variant, "Rotor", rotorAt);
    Draw(rotor, art_.hub, kHubOrder);
    // The spokes are children of the rotor, so turning it carries their chains and balls round
    // with it.
    rotor.AddComponent<Header_rotation>().rotationSpeed = kRotorSpin;

    Entity& breakObject = AddBreakObject(variant);
    AddChainPieces(breakObject, chain, 0.0f, BrokenLink(2));
    auto& selector = variant.AddComponent<NPC_SpriteSelectorRandom>();
    selector.allNPCSprites = art_.headerBalls;
    selector.setBreakObjectsSprite = true;
    for (int h = 0; h < heads; ++h) {
      const float yaw = 360.0f * static_cast<float>(h) / static_cast<float>(heads);
      Entity& spoke = Child(rotor, "Spoke" + std::to_string(h + 1), glm::vec3(0.0f), yaw);
      // Runs from 0.1 to 0.36, which is exactly one link. The ball's inner edge is at 0.55 - 0.25
      // = 0.3, so the extra 0.06 tucks the link's end under the ball.
      AddChain(spoke, 0.1f, kRotorRadius - kHeaderRadius + 0.06f, LinkSprite(2));
      const glm::vec3 ballLocal{0.0f, 0.0f, kRotorRadius};
      SpriteRenderer& ball =
          AddHead(spoke, "HeaderBall", ballLocal, art_.headerBalls.front(), kHeaderRadius, EnemyHeadKind::SpikeBall);
      selector.allNPC_ObjsRend.emplace_back(ball);
      // Broken balls hang on the variant's break object, which does not spin, so they are placed
      // where the balls are when the rotor is at rest. Both lists grow in step, pairing each ball
      // with its broken copy.
      selector.allNPC_BreakObjsRend.emplace_back(
          AddPiece(breakObject, art_.headerBalls.front(), rotorAt + Along(yaw, kRotorRadius), yaw));
    }
    Finish(breakObject);
    weapon_.headerTypes.emplace_back(variant);
    weapon_.headerTypeBreakObjs.emplace_back(breakObject);
  }
}

Entity& EnemyBuilder::AddWeaponKind(Entity& holder, int kind) {
  // Undo the swing holder's (90, -90, 0) so the weapon lies in the playfield along the enemy's +z at rest.
  const glm::quat flat = glm::inverse(eng::Transform::FromEuler({90.0f, -90.0f, 0.0f}));
  // The kind is used directly as an index into the name table, without subtracting 1, and must lie
  // within it.
  Entity& weapon = Child(holder, std::string(kNPCTypeNames[static_cast<std::size_t>(kind)]));
  weapon.transform().SetLocalRotation(flat);
  weapon.SetActive(false);
  if (kind == 1) {
    BuildPlainFlail(weapon);
  } else if (kind == 8) {
    BuildManyHeads(weapon, 2);
  } else if (kind == 15) {
    BuildManyHeads(weapon, 3);
  } else if (kind == 16) {
    BuildManyHeads(weapon, 4);
  } else if (kind == 17) {
    BuildHeaderLayers(weapon);
  } else if (kind == 18) {
    BuildHeaderRound(weapon);
  } else {
    // A kind found neither above nor in this table yields a weapon entity with no parts.
    for (const ShaftKind& shaft : kShaftKinds) {
      if (shaft.kind == kind) BuildShaftKind(weapon, shaft);
    }
  }
  return weapon;
}

void EnemyBuilder::BuildResetVolume(Entity& root) {
  Entity& volume = Child(root, enemy_parts::kResetVolume);
  volume.AddComponent<eng::SphereCollider>(0.2f);
  // The callback gets whichever behaviour Build attached. The default branch passes `levelAi_`,
  // which is set only when the setup has no `addBehaviour`, so a setup with its own behaviour
  // needs its own reset volume too.
  if (setup_.addResetVolume) {
    setup_.addResetVolume(volume, *ai_);
  } else {
    volume.AddComponent<NPC_Reset_Levels>().mAI = levelAi_;
  }
}

EnemyWeapon EnemyBuilder::BuildWeapon(Entity& holder, int kind) {
  // Cleared first because the build methods append to its lists; parts from an earlier weapon
  // would otherwise mix in.
  weapon_ = EnemyWeapon{};
  weapon_.kind = kind;
  weapon_.root = AddWeaponKind(holder, kind);
  // The move is explicit because `weapon_` is a member, which a plain return would copy.
  return std::move(weapon_);
}

Entity& EnemyBuilder::Build(EnemyWeaponPool& weapons) {
  Entity& root = scene_.CreateEntity(setup_.name);
  // Built inactive, so nothing runs until the spawner configures and activates it.
  root.SetActive(false);
  root.SetTag(enemy_parts::kEnemyTag);
  // `ai_` is set on either path, whereas `levelAi_` and the level table are set only for the
  // default enemy.
  if (setup_.addBehaviour) {
    ai_ = &setup_.addBehaviour(root);
  } else {
    levelAi_ = &root.AddComponent<NPC_AI_Levels>();
    levelAi_->mLevelData = setup_.levelData;
    ai_ = levelAi_;
  }
  ai_->player = setup_.player;
  ai_->lookAtTarget = setup_.lookAtTarget;

  Entity& child = Child(root, enemy_parts::kChild);
  Entity& swing = Child(child, enemy_parts::kSwing);
  // AddWeaponKind applies the inverse of this rotation to each weapon, so the two have to change
  // together. In between, the pivot's z swing acts in the tilted frame and sweeps the weapon
  // across the playfield.
  swing.transform().SetLocalEulerAngles({90.0f, -90.0f, 0.0f});
  auto& animator = swing.AddComponent<eng::Animator>(SwingController());
  // Off from the start, so no swing plays until the animator is enabled elsewhere.
  animator.SetEnabled(false);
  ai_->npc_child = child;
  ai_->mAnimator = &animator;
  ai_->mPivot = &Child(swing, enemy_parts::kPivot);
  ai_->weaponPool = weapons;
  // Sized to the number of kinds but not filled: the body is built without a weapon and gets a
  // reference to the pool.
  ai_->NPC_allTypes.resize(static_cast<std::size_t>(EnemyKindCount(setup_)));
  BuildResetVolume(root);
  return root;
}

}  // namespace

// A setup with its own behaviour is limited to the shared kinds; the default level enemy has the
// full range. Kinds count from 1 up to this number.
int EnemyKindCount(const EnemySetup& setup) {
  return setup.addBehaviour ? EnemyFlail::kSharedKindCount : kWeaponKindCount;
}

EnemyWeapon BuildEnemyWeapon(eng::Scene& scene, const EnemyArt& art, const EnemySetup& setup, eng::Entity& holder,
                             int kind) {
  return EnemyBuilder(scene, art, setup).BuildWeapon(holder, kind);
}

EnemyWeaponPool& BuildEnemyWeaponPool(eng::Scene& scene, const EnemyArt& art, const EnemySetup& setup,
                                      const std::vector<int>& weaponsPerKind) {
  Entity& holder = scene.CreateEntity(enemy_parts::kWeaponPool);
  // The holder is inactive, so weapons kept under it stay out of play whatever their own state.
  holder.SetActive(false);
  auto& pool = holder.AddComponent<EnemyWeaponPool>();
  // The weapons need only how they are dressed and reported, not how their carriers behave.
  EnemySetup weaponSetup;
  weaponSetup.onBreakObject = setup.onBreakObject;
  weaponSetup.onHead = setup.onHead;
  // The callback may run after this function returns: it owns a copy of `weaponSetup` but refers
  // to the scene and art, which must outlive the pool. The kind count comes from `setup`, since
  // `weaponSetup` has no `addBehaviour` and would report the full range.
  pool.SetBuilder(
      [&scene, &art, weaponSetup](Entity& weaponHolder, int kind) {
        return BuildEnemyWeapon(scene, art, weaponSetup, weaponHolder, kind);
      },
      EnemyKindCount(setup));
  // Entry i stands for kind i + 1: {3, 1} reserves three weapons of kind 1 and one of kind 2.
  for (std::size_t i = 0; i < weaponsPerKind.size(); ++i) pool.Reserve(static_cast<int>(i) + 1, weaponsPerKind[i]);
  return pool;
}

eng::Entity& BuildEnemy(eng::Scene& scene, const EnemyArt& art, const EnemySetup& setup, EnemyWeaponPool& weapons) {
  return EnemyBuilder(scene, art, setup).Build(weapons);
}

// For a lone enemy: makes a pool just for it, with one weapon of each kind it can carry.
eng::Entity& BuildEnemy(eng::Scene& scene, const EnemyArt& art, const EnemySetup& setup) {
  const std::vector<int> oneOfEach(static_cast<std::size_t>(EnemyKindCount(setup)), 1);
  return BuildEnemy(scene, art, setup, BuildEnemyWeaponPool(scene, art, setup, oneOfEach));
}

std::vector<eng::Entity*> BuildEnemyPool(eng::Scene& scene, const EnemyArt& art, const EnemySetup& setup, int count,
                                         const std::vector<int>& weaponsPerKind) {
  // One weapon pool serves all the bodies made here, so `weaponsPerKind` should reflect how many
  // may carry a kind at once, not the size of the enemy pool.
  EnemyWeaponPool& weapons = BuildEnemyWeaponPool(scene, art, setup, weaponsPerKind);
  std::vector<eng::Entity*> pool;
  // Copied because the caller's setup is const and each body gets its own name, numbered from 0.
  EnemySetup named = setup;
  for (int i = 0; i < count; ++i) {
    named.name = setup.name + " (" + std::to_string(i) + ")";
    pool.push_back(&BuildEnemy(scene, art, named, weapons));
  }
  return pool;
}

}  // namespace game
