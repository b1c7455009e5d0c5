#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The named layers of the project (32 at most). Layer 0 is "Default".
class Layers {
 public:
  static constexpr int kMaxLayers = 32;

  // Replaces the table; names beyond 32 are ignored (the loader reports them).
  static void SetNames(const std::vector<std::string>& names);
  // -1 when no layer has this name.
  static int IndexOf(std::string_view name);
  static const std::string& Name(int index);
  static int Count();
};

struct LayerMask {
  uint32_t bits = 0;

  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
  constexpr bool operator==(const LayerMask&) const = default;
  static constexpr LayerMask Everything() { return {0xFFFFFFFFu}; }
  static constexpr LayerMask Of(int layer) { return {1u << layer}; }
};

}  // namespace engine
