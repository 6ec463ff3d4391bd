#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"

namespace eng {
class Entity;
}  // namespace eng

namespace game {

// Deactivates every variant and activates the one of 1-based `number`. A number
// the list does not hold shows nothing and writes a diagnostic naming `owner`
// and `listName`. True when a variant is shown.
bool ShowOnlyVariant(const std::vector<eng::Weak<eng::Entity>>& variants, int number, std::string_view owner,
                     std::string_view listName);

// The look of a pickup row (power booster, wave booster, bomb): one of several
// types, each in one of several widths. The pickup entity holds every variant
// as a child; the look shows exactly one type and, inside it, one width.
class TypeAndWidthLook : public eng::Component {
 public:
  // One variant per type; type t is element t − 1.
  std::vector<eng::Weak<eng::Entity>> allTypes;
  // The scene's allSizesT_1 … allSizesT_N: element t − 1 is allSizesT_t, the
  // width variants of type t, width w at element w − 1.
  std::vector<std::vector<eng::Weak<eng::Entity>>> allSizes;

  // Shows type `curType` (or a random one) in width `curWidth`.
  void SelectTypeAndWidth(int curType, bool haveRandomType, int curWidth);

  // Shows width `currentSize` of type k.
  void SetWidthForType_1(int currentSize) { SetWidthForType(1, currentSize); }  // NOLINT(readability-identifier-naming)
  void SetWidthForType_2(int currentSize) { SetWidthForType(2, currentSize); }  // NOLINT(readability-identifier-naming)
  void SetWidthForType_3(int currentSize) { SetWidthForType(3, currentSize); }  // NOLINT(readability-identifier-naming)
  void SetWidthForType_4(int currentSize) { SetWidthForType(4, currentSize); }  // NOLINT(readability-identifier-naming)
  void SetWidthForType_5(int currentSize) { SetWidthForType(5, currentSize); }  // NOLINT(readability-identifier-naming)

  int typeCount() const { return typeCount_; }
  int highestRandomType() const { return highestRandomType_; }

  // The base of the looks' class tables: SetWidthForType_1 … SetWidthForType_5.
  static const eng::ClassInfo& LookClassInfo();

 protected:
  // A random type is drawn from 1..highestRandomType; types above 1 up to
  // typeCount have their own width operation, every other value uses type 1's.
  TypeAndWidthLook(int typeCount, int highestRandomType);

  void SetWidthForType(int type, int currentSize);

 private:
  int WidthOperationFor(int type) const;

  int typeCount_;
  int highestRandomType_;
};

}  // namespace game
