#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "engine/core/ObjectBlocks.h"

namespace engine {

struct ClassInfo;

// Base of everything a weak handle can point at: scene objects, components, data assets.
// Each live Object owns one slot of the process-wide handle table; destroying the Object
// bumps the slot's generation, so every handle to it reads as empty from then on.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Objects and components take their memory from ObjectBlocks, so that spawning in play
  // reuses the blocks of destroyed ones; over-aligned types go to the heap as usual.
  static void* operator new(std::size_t bytes) { return ObjectBlocks::Take(bytes); }
  static void operator delete(void* block, std::size_t bytes) noexcept { ObjectBlocks::Give(block, bytes); }
  static void* operator new(std::size_t bytes, std::align_val_t alignment) { return ::operator new(bytes, alignment); }
  static void operator delete(void* block, std::size_t, std::align_val_t alignment) noexcept {
    ::operator delete(block, alignment);  // unsized: clang leaves sized deallocation off by default
  }

  // The registered class, or nullptr for types outside the registry (scene objects).
  virtual const ClassInfo* Class() const { return nullptr; }

  uint32_t HandleIndex() const { return handleIndex_; }
  uint32_t HandleGeneration() const { return handleGeneration_; }

  // Class() as recorded once the object is complete (a component joining its object), so that
  // type tests need no virtual call; nullptr before.
  const ClassInfo* KnownClass() const { return knownClass_; }

 private:
  friend class GameObject;
  const ClassInfo* knownClass_ = nullptr;
  uint32_t handleIndex_;
  uint32_t handleGeneration_;
};

class HandleTable {
 public:
  static Object* Resolve(uint32_t index, uint32_t generation) {
    const auto& slots = Slots();
    if (index >= slots.size()) return nullptr;
    const Slot& s = slots[index];
    return s.generation == generation ? s.object : nullptr;
  }
  static size_t LiveCount();

 private:
  friend class Object;
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  static std::vector<Slot>& Slots();
  static std::vector<uint32_t>& FreeList();
};

// A weak reference: reads as empty once its target is destroyed. Never dangles.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target) {
      index_ = target->HandleIndex();
      generation_ = target->HandleGeneration();
    }
  }

  T* Get() const { return static_cast<T*>(HandleTable::Resolve(index_, generation_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return index_ == o.index_ && generation_ == o.generation_; }
  bool operator==(const T* p) const { return Get() == p; }
  // True when the handle was never set (as opposed to set and then destroyed).
  bool IsUnset() const { return index_ == 0; }
  void Reset() { index_ = generation_ = 0; }

 private:
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine
