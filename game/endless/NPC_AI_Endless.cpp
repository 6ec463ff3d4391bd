/*
 * Rolls a new enemy each time its entity is enabled and stages its break effect when it is cut
 * down. OnEnable runs SetValues and then ResetNPC, and that order matters: the first only writes
 * the draw into fields, the second reads them to place and dress the enemy. Upper limits come from
 * GamePlayManager; without one the draw falls back to kind 1, rotation type 1 and a fixed top
 * speed.
 */
#include "game/endless/NPC_AI_Endless.h"

#include <array>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/endless/GamePlayManager.h"

namespace game {
namespace {

constexpr std::array<float, 8> kSpinSpeeds = {-15.0f, -12.0f, -10.0f, -6.0f, 6.0f, 10.0f, 12.0f, 15.0f};
constexpr int kChainSizeCount = 4;

eng::Random& Rng() { return eng::Engine::Current().random(); }

// An integer from 1 to `highest`, or exactly `highest` when the draw is not random.
int KindUpTo(int highest, bool random) { return random ? Rng().Range(1, highest + 1) : highest; }

}  // namespace

const eng::ClassInfo& NPC_AI_Endless::GetClassInfo() const {
  using A = NPC_AI_Endless;
  static const eng::ClassInfo info = eng::ClassInfo::Make<A>(
      "NPC_AI_Endless",
      {{"SetValues", &A::SetValues}, {"ResetNPC", &A::ResetNPC}, {"OnDestroy", &A::OnDestroyMessage}});
  return info;
}

void NPC_AI_Endless::OnEnable() {
  SetValues();
  ResetNPC();
}

void NPC_AI_Endless::SetValues() {
  ResetOrientations();
  const GamePlayManager* manager = GamePlayManager::_Instance.get();
  const eng::Entity* playerEntity = player.Get();
  const float playerZ = playerEntity ? playerEntity->transform().position().z : 0.0f;
  const float across = Rng().Range(-3.0f, 3.0f);
  // The start lies 10 to 19 whole units ahead of the player, since the integer range leaves out
  // its upper end: a player at z 50 gets enemies at 60 to 69.
  mInitialPosition = {across, 0.0f, playerZ + static_cast<float>(Rng().Range(10, 20))};
  movementType = 1;
  const float fastest = manager ? manager->npcMaxSpeed : 1.0f;
  movementSpeed = Rng().Range(0.5f, fastest);
  restRot = Rng().Range(0, 2) == 0 ? 2 : 4;

  const int rotationKind = manager ? KindUpTo(manager->npcRotationType, manager->haveRandomRotationType) : 1;
  rotType = 1;
  if (rotationKind == 3) rotType = 3;
  if (rotationKind == 2) {
    rotType = 2;
    semiSwingType = Rng().Range(1, kSwingClipCount + 1);
  }
  // The draw of 1 to 8 is shifted to index 0 to 7, so a 4 picks -6. The table has no slow entries:
  // every spin is at least 6 in one direction or the other.
  flailRotationSpeed = kSpinSpeeds[static_cast<std::size_t>(Rng().Range(1, 9) - 1)];
  rotDirection = Rng().Range(0, 2) == 0 ? 1 : -1;
  haveRandomRotationDirection = true;
  NPC_currentType = manager ? KindUpTo(manager->availableEnemy, manager->includeAllPreviousEnemies) : 1;
  curChainSize = Rng().Range(1, kChainSizeCount + 1);
}

// Sent by itself, this puts the enemy back at the start of its last draw instead of drawing again.
// FaceTarget comes last because zeroing the rotation after it would wipe the facing.
void NPC_AI_Endless::ResetNPC() {
  if (eng::Animator* animator = mAnimator.Get()) animator->SetEnabled(false);
  ApplyRestPosture();
  if (eng::Entity* child = npc_child.Get()) child->transform().SetLocalEulerAngles(glm::vec3(0.0f));
  transform().SetLocalEulerAngles(glm::vec3(0.0f));
  transform().SetPosition(mInitialPosition);
  ShowKind();
  FaceTarget();
}

void NPC_AI_Endless::OnDestroyMessage() {
  eng::Log::Line("NPC OnDestroy");
  eng::Weak<eng::Entity>* slot = NPC_currentType == 1 ? nullptr : SingleBreakSlot(NPC_currentType);
  eng::Entity* effect = nullptr;
  if (NPC_currentType == 1) {
    const int index = curChainSize - 1;
    // A chain size of 3 uses entry 2. The lower bound is tested before the cast, where -1 would
    // turn into a huge index.
    if (index >= 0 && index < static_cast<int>(type_1_BreakObjs.size())) {
      effect = type_1_BreakObjs[static_cast<std::size_t>(index)].Get();
    }
  } else if (slot) {
    effect = slot->Get();
  }
  if (!effect) return;
  // The pieces of an earlier break are put back before they fly again.
  if (eng::Component* pieces = effect->FindComponentByClass("ChainBreakManager")) pieces->CallMethod("ResetRootObj");
  effect->SetActive(true);
}

bool NPC_AI_Endless::IsGamePaused() const {
  const GamePlayManager* manager = GamePlayManager::_Instance.get();
  return manager && manager->isPaused;
}

}  // namespace game
