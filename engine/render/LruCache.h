#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace eng {

// Values by string key, the least recently used dropped first once more than
// `capacity` are held. `release` frees a value as it leaves.
template <class Value>
class LruCache {
 public:
  using Release = std::function<void(Value&)>;

  LruCache(std::size_t capacity, Release release)
      : capacity_(capacity < 1 ? 1 : capacity), release_(std::move(release)) {}
  LruCache(const LruCache&) = delete;
  LruCache& operator=(const LruCache&) = delete;
  ~LruCache() { Clear(); }

  // The value under `key`, now the most recently used; nullptr when absent.
  Value* Find(const std::string& key) {
    auto found = byKey_.find(key);
    if (found == byKey_.end()) return nullptr;
    entries_.splice(entries_.begin(), entries_, found->second);
    return &found->second->second;
  }
  // Stores a value; nothing is dropped until Trim(), so pointers handed out stay good until then.
  Value& Insert(const std::string& key, Value value) {
    entries_.emplace_front(key, std::move(value));
    byKey_[key] = entries_.begin();
    return entries_.front().second;
  }
  void Trim() {
    while (entries_.size() > capacity_) {
      byKey_.erase(entries_.back().first);
      release_(entries_.back().second);
      entries_.pop_back();
    }
  }
  void Clear() {
    for (auto& entry : entries_) release_(entry.second);
    entries_.clear();
    byKey_.clear();
  }
  std::size_t size() const { return entries_.size(); }
  std::size_t capacity() const { return capacity_; }

 private:
  std::size_t capacity_;
  Release release_;
  std::list<std::pair<std::string, Value>> entries_;  // most recently used first
  std::unordered_map<std::string, typename std::list<std::pair<std::string, Value>>::iterator> byKey_;
};

}  // namespace eng
