#pragma once

#include <cstddef>
#include <cstdint>

// Counts the heap allocations of the whole program (every form of global operator new is
// replaced in AllocationCounter.cpp), so that tests and benchmarks can show that a frame in
// steady state allocates nothing. Every test program and benchmark links it.
namespace testing_support {
uint64_t AllocationCount();
}
