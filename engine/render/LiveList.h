#pragma once

#include <cassert>
#include <vector>

namespace engine {

// The live members of one kind, for the systems that visit them every frame. Each member keeps
// its own slot, so adding and removing are O(1) and nothing is searched.
template <class T>
class LiveList {
 public:
  void Add(T* item, int& slot) {
    if (slot >= 0) return;
    slot = static_cast<int>(items_.size());
    items_.push_back(item);
    slots_.push_back(&slot);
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
    slot = -1;
  }
  const std::vector<T*>& Items() const { return items_; }
  bool Empty() const { return items_.empty(); }

 private:
  std::vector<T*> items_;
  std::vector<int*> slots_;
};

}  // namespace engine
