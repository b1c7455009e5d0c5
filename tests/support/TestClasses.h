#pragma once

#include "engine/core/ClassBuilder.h"

namespace testing_support {

// The helper classes of tests/support (Probe, Quiet); the test main registers them beside the
// product's own.
void RegisterSupportClasses();

}  // namespace testing_support

// A test's own helper class, made known by name to the fixture scenes that use it. Test sources
// are linked as object files, never taken from an archive, so this initialiser always runs.
#define TEST_REGISTER_CLASS(T) \
  [[maybe_unused]] static const bool test_registered_##T = (::engine::RegisterClass<T>(), true)
