#pragma once

#include <cassert>
#include <cstddef>
#include <span>
#include <type_traits>
#include <vector>

#include "engine/core/ObjectBlocks.h"

namespace engine {

struct NoExtra {};

// The live members of one kind, for the systems that visit them every frame. Each member keeps
// its own slot, so adding and removing are O(1) and nothing is searched. A system may keep an
// Extra per member beside it (what it needs of each member every frame, packed together).
// Members join as they are enabled, many of them first in play (a spawn, an effect's first
// play): the lists grow into the object blocks a scene reserves while it loads, not the heap.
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
  std::span<T* const> Items() const { return items_; }
  bool Empty() const { return items_.empty(); }
  Extra& ExtraAt(int slot) { return extras_[slot]; }
  std::span<const Extra> Extras() const { return extras_; }

 private:
  template <class U>
  using List = std::vector<U, ObjectBlockAllocator<U>>;
  static constexpr bool kHasExtra = !std::is_same_v<Extra, NoExtra>;
  List<T*> items_;
  List<int*> slots_;
  List<Extra> extras_;
};

}  // namespace engine
