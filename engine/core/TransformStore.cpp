/*
 * Keeps the transform tree as slot numbers in parallel vectors, with freed slots reused before the
 * vectors grow. Children form a doubly linked list headed by the parent's firstChild, so linking
 * and unlinking take constant time. These methods edit links only: apart from Release, none
 * touches kept or generation.
 */
#include "engine/core/TransformStore.h"

namespace eng {

std::uint32_t TransformStore::Allocate() {
  if (!free_.empty()) {
    const std::uint32_t slot = free_.back();
    free_.pop_back();
    return slot;
  }
  // Growth may move the vectors, so a reference from node() or world() must not be held across
  // this call.
  nodes_.emplace_back();
  worlds_.emplace_back();
  derived_.emplace_back();
  inverses_.emplace_back(1.0f);
  return static_cast<std::uint32_t>(nodes_.size() - 1);
}

void TransformStore::Release(std::uint32_t slot) {
  Unlink(slot);
  // The next sibling is read before the links are cleared; the children become roots.
  for (std::uint32_t child = nodes_[slot].firstChild; child != kNone;) {
    const std::uint32_t next = nodes_[child].nextSibling;
    nodes_[child].parent = kNone;
    nodes_[child].nextSibling = kNone;
    nodes_[child].previousSibling = kNone;
    child = next;
  }
  // The generation goes on, so a reader that kept the old one never mistakes the next owner's pose for it.
  const std::uint32_t generation = nodes_[slot].generation + 1;
  nodes_[slot] = Node{};
  nodes_[slot].generation = generation;
  free_.push_back(slot);
}

void TransformStore::Link(std::uint32_t child, std::uint32_t parent) {
  Unlink(child);
  Node& c = nodes_[child];
  Node& p = nodes_[parent];
  c.parent = parent;
  c.nextSibling = p.firstChild;
  if (p.firstChild != kNone) nodes_[p.firstChild].previousSibling = child;
  p.firstChild = child;
}

void TransformStore::Unlink(std::uint32_t child) {
  Node& c = nodes_[child];
  if (c.parent == kNone) return;
  if (c.previousSibling != kNone) {
    nodes_[c.previousSibling].nextSibling = c.nextSibling;
  } else {
    nodes_[c.parent].firstChild = c.nextSibling;
  }
  if (c.nextSibling != kNone) nodes_[c.nextSibling].previousSibling = c.previousSibling;
  c.parent = kNone;
  c.nextSibling = kNone;
  c.previousSibling = kNone;
}

}  // namespace eng
