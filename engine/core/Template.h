#pragma once

#include <functional>
#include <string>

namespace eng {

class Entity;

// A stored entity recipe, instantiated at run time at a position and rotation.
// The builder fills the root (components, children); everything is awakened together
// once it is complete.
struct Template {
  std::string name;
  std::function<void(Entity& root)> build;

  explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace eng
