#include <gtest/gtest.h>

#include <atomic>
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

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

uint64_t AllocationsOver(testing_support::TestWorld& world, int frames) {
  world.Run(240);  // pools and lists reach their size
  uint64_t before = allocations.load();
  world.Run(frames);
  return allocations.load() - before;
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
