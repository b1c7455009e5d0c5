#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/ObjectBlocks.h"

// Counts the heap allocations of the whole program (every form of global operator new is
// replaced in AllocationCounter.cpp), so that tests and benchmarks can show that a frame in
// steady state allocates nothing. Every test program and benchmark links it.
namespace testing_support {
uint64_t AllocationCount();

// True under AddressSanitizer, where the engine's object blocks come from the heap and go back
// to it (so that a use after destroy is caught): what play takes from them is counted there, so
// a check that a first spawn or activation asks the heap for nothing holds only without it.
inline bool ObjectBlocksFromHeap() { return !engine::ObjectBlocks::KeepsBlocks(); }

// Finding where a steady frame allocates: with PLATFORMER_ALLOC_TRACE=N in the environment, the
// first N allocations made while tracing is on print their call stack to stderr (module and
// offset per line; scripts/alloc-sites resolves them to functions and lines). A benchmark turns
// tracing on once its warm-up is over.
void TraceAllocations(bool on);

// Ends a traced frame: a frame the count leaves out (one that loads a scene, say) is marked so
// that scripts/alloc-sites drops the stacks it printed.
void TraceFrameEnd(bool counted);
}  // namespace testing_support
