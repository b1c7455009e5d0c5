/*
 * Replaces the global allocation operators of the program it is linked into, counting each request
 * and, when asked, printing call stacks. Every operator new ends in Allocate, which raises the
 * counter, offers the request to the tracer and then gets the memory; every operator delete ends
 * in free. The counter is a running total shared by all threads, so a caller measures a stretch of
 * code by subtracting two readings.
 */
#include "AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
std::atomic<uint64_t> g_allocations{0};

// Tracing: how many stacks are left to print, and a guard so that printing one never traces
// itself (backtrace() may allocate the first time it runs).
std::atomic<bool> g_tracing{false};
// Falls below zero once the stacks are used up, because each further traced allocation still
// subtracts one.
std::atomic<int> g_traces_left{0};
thread_local bool t_in_trace = false;

void TraceThisAllocation(std::size_t size) {
  if (!g_tracing.load(std::memory_order_relaxed) || t_in_trace) return;
  // fetch_sub returns the value before the subtraction: with 2 left, two allocations see 2 and 1
  // and print, and the third sees 0 and returns.
  if (g_traces_left.fetch_sub(1, std::memory_order_relaxed) <= 0) return;
  t_in_trace = true;
  void* frames[32];
  const int depth = backtrace(frames, 32);
  // The header needs at most 42 characters even for a 20-digit size, so length stays inside the
  // buffer. Stack buffers and direct writes to the descriptor keep the report itself off the heap.
  char header[64];
  const int length = std::snprintf(header, sizeof header, "allocation of %zu bytes:\n", size);
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, header, static_cast<std::size_t>(length));
  backtrace_symbols_fd(frames, depth, STDERR_FILENO);
  t_in_trace = false;
}
}  // namespace

namespace testing_support {
uint64_t AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }

// Without the environment variable, switching on does nothing, while switching off always takes
// effect. Text that is not a number counts as 0: no stacks print, but the frame markers still do.
void TraceAllocations(bool on) {
  const char* wanted = std::getenv("PLATFORMER_ALLOC_TRACE");
  if (on && !wanted) return;
  if (on) {
    void* warm[1];
    backtrace(warm, 1);  // loads the unwinder now, outside any traced allocation
    g_traces_left.store(std::atoi(wanted), std::memory_order_relaxed);
  }
  g_tracing.store(on, std::memory_order_relaxed);
}

void TraceFrameEnd(bool counted) {
  if (!g_tracing.load(std::memory_order_relaxed)) return;
  static constexpr char kCounted[] = "frame counted\n";
  static constexpr char kLeftOut[] = "frame not counted\n";
  [[maybe_unused]] const ssize_t written = counted ? write(STDERR_FILENO, kCounted, sizeof kCounted - 1)
                                                   : write(STDERR_FILENO, kLeftOut, sizeof kLeftOut - 1);
}
}  // namespace testing_support

// Every replaceable form of operator new and delete, so that no allocation escapes the count
// and every block is released by the allocator that made it (the library's temporary buffers
// come from the nothrow form, over-aligned types from the align_val_t forms).
namespace {

void* Allocate(std::size_t size, std::size_t alignment) {
  // Counted once per request, before the memory is obtained, so a failed request counts too and
  // retries in the loop below do not.
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  TraceThisAllocation(size);
  // malloc(0) may return null, which would look like a failure here, while operator new must
  // return a real pointer even for zero bytes.
  if (size == 0) size = 1;
  for (;;) {
    // aligned_alloc gets a size rounded up to a multiple of the alignment: 100 bytes aligned to 64
    // become 128.
    void* p = alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__
                  ? std::malloc(size)
                  : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    if (p) return p;
    // A new-handler may release memory, so the request is tried again after each call; the loop
    // ends when memory is found, no handler is installed, or the handler throws.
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

// free accepts blocks from both malloc and aligned_alloc, and ignores null, so the forms below can
// disregard their size and alignment arguments.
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
