/*
 * Shifts a fixed set of ground tiles so that the one just entered lies in the middle.
 * OnTriggerEnter reads the tile number from the boundary's tag, closes the trigger for a while and
 * calls CentreOn; NoMoreWait opens it again. Nothing is laid out until the first boundary is
 * entered.
 */
#include "game/crusher/PathGenerator.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace game {
namespace {

// The block around the centre tile, in the order the other tiles fill it: the row ahead (+z), left and right, the
// row behind.
constexpr std::array<glm::vec3, PathGenerator::kTileCount - 1> kSlots = {{
    {-1, 0, 1},
    {0, 0, 1},
    {1, 0, 1},
    {-1, 0, 0},
    {1, 0, 0},
    {-1, 0, -1},
    {0, 0, -1},
    {1, 0, -1},
}};

}  // namespace

const eng::ClassInfo& PathGenerator::GetClassInfo() const {
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<PathGenerator>("PathGenerator", {{"NoMoreWait", &PathGenerator::NoMoreWait}});
  return info;
}

int PathGenerator::TileOfBoundaryTag(const std::string& tag) {
  static const std::string prefix = "path";
  static const std::string suffix = "_boundary";
  // The fixed length allows one digit only: "path5_boundary" has 14 characters and gives 5, while
  // "path12_boundary" has 15 and gives 0.
  if (tag.size() != prefix.size() + 1 + suffix.size()) return 0;
  if (tag.compare(0, prefix.size(), prefix) != 0 || tag.compare(prefix.size() + 1, suffix.size(), suffix) != 0) {
    return 0;
  }
  const char digit = tag[prefix.size()];
  return digit >= '1' && digit <= '9' ? digit - '0' : 0;
}

void PathGenerator::Awake() { currentPath = 1; }

void PathGenerator::OnTriggerEnter(eng::Collider& other) {
  if (waitForNextSwitch) return;
  const std::string& tag = other.entity().tag();
  eng::Log::Line(tag);
  const int tile = TileOfBoundaryTag(tag);
  if (tile == 0) return;
  // Switched off before the tiles move, since the move carries their boundaries along.
  if (eng::BoxCollider* own = mCollider.Get()) own->SetEnabled(false);
  waitForNextSwitch = true;
  Invoke("NoMoreWait", kWaitDelay);
  currentPath = tile;
  CentreOn(tile);
}

void PathGenerator::CentreOn(int tile) {
  const eng::Entity* centre = pathGroups[static_cast<std::size_t>(tile - 1)].Get();
  if (!centre) return;
  const glm::vec3 at = centre->transform().position();
  std::size_t slot = 0;
  // With tile 3 centred at (30, 0, 30), tile 1 takes the first slot and goes to (0, 0, 60), and
  // tile 4 takes the third and goes to (60, 0, 60).
  for (int n = 1; n <= kTileCount; ++n) {
    if (n == tile) continue;
    if (eng::Entity* other = pathGroups[static_cast<std::size_t>(n - 1)].Get()) {
      other->transform().SetPosition(at + kSlots[slot] * kTileSpacing);
    }
    // Advances for an empty tile as well, leaving a gap instead of shifting the later tiles.
    ++slot;
  }
}

void PathGenerator::NoMoreWait() {
  waitForNextSwitch = false;
  if (eng::BoxCollider* own = mCollider.Get()) own->SetEnabled(true);
}

}  // namespace game
