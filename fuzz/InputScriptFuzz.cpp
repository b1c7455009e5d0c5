// Input scripts: any text gives actions or error lines with their line numbers, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::InputScript script;
  std::vector<std::string> errors;
  script.Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt", errors);
  script.TakeDue(1e9, [](const engine::InputAction&) {});
  return 0;
}
