#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/LifeToken.h"
#include "engine/physics/BoxCollider.h"

namespace game {

// Keeps nine ground tiles in a 3 x 3 block around the player: when its volume enters the boundary of a tile
// ("path1_boundary" ... "path9_boundary"), that tile becomes the centre and the other eight are laid around it in
// number order. A re-centring is followed by a short wait in which further boundaries are ignored.
class PathGenerator : public eng::Component {
 public:
  static constexpr int kTileCount = 9;
  static constexpr float kTileSpacing = 30.0f;
  static constexpr float kWaitDelay = 0.5f;

  // pathGroup1 ... pathGroup9.
  std::array<eng::Weak<eng::Entity>, kTileCount> pathGroups;
  int currentPath = 1;
  eng::Weak<eng::BoxCollider> mCollider;

  void NoMoreWait();

  bool waiting() const { return waitForNextSwitch; }
  const eng::ClassInfo& GetClassInfo() const override;

  // The tile number of a boundary tag, or 0 when the tag is no tile's boundary.
  static int TileOfBoundaryTag(const std::string& tag);

 protected:
  void Awake() override;
  void OnTriggerEnter(eng::Collider& other) override;

 private:
  void CentreOn(int tile);

  bool waitForNextSwitch = false;
};

}  // namespace game
