// Store init files come from designers and tools: any bytes must give error lines or a
// store whose dump reads back as the same store, never a crash.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/Store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::Log::SetEcho(false), true);
  (void)quiet;
  engine::Log::Clear();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto store = engine::Store::InMemory();
  std::vector<std::string> errors;
  bool applied = store->ApplyInitText(text, "fuzz.json", errors);
  if (applied != errors.empty()) std::abort();
  if (!applied) {
    if (!store->Entries().empty()) std::abort();  // a file with problems writes nothing
    return 0;
  }
  auto copy = engine::Store::InMemory();
  std::vector<std::string> copyErrors;
  if (!copy->ApplyInitText(store->DumpText(), "dump.json", copyErrors)) std::abort();
  // NaN cannot be written by an init file, so entries compare equal.
  if (copy->Entries() != store->Entries()) std::abort();
  return 0;
}
