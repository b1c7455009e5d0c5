// Whole game scenes: the game's own templates and scenes, mutated, are loaded with every
// game component and played for two seconds under random input, like a player mashing the
// controls. Any data gives error lines or a running game, never a crash. An input that is one
// object (a template, say) is played as a scene of that one object.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Names.h"
#include "engine/input/Input.h"
#include "fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nlohmann::json json = nlohmann::json::parse(data, data + size, nullptr, false);
  if (json.is_discarded()) return 0;  // the file reader turns these into error lines
  if (json.is_object() && !json.contains("objects")) json = {{"objects", nlohmann::json::array({json})}};
  // The input follows from the data, so a run repeats exactly.
  uint32_t seed = 2166136261u;
  for (size_t i = 0; i < size; ++i) seed = (seed ^ data[i]) * 16777619u;
  static const engine::NameId kHorizontal = engine::Intern("Horizontal");
  static const engine::NameId kButtons[] = {engine::Intern("Jump"), engine::Intern("Fire1"), engine::Intern("Fire2")};
  fuzz::PlayScene(json.dump(), 120, [&](int) {
    seed = seed * 1664525u + 1013904223u;
    engine::Input::SetAxis(kHorizontal, static_cast<float>(static_cast<int>(seed >> 30) - 1));
    for (int b = 0; b < 3; ++b) engine::Input::SetButton(kButtons[b], (seed >> (8 + b)) & 1);
    engine::Input::SetKey(engine::Key::Space, (seed >> 12) & 1);
  });
  return 0;
}
