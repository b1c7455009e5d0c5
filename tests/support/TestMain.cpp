#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#endif

#include "app/Classes.h"
#include "engine/core/Log.h"
#include "tests/support/TestClasses.h"

#if defined(__SANITIZE_ADDRESS__)
// Window tests that run in the test's own process use SDL's offscreen driver, whose GL driver
// (Mesa) keeps allocations for the life of the process and is unloaded before the leak check.
// Pinned, its allocations keep the name of their library, and these lines leave them out.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libEGL_mesa.so\nleak:swrast_dri.so\nleak:libGLX_mesa.so\nleak:libglapi.so\n";
}
namespace {
void PinTheGlDriver() {
  for (const char* library : {"libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libglapi.so.0"})
    dlopen(library, RTLD_NOW | RTLD_NODELETE);
}
}  // namespace
#endif

int main(int argc, char** argv) {
#if defined(__SANITIZE_ADDRESS__)
  PinTheGlDriver();
#endif
  ::testing::InitGoogleTest(&argc, argv);
  engine::Log::SetEcho(false);
  app::RegisterAllClasses();
  testing_support::RegisterSupportClasses();
  return RUN_ALL_TESTS();
}
