#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Registry.h"

namespace engine {

class Animator;
template <class T>
class ClassBuilder;

// Game code attached to a state of an animation controller, named in the controller's data
// with its fields: { "type": "IdleBehaviour", "field": value }. Each animator makes its own
// instance of each hook of each state. Declare the overrides public: the engine calls only
// the hooks a class overrides.
//
//   class IdleBehaviour : public engine::StateHook {
//     ENGINE_CLASS(IdleBehaviour, engine::StateHook)
//    public:
//     void OnStateUpdate(engine::Animator& animator) override;
//   };
class StateHook : public Object {
  ENGINE_CLASS(StateHook, void)

 public:
  // Once per instance, when its animator starts.
  virtual void OnStateCreated(Animator& animator) { (void)animator; }
  virtual void OnStateEnter(Animator& animator) { (void)animator; }
  // Each animator update while the state is current, except on the update that entered it.
  virtual void OnStateUpdate(Animator& animator) { (void)animator; }
  virtual void OnStateExit(Animator& animator) { (void)animator; }

  enum HookBit : uint32_t { kCreated = 1u << 0, kEnter = 1u << 1, kUpdate = 1u << 2, kExit = 1u << 3 };
  bool Has(HookBit bit) const { return (Class()->hooks & bit) != 0; }

  template <class T>
  static constexpr uint32_t DetectHooks() {
    using Hook = void (StateHook::*)(Animator&);
    uint32_t bits = 0;
    if constexpr (!std::is_same_v<decltype(&T::OnStateCreated), Hook>) bits |= kCreated;
    if constexpr (!std::is_same_v<decltype(&T::OnStateEnter), Hook>) bits |= kEnter;
    if constexpr (!std::is_same_v<decltype(&T::OnStateUpdate), Hook>) bits |= kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnStateExit), Hook>) bits |= kExit;
    return bits;
  }
};

}  // namespace engine
