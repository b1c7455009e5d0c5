#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateHook.h"
#include "engine/core/Component.h"
#include "engine/core/LoadContext.h"
#include "engine/core/ObjectBlocks.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer;

// Runs an animation controller for its object: parameters, the current state and its
// transitions, state hooks, clip frames on the object's SpriteRenderer and clip events.
// Updated once per frame after the timed sequences; a disabled animator stands still.
class Animator : public Component {
  ENGINE_CLASS(Animator, Component)

 public:
  ~Animator() override;

  const AnimatorController* Controller() const { return controller; }
  // Starts over with the new controller's defaults at its next update.
  void SetController(const AnimatorController* c);
  float Speed() const { return speed; }
  void SetSpeed(float s) { speed = s; }

  // Parameters by interned name (game code keeps the NameId) or by text. A name the
  // controller lacks, or a parameter of another kind, is logged once and otherwise ignored.
  void SetBool(NameId name, bool value);
  void SetBool(std::string_view name, bool value) { SetBool(FindName(name), value); }
  bool GetBool(NameId name) const;
  bool GetBool(std::string_view name) const { return GetBool(FindName(name)); }
  void SetInteger(NameId name, int value);
  void SetInteger(std::string_view name, int value) { SetInteger(FindName(name), value); }
  int GetInteger(NameId name) const;
  int GetInteger(std::string_view name) const { return GetInteger(FindName(name)); }
  void SetFloat(NameId name, float value);
  void SetFloat(std::string_view name, float value) { SetFloat(FindName(name), value); }
  float GetFloat(NameId name) const;
  float GetFloat(std::string_view name) const { return GetFloat(FindName(name)); }
  // A trigger stays set until a transition that tests it is taken.
  void SetTrigger(NameId name);
  void SetTrigger(std::string_view name) { SetTrigger(FindName(name)); }
  void ResetTrigger(NameId name);
  void ResetTrigger(std::string_view name) { ResetTrigger(FindName(name)); }
  bool IsTriggerSet(NameId name) const { return GetBoolLike(name, ParameterType::Trigger); }

  // Switches to the state at once (exit and enter hooks run now). Playing the current state
  // again changes nothing; give a normalized time to restart it from there.
  void Play(NameId state);
  void Play(std::string_view state) { Play(NameOrReport(state)); }
  void Play(NameId state, float normalizedTime);

  // The current state; kNoName before the controller is set.
  NameId CurrentStateName() const;
  NameId CurrentStateTag() const;
  bool CurrentStateHasTag(NameId tag) const { return tag != kNoName && CurrentStateTag() == tag; }
  bool CurrentStateHasTag(std::string_view tag) const { return CurrentStateHasTag(FindName(tag)); }
  // 0 at the state's start, 1 at the end of its clip (above 1 as it goes on or loops).
  float CurrentStateNormalizedTime() const;

  // One update by the animator system.
  void Update(float dt);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  struct Param {
    float number = 0;
    bool flag = false;
  };

  friend class AnimatorSystem;

  // For designer bindings (event hooks) by name.
  void PlayNamed(const std::string& state) { Play(std::string_view(state)); }
  void SetTriggerNamed(const std::string& trigger) { SetTrigger(std::string_view(trigger)); }

  // Bound lazily: the controller field is written by the loader before any hook runs.
  bool Bind() const;
  void Start();
  // Index of a parameter of the expected kind, or -1 (logged once).
  int ParamFor(NameId name, bool numeric, ParameterType kind) const;
  bool GetBoolLike(NameId name, ParameterType kind) const;
  NameId NameOrReport(std::string_view state) const;
  void SwitchTo(int state, double stateTime);
  void RunHooks(int state, StateHook::HookBit bit);
  int PickTransition() const;
  bool Holds(const TransitionCondition& c) const;
  void FireEvents(double from, double to);
  void FireEvent(const AnimationEvent& e);
  void ShowFrame();

  const AnimatorController* controller = nullptr;
  float speed = 1;

  // Made when the animator is first bound or started, often in play (a spawn, a first
  // activation): their room comes from the object blocks.
  mutable const AnimatorController* bound_ = nullptr;
  mutable std::vector<Param, ObjectBlockAllocator<Param>> params_;
  std::vector<std::unique_ptr<StateHook>, ObjectBlockAllocator<std::unique_ptr<StateHook>>> hooks_;
  bool started_ = false;
  int state_ = -1;
  double stateTime_ = 0;   // clip seconds since the state was entered
  uint32_t switches_ = 0;  // counts state changes, so that callers notice one under them
  bool switching_ = false;
  int pendingState_ = -1;
  double pendingTime_ = 0;
  Ref<SpriteRenderer> renderer_;
  SpriteFrame shown_;
  int32_t systemSlot_ = -1;
};

// Updates the scene's animators in the order they were enabled.
class AnimatorSystem final : public SceneSystem {
 public:
  static constexpr SystemSlot kSlot = SystemSlot::Animators;
  explicit AnimatorSystem(Scene&);
  static AnimatorSystem& Of(Scene& scene) { return *scene.System<AnimatorSystem>(); }
  void Animate(float dt) override;

 private:
  friend class Animator;
  // Animators join as they are enabled, many first in play: the list grows into the object
  // blocks a scene reserves while it loads.
  std::vector<Animator*, ObjectBlockAllocator<Animator*>> animators_;
  bool holes_ = false;
  // Reads the state hooks' fields when an animator starts, often in play: made with room for
  // a controller's file name, which each start copies into it.
  LoadContext hookFields_;
  std::vector<std::string> hookErrors_;
};

}  // namespace engine
