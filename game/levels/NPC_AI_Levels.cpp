/*
 * Turns one level-table record into the state of a pooled enemy, then uses that state when the
 * enemy is activated and when it breaks. SetValues looks the record up and ApplyRecord stores it
 * as plain fields, making the random draws at that point. Activation runs OnEnable and ResetNPC,
 * which place, dress and turn the enemy from those fields, so SetValues has to come before
 * activation. The break message reads the same kind and header fields again, so the pieces match
 * the weapon shown.
 */
#include "game/levels/NPC_AI_Levels.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/levels/LevelData.h"
#include "game/play/EnemyWeaponPool.h"

namespace game {
namespace {

constexpr int kFirstRandomKind = 1;
constexpr int kLastRandomKind =
    EnemyFlail::kSharedKindCount;  // random draws never give the multi-head and header kinds
constexpr int kHeaderLayersKind = 17;
constexpr int kHeaderRoundKind = 18;
constexpr int kChainSizeCount = 4;
constexpr int kLastFixedChainSizeLevel = 8;  // beyond it every plain flail gets a random chain length
eng::Random& Rng() { return eng::Engine::Current().random(); }

// The upper bound of Range is exclusive for integers, hence the + 1 that keeps the last shared
// kind in the draw.
int DrawRandomKind() { return Rng().Range(kFirstRandomKind, kLastRandomKind + 1); }

void SetLocalEuler(const eng::Weak<eng::Entity>& entity, const glm::vec3& degrees) {
  if (eng::Entity* e = entity.Get()) e->transform().SetLocalEulerAngles(degrees);
}

}  // namespace

// The strings are the names these methods are called by, so they must stay as the callers spell
// them; "OnDestroy" leads to OnDestroyMessage.
const eng::ClassInfo& NPC_AI_Levels::GetClassInfo() const {
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<NPC_AI_Levels>("NPC_AI_Levels", {{"ResetNPC", &NPC_AI_Levels::ResetNPC},
                                                            {"OnDestroy", &NPC_AI_Levels::OnDestroyMessage},
                                                            {"OnDisablessss", &NPC_AI_Levels::OnDisablessss},
                                                            {"ChooseEnemyType", &NPC_AI_Levels::ChooseEnemyType},
                                                            {"ChooseChainSize", &NPC_AI_Levels::ChooseChainSize},
                                                            {"ChooseHeaderSize", &NPC_AI_Levels::ChooseHeaderSize},
                                                            {"chooseHeaderType", &NPC_AI_Levels::chooseHeaderType}});
  return info;
}

// Random (0) also comes out as 1 here, so callers that care must test for random first. For
// example 17 stays 17, while 0 and 19 both give 1.
int NPC_AI_Levels::KindOfRecord(const NPC& record) {
  const int kind = static_cast<int>(record.npcType);
  return (kind >= 2 && kind <= kWeaponKindCount) ? kind : 1;
}

void NPC_AI_Levels::SetValues(int level, int wave, int enemy) {
  ResetOrientations();
  const std::string where =
      "level " + std::to_string(level) + " wave " + std::to_string(wave) + " enemy " + std::to_string(enemy);
  if (!mLevelData || !mLevelData->HasLevel(level)) {
    eng::Log::Diagnostic("NPC_AI_Levels: no level record for " + where + "; the enemy keeps its last settings");
    return;
  }
  const auto& waves = mLevelData->Level(level).numberOfWaves;
  // The test for values below 1 must stay: wave 0 would pass the size comparison and then index
  // the vector at 0 - 1, which wraps to a huge number.
  if (wave < 1 || static_cast<std::size_t>(wave) > waves.size()) {
    eng::Log::Diagnostic("NPC_AI_Levels: no wave record for " + where + "; the enemy keeps its last settings");
    return;
  }
  const Waves& waveRecord = waves[static_cast<std::size_t>(wave - 1)];
  if (enemy < 1 || static_cast<std::size_t>(enemy) > waveRecord.numberOfEnemies.size()) {
    eng::Log::Diagnostic("NPC_AI_Levels: no enemy record for " + where + "; the enemy keeps its last settings");
    return;
  }
  ApplyRecord(waveRecord.numberOfEnemies[static_cast<std::size_t>(enemy - 1)], waveRecord, level);
}

// Translates the table's enums into the numbers the motion code compares. Movement values 0, 1 and
// 2 become 1 (toward the player), 2 (straight) and 3 (diagonal), and rotation becomes 1 (none), 2
// (semi) or 3 (full).
void NPC_AI_Levels::ApplyRecord(const NPC& record, const Waves& wave, int level) {
  mInitialPosition = record.initialPosition;
  switch (record.movementType) {
    case MovementType::diagonal:
      movementType = 3;
      break;
    case MovementType::straightLine:
      movementType = 2;
      break;
    default:
      movementType = 1;
  }
  diagonalAngle = record.diagonalAngle;
  movementSpeed = record.movementSpeed;
  restRot = record.restRotationPosture;

  rotType = 1;
  if (record.rotationType == RotationType::full) rotType = 3;
  if (record.rotationType == RotationType::semi) {
    rotType = 2;
    semiSwingType = Rng().Range(1, kSwingClipCount + 1);
  }

  flailRotationSpeed = record.rotationSpeed;
  rotDirection = record.rotationDirection == RotationDirection::antiClockwise ? 1 : -1;
  haveRandomRotationDirection = record.haveRandomRotationDirection;
  // The draw gives 1 or 2 and replaces the direction just read from the record; 2 turns into -1,
  // the clockwise sign.
  if (haveRandomRotationDirection) rotDirection = Rng().Range(1, 3) == 2 ? -1 : 1;

  NPC_currentType = record.npcType == NPCType::random ? DrawRandomKind() : KindOfRecord(record);

  curChainSize = record.npcSize;
  headerObjsSize = record.noOfHeaderObjs;
  headerball_type = record.headerType;
  headerball_rotSpeed = record.header_RotSpeed;

  // Comes after the record's own kind is stored, so the wave flag wins even over a fixed kind.
  if (wave.containsRandomEnemyType) NPC_currentType = DrawRandomKind();
  // From level 9 on, a draw of 1..4 replaces the record's npcSize.
  if (level > kLastFixedChainSizeLevel) curChainSize = Rng().Range(1, kChainSizeCount + 1);
}

void NPC_AI_Levels::OnEnable() {
  ResetOrientations();
  ResetNPC();
}

// The order matters. Both rotations are zeroed before ApplyHeading, which would otherwise be
// wiped, and a straight walker relies on the child's zero because its branch sets only the
// entity's own yaw.
void NPC_AI_Levels::ResetNPC() {
  if (eng::Animator* animator = mAnimator.Get()) animator->SetEnabled(false);
  ApplyRestPosture();
  SetLocalEuler(npc_child, glm::vec3(0.0f));
  transform().SetLocalEulerAngles(glm::vec3(0.0f));
  PlaceAtSpawn();
  ChooseEnemyType();
  ApplyHeading();
}

void NPC_AI_Levels::PlaceAtSpawn() {
  const eng::Entity* playerEntity = player.Get();
  if (!playerEntity) eng::Log::Diagnostic("NPC_AI_Levels: no player set; spawning relative to z = 0");
  const float playerZ = playerEntity ? playerEntity->transform().position().z : 0.0f;
  // Enemies that move toward the player ignore the record's position. They get a whole-number x of
  // -4..3 and a z 10..14 ahead of the player: with the player at z 20 and a draw of 12, the enemy
  // starts at z 32.
  if (movementType == 1) {
    const int across = Rng().Range(-4, 4);
    const int ahead = Rng().Range(10, 15);
    transform().SetPosition({static_cast<float>(across), 0.0f, playerZ + static_cast<float>(ahead)});
    return;
  }
  // The record's z is an offset from the player, not a place in the world: 15 in the table with
  // the player at 20 gives 35.
  transform().SetPosition(mInitialPosition + glm::vec3(0.0f, 0.0f, playerZ));
}

void NPC_AI_Levels::ApplyHeading() {
  if (movementType == 3) {
    transform().SetLocalEulerAngles({0.0f, diagonalAngle, 0.0f});
    // The child turns back by the path's angle, so the two yaws add up to -180 whatever the angle
    // is: 150 and -330, for instance.
    SetLocalEuler(npc_child, {0.0f, -180.0f - diagonalAngle, 0.0f});
  } else if (movementType == 2) {
    transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  } else {
    FaceTarget();
  }
}

void NPC_AI_Levels::ChooseEnemyType() {
  ShowKind();
  if (NPC_currentType == kHeaderRoundKind) {
    chooseHeaderType();
  } else if (NPC_currentType == kHeaderLayersKind) {
    ChooseHeaderSize();
  }
}

void NPC_AI_Levels::ChooseChainSize() { ShowChainSize(); }

// Hides all heads before showing the first headerObjsSize of them, so none stays visible from an
// earlier choice. With four heads, a size of 2 shows entries 0 and 1 and a size of 6 shows all
// four. A negative size is raised to 0 before the cast, which would otherwise wrap and show every
// head.
void NPC_AI_Levels::ChooseHeaderSize() {
  HideAll(allHeaderHeads);
  const std::size_t shown = static_cast<std::size_t>(std::max(headerObjsSize, 0));
  for (std::size_t i = 0; i < shown && i < allHeaderHeads.size(); ++i) Show(allHeaderHeads[i], true);
  SetLocalEuler(mPivot, glm::vec3(0.0f));
}

void NPC_AI_Levels::chooseHeaderType() {
  HideAll(Header_Types);
  // Variants count from 1 in the record, so variant 1 is entry 0.
  ShowEntry(Header_Types, headerball_type - 1, "Header_Types");
  SetLocalEuler(mPivot, glm::vec3(0.0f));
}

// Without a manager the game counts as running.
bool NPC_AI_Levels::IsGamePaused() const {
  const GamePlayManager_Levels* manager = GamePlayManager_Levels::_Instance.get();
  return manager && manager->isPaused;
}

void NPC_AI_Levels::OnDestroyMessage() {
  eng::Log::Line("NPC OnDestroy");
  if (NPC_currentType == kHeaderLayersKind) {
    Show(type_17_BreakObj, true);
    const std::size_t shown = static_cast<std::size_t>(std::max(headerObjsSize, 0));
    // Uses the same count as ChooseHeaderSize, so one inner piece appears for each head that was
    // shown, bounded by the pieces available.
    for (std::size_t i = 0; i < shown && i < type_17_InnerBreakObjs.size(); ++i) {
      Show(type_17_InnerBreakObjs[i], true);
    }
  } else if (NPC_currentType == kHeaderRoundKind) {
    ShowEntry(type_18_BreakObj, headerball_type - 1, "type_18_BreakObj");
  } else {
    ShowSharedBreakObject();
  }
}

eng::Weak<eng::Entity>* NPC_AI_Levels::SingleBreakSlot(int kind) {
  if (kind == 15) return &type_15_BreakObj;
  if (kind == 16) return &type_16_BreakObj;
  return EnemyFlail::SingleBreakSlot(kind);
}

// Takes over the handles to the weapon's parts, which the header choices and the break message
// then work on. Other kinds leave these fields untouched.
void NPC_AI_Levels::WearParts(const EnemyWeapon& weapon) {
  if (weapon.kind == kHeaderLayersKind) {
    allHeaderHeads = weapon.headerHeads;
    type_17_BreakObj = weapon.headerBaseBreakObj;
    type_17_InnerBreakObjs = weapon.headerHeadBreakObjs;
  } else if (weapon.kind == kHeaderRoundKind) {
    Header_Types = weapon.headerTypes;
    type_18_BreakObj = weapon.headerTypeBreakObjs;
  }
}

// Lets go of the handles only; the parts themselves are not changed. With the lists empty, a later
// header choice or break message cannot reach parts of a weapon this enemy no longer wears.
void NPC_AI_Levels::DropParts() {
  allHeaderHeads.clear();
  type_17_BreakObj.Reset();
  type_17_InnerBreakObjs.clear();
  Header_Types.clear();
  type_18_BreakObj.clear();
}

void NPC_AI_Levels::OnDisablessss() { SetLocalEuler(npc_child, glm::vec3(0.0f)); }

}  // namespace game
