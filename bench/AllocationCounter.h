#pragma once

#include <cstddef>
#include <cstdint>

// Counts heap allocations of the whole benchmark binary (global operator new is replaced in
// AllocationCounter.cpp), so that a benchmark can report allocations per frame.
namespace bench {
uint64_t AllocationCount();
}
