// Whatever bytes the store file holds (a damaged disk, a half-written copy), opening it
// gives a working store and never a crash; what a persistent store saved is there next time.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/Store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path dir = [] {
    engine::Log::SetEcho(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "store-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return std::filesystem::path(pattern);
  }();
  engine::Log::Clear();
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "store.db", std::ios::binary).write(reinterpret_cast<const char*>(data), size);
  bool persistent;
  {
    auto store = engine::Store::Open(dir);
    for (const auto& [key, value] : store->Entries()) (void)store->HasKey(key);
    store->SetInt("Vidas", 3);
    if (store->GetInt("Vidas") != 3) std::abort();
    persistent = store->IsPersistent() && store->Save();
  }
  if (persistent && engine::Store::Open(dir)->GetInt("Vidas") != 3) std::abort();
  return 0;
}
