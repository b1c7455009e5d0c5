#include "engine/core/Object.h"

namespace engine {

// Both tables live until the process ends and are never destroyed: objects held by other
// process-wide tables (the asset cache) are destroyed at exit and still release their slots.
std::vector<HandleTable::Slot>& HandleTable::Slots() {
  static auto* slots = new std::vector<Slot>(1);  // slot 0 is never used: an unset handle
  return *slots;
}

std::vector<uint32_t>& HandleTable::FreeList() {
  static auto* free = new std::vector<uint32_t>();
  return *free;
}

size_t HandleTable::LiveCount() { return Slots().size() - 1 - FreeList().size(); }

Object::Object() {
  auto& slots = HandleTable::Slots();
  auto& free = HandleTable::FreeList();
  if (free.empty()) {
    handleIndex_ = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  } else {
    handleIndex_ = free.back();
    free.pop_back();
  }
  HandleTable::Slot& slot = slots[handleIndex_];
  slot.object = this;
  handleGeneration_ = slot.generation;
}

Object::~Object() {
  HandleTable::Slot& slot = HandleTable::Slots()[handleIndex_];
  slot.object = nullptr;
  if (++slot.generation == 0) slot.generation = 1;  // generation 0 is reserved for unset handles
  HandleTable::FreeList().push_back(handleIndex_);
}

}  // namespace engine
