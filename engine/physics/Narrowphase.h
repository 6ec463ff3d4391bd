#pragma once

#include "engine/physics/WorldShape.h"

namespace eng {

// Exact overlap tests between world shapes. Touching shapes overlap.
bool SpheresOverlap(const WorldShape& a, const WorldShape& b);
bool SphereBoxOverlap(const WorldShape& sphere, const WorldShape& box);
// Separating axis test over the 3 + 3 face axes and the 9 edge-pair axes.
bool BoxesOverlap(const WorldShape& a, const WorldShape& b);
// Picks the test for the two kinds.
bool ShapesOverlap(const WorldShape& a, const WorldShape& b);

}  // namespace eng
