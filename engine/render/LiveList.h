#pragma once

#include <cassert>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace engine {

struct NoExtra {};

// The live members of one kind, for the systems that visit them every frame. Each member keeps
// its own slot, so adding and removing are O(1) and nothing is searched. A system may keep an
// Extra per member beside it (what it needs of each member every frame, packed together).
template <class T, class Extra = NoExtra>
class LiveList {
 public:
  void Add(T* item, int& slot, Extra extra = {}) {
    if (slot >= 0) return;
    slot = static_cast<int>(items_.size());
    items_.push_back(item);
    slots_.push_back(&slot);
    if constexpr (kHasExtra) extras_.push_back(extra);
  }
  void Remove(int& slot) {
    if (slot < 0) return;
    assert(slot < static_cast<int>(items_.size()));
    int last = static_cast<int>(items_.size()) - 1;
    items_[slot] = items_[last];
    slots_[slot] = slots_[last];
    *slots_[slot] = slot;
    items_.pop_back();
    slots_.pop_back();
    if constexpr (kHasExtra) {
      extras_[slot] = extras_[last];
      extras_.pop_back();
    }
    slot = -1;
  }
  // Room for `count` members, so that adding that many later takes no heap memory.
  void Reserve(size_t count) {
    items_.reserve(count);
    slots_.reserve(count);
    if constexpr (kHasExtra) extras_.reserve(count);
  }
  const std::vector<T*>& Items() const { return items_; }
  bool Empty() const { return items_.empty(); }
  Extra& ExtraAt(int slot) { return extras_[slot]; }
  const std::vector<Extra>& Extras() const { return extras_; }

 private:
  static constexpr bool kHasExtra = !std::is_same_v<Extra, NoExtra>;
  std::vector<T*> items_;
  std::vector<int*> slots_;
  std::vector<Extra> extras_;
};

}  // namespace engine
