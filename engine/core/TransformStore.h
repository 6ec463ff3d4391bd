#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

// The poses of every transform side by side, one slot each, with the links of the tree they form and the
// world data derived from them. A frame walks many transforms (a move drops what is kept down its subtree,
// the physics world reads every volume's pose through its parents); kept here, a subtree built at once
// sits in neighbouring slots and a walk reads a cache line a node instead of chasing entity objects.
class TransformStore {
 public:
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

  // What a write and a walk of the tree read.
  struct alignas(64) Node {
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
    std::uint32_t parent = kNone;
    std::uint32_t firstChild = kNone;
    std::uint32_t nextSibling = kNone;
    std::uint32_t previousSibling = kNone;
    // Advances each time what is kept is dropped, so a reader can tell the world pose is unchanged.
    std::uint32_t generation = 0;
    // Which of the world data below are kept (Transform's bits).
    std::uint8_t kept = 0;
  };
  struct World {
    glm::mat4 matrix{1.0f};
  };
  struct alignas(32) Derived {
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
  };

  static TransformStore& Shared() {
    // Never destroyed: a transform held by a static that goes after this one still gives its slot back.
    static TransformStore* const store = new TransformStore;
    return *store;
  }

  std::uint32_t Allocate();
  void Release(std::uint32_t slot);
  void Link(std::uint32_t child, std::uint32_t parent);
  void Unlink(std::uint32_t child);

  Node& node(std::uint32_t slot) { return nodes_[slot]; }
  World& world(std::uint32_t slot) { return worlds_[slot]; }
  Derived& derived(std::uint32_t slot) { return derived_[slot]; }
  glm::mat4& inverse(std::uint32_t slot) { return inverses_[slot]; }

 private:
  std::vector<Node> nodes_;
  std::vector<World> worlds_;
  std::vector<Derived> derived_;
  std::vector<glm::mat4> inverses_;
  std::vector<std::uint32_t> free_;
};

}  // namespace eng
