/*
 * Picks a pickup's look in two stages: SelectTypeAndWidth shows one type variant, then
 * SetWidthForType shows one entry of the width list that belongs to that type. Both stages go
 * through ShowOnlyVariant, which takes numbers counted from 1 and logs a number its list does not
 * hold. A failed type pick ends the selection before any width is touched.
 */
#include "game/pickups/TypeAndWidthLook.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"

namespace game {

bool ShowOnlyVariant(const std::vector<eng::Weak<eng::Entity>>& variants, int number, std::string_view owner,
                     std::string_view listName) {
  // Hiding comes before the range check, so a number out of range leaves nothing shown instead of
  // the previous variant.
  for (const eng::Weak<eng::Entity>& variant : variants) {
    if (eng::Entity* e = variant.Get()) e->SetActive(false);
  }
  const bool held = number >= 1 && number <= static_cast<int>(variants.size());
  if (!held) {
    eng::Log::Diagnostic(std::string(owner) + ": " + std::string(listName) + " has no variant " +
                         std::to_string(number) + " (it holds " + std::to_string(variants.size()) + ")");
    return false;
  }
  // A number in range whose entity is gone shows nothing but still returns true, so the caller
  // goes on to the width.
  if (eng::Entity* e = variants[static_cast<std::size_t>(number - 1)].Get()) e->SetActive(true);
  return true;
}

const eng::ClassInfo& TypeAndWidthLook::LookClassInfo() {
  using L = TypeAndWidthLook;
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<L>("TypeAndWidthLook", {{"SetWidthForType_1", &L::SetWidthForType_1},
                                                   {"SetWidthForType_2", &L::SetWidthForType_2},
                                                   {"SetWidthForType_3", &L::SetWidthForType_3},
                                                   {"SetWidthForType_4", &L::SetWidthForType_4},
                                                   {"SetWidthForType_5", &L::SetWidthForType_5}});
  return info;
}

// One width list per type is created here, empty until filled; the random limit is separate, so
// random picks can be kept to fewer types.
TypeAndWidthLook::TypeAndWidthLook(int typeCount, int highestRandomType)
    : allSizes(static_cast<std::size_t>(typeCount)), typeCount_(typeCount), highestRandomType_(highestRandomType) {}

void TypeAndWidthLook::SelectTypeAndWidth(int curType, bool haveRandomType, int curWidth) {
  // The pick is only a look, so the draw leaves the game's stream alone.
  if (haveRandomType) curType = eng::Engine::Current().effectsRandom().Range(1, highestRandomType_ + 1);
  if (!ShowOnlyVariant(allTypes, curType, ClassName(), "allTypes")) return;
  SetWidthForType(WidthOperationFor(curType), curWidth);
}

// With three types, 2 and 3 map to themselves, while 1, 0 or 4 all map to 1.
int TypeAndWidthLook::WidthOperationFor(int type) const { return type >= 2 && type <= typeCount_ ? type : 1; }

void TypeAndWidthLook::SetWidthForType(int type, int currentSize) {
  const std::string listName = "allSizesT_" + std::to_string(type);
  if (type < 1 || type > static_cast<int>(allSizes.size())) {
    eng::Log::Diagnostic(ClassName() + ": " + listName + " does not exist");
    return;
  }
  ShowOnlyVariant(allSizes[static_cast<std::size_t>(type - 1)], currentSize, ClassName(), listName);
}

}  // namespace game
