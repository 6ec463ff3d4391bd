#pragma once

#include "engine/core/LifeToken.h"
#include "game/pickups/TimeBomb.h"

namespace eng {
class Entity;
}

namespace game {

// The time bomb that shows its count with a clock needle.
class TimeBomb2Manager : public TimeBomb {
 public:
  // Where the needle stands before the first step.
  static constexpr int kPlacedNeedleAngle = -60;

  // Its local z rotation shows the count.
  eng::Weak<eng::Entity> clockNeedle;

  const eng::ClassInfo& GetClassInfo() const override;

  // The needle angle for a count of 0..10: 10 → −60, 9 → −90 … 0 → −360.
  static int NeedleAngleFor(int count) { return 30 * count - 360; }
  int NeedleAngle() const { return needleAngle; }

 protected:
  void ShowCount() override;
  void OnPlaced() override;

 private:
  static constexpr int kDialCounts = 10;

  void SetNeedle(int degrees);

  int needleAngle = -90;  // NOLINT(readability-identifier-naming): the game's name
};

}  // namespace game
