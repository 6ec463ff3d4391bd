#pragma once

#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"

namespace eng {
class Image;
}

namespace game {

// The player's health bar: the main fill eases toward the points shown, and a red
// fill follows it half a second after each change, so a loss shows for a moment.
// The boss levels' bars are this bar with another full mark and wait.
class HealthBarManager : public eng::Component {
 public:
  static constexpr int kFullPoints = 4;
  static constexpr float kRedDelay = 0.5f;

  eng::Weak<eng::Image> healthBar;
  eng::Weak<eng::Image> redHB;
  float fillSpeed = 1.0f;
  int mHealthPoints = 0;

  const eng::ClassInfo& GetClassInfo() const override;

  void SetHealthBarPointsTo(int points);
  // Delayed call: the red fill starts following.
  void Urhb();

  bool IsRedBarFollowing() const { return updateRedHb; }
  float TargetFill() const;

 protected:
  void Update() override;
  // The points of a full bar and the red fill's wait.
  virtual int FullPoints() const { return kFullPoints; }
  virtual float RedDelay() const { return kRedDelay; }

 private:
  bool updateRedHb = false;  // NOLINT(readability-identifier-naming): the game's name
};

}  // namespace game
