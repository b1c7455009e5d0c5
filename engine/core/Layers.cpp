/*
 * Keeps one process-wide list of layer names in which a name's position is its layer number; name
 * lookups scan from the front, so a duplicate name gives the lowest index.
 */
#include "engine/core/Layers.h"

namespace engine {
namespace {

std::vector<std::string>& Table() {
  static std::vector<std::string> names{"Default"};
  return names;
}

}  // namespace

void Layers::SetNames(const std::vector<std::string>& names) {
  auto& t = Table();
  t.assign(names.begin(), names.begin() + std::min<size_t>(names.size(), kMaxLayers));
  // An empty list falls back to one name, so index 0 stays named.
  if (t.empty()) t.push_back("Default");
}

int Layers::IndexOf(std::string_view name) {
  const auto& t = Table();
  for (size_t i = 0; i < t.size(); ++i)
    if (t[i] == name) return static_cast<int>(i);
  return -1;
}

const std::string& Layers::Name(int index) {
  static const std::string none;
  const auto& t = Table();
  return index >= 0 && static_cast<size_t>(index) < t.size() ? t[index] : none;
}

int Layers::Count() { return static_cast<int>(Table().size()); }

}  // namespace engine
