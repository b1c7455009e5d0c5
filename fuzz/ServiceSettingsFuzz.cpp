// content/settings.json is designer data: any bytes give error lines or settings, never a crash.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/LoadContext.h"
#include "engine/core/JsonFile.h"
#include "engine/platform/services/ServiceSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> errors;
  engine::LoadContext ctx("settings.json", &errors);
  auto root = engine::ParseJsonText(std::string_view(reinterpret_cast<const char*>(data), size), ctx);
  if (!root) {
    if (errors.empty()) std::abort();
    return 0;
  }
  auto settings = engine::ServiceSettings::FromJson(*root, "settings.json", errors);
  if (settings.has_value() != errors.empty()) std::abort();
  return 0;
}
