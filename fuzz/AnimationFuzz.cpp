// Animation controllers as designers might break them: any bytes as a controller give error
// lines or a controller, and a controller that loads plays on an object for two seconds while
// its parameters are set and its states played by name, never crashing.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/scene/Runtime.h"
#include "fuzz/FuzzWorld.h"

namespace {

using Json = nlohmann::json;

// The names a controller uses for its states and parameters, for the calls made while it plays.
std::vector<std::string> NamesIn(const Json& controller, const char* key) {
  std::vector<std::string> names;
  if (controller.is_object() && controller.contains(key) && controller[key].is_object())
    for (const auto& [name, value] : controller[key].items()) names.push_back(name);
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string path = fuzz::WriteFuzzFile("controller.json", text);
  const Json controller = Json::parse(text, nullptr, false);
  const std::vector<std::string> states = NamesIn(controller, "states");
  const std::vector<std::string> parameters = NamesIn(controller, "parameters");
  FuzzedDataProvider in(data, size);
  const Json scene = {
      {"objects", Json::array({{{"name", "Actor"},
                                {"components", Json::array({{{"type", "SpriteRenderer"}},
                                                            {{"type", "Animator"}, {"controller", path}}})}}})}};
  fuzz::PlayScene(scene.dump(), 120, [&](int) {
    engine::Scene* current = engine::Runtime::Current()->CurrentScene();
    engine::GameObject* actor = current ? current->FindPath("Actor") : nullptr;
    engine::Animator* animator = actor ? actor->GetComponent<engine::Animator>() : nullptr;
    if (!animator || in.remaining_bytes() == 0) return;
    const auto pick = [&](const std::vector<std::string>& names) {
      return names.empty() ? std::string("None") : names[in.ConsumeIntegralInRange<size_t>(0, names.size() - 1)];
    };
    switch (in.ConsumeIntegralInRange(0, 5)) {
      case 0: animator->Play(pick(states)); break;
      case 1: animator->SetTrigger(pick(parameters)); break;
      case 2: animator->SetBool(pick(parameters), in.ConsumeBool()); break;
      case 3: animator->SetInteger(pick(parameters), in.ConsumeIntegral<int>()); break;
      case 4: animator->SetFloat(pick(parameters), in.ConsumeFloatingPoint<float>()); break;
      default: animator->SetSpeed(in.ConsumeFloatingPointInRange(-4.0f, 4.0f)); break;
    }
  });
  return 0;
}
