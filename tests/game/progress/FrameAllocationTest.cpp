#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

#include "tests/game/progress/StoreSandbox.h"
#include "tests/support/TestWorld.h"

// Counts every heap allocation of this test program, so that a test can check that frames in
// steady state make none.
namespace {
std::atomic<uint64_t> allocations{0};
}

// Every replaceable form of operator new and delete, so that no allocation escapes the count
// and every block is released by the allocator that made it (the library's temporary buffers
// come from the nothrow form, over-aligned types from the align_val_t forms).
namespace {

void* Allocate(std::size_t size, std::size_t alignment) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (size == 0) size = 1;
  for (;;) {
    void* p = alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__
                  ? std::malloc(size)
                  : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    if (p) return p;
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

void* AllocateOrNull(std::size_t size, std::size_t alignment) noexcept {
  try {
    return Allocate(size, alignment);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

constexpr std::size_t kDefault = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
std::size_t Bytes(std::align_val_t alignment) { return static_cast<std::size_t>(alignment); }

}  // namespace

void* operator new(std::size_t size) { return Allocate(size, kDefault); }
void* operator new[](std::size_t size) { return Allocate(size, kDefault); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size, kDefault); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size, kDefault); }
void* operator new(std::size_t size, std::align_val_t a) { return Allocate(size, Bytes(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return Allocate(size, Bytes(a)); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return AllocateOrNull(size, Bytes(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return AllocateOrNull(size, Bytes(a));
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

uint64_t AllocationsOver(testing_support::TestWorld& world, int frames) {
  world.Run(240);  // pools and lists reach their size
  uint64_t before = allocations.load();
  world.Run(frames);
  return allocations.load() - before;
}

// A frame that sorts through the library's temporary buffer (the nothrow form) or makes an
// over-aligned object must show up in the count as much as a plain new.
TEST(FrameAllocations, TheCounterSeesTheNothrowAndAlignedForms) {
  uint64_t before = allocations.load();
  void* buffer = ::operator new(64, std::nothrow);
  void* wide = ::operator new(64, std::align_val_t{64});
  EXPECT_EQ(allocations.load() - before, 2u);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide) % 64, 0u);
  ::operator delete(wide, std::align_val_t{64});
  ::operator delete(buffer, std::nothrow);
}

// The lives timer counts down every frame: its labels, the slider and the reward button's ad.
TEST(FrameAllocations, TheMenuCountingDownAllocatesNothing) {
  testing_support::TestWorld world(std::string(PLATFORMER_FIXTURES_DIR) + "/progress_build");
  game_tests::StoreSandbox sandbox;
  sandbox.Store().SetInt("Vidas", 1);
  ASSERT_TRUE(world.runtime.LoadBuildList());
  uint64_t beforeLoad = allocations.load();
  ASSERT_TRUE(world.runtime.LoadNow(0));
  ASSERT_GT(allocations.load(), beforeLoad);  // the counter sees this program's allocations
  EXPECT_EQ(AllocationsOver(world, 600), 0u);
}

// The level's counters, consumable buttons and life labels refresh every frame.
TEST(FrameAllocations, TheLevelsCountersAllocateNothing) {
  testing_support::TestWorld world(std::string(PLATFORMER_FIXTURES_DIR) + "/progress_build");
  game_tests::StoreSandbox sandbox;
  sandbox.Store().SetInt("Consumible1Save", 2);
  ASSERT_TRUE(world.runtime.LoadBuildList());
  ASSERT_TRUE(world.runtime.LoadNow(1));
  EXPECT_EQ(AllocationsOver(world, 600), 0u);
}

}  // namespace
