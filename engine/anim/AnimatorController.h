#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/LoadContext.h"
#include "engine/core/Names.h"
#include "engine/core/Value.h"
#include "engine/scene/Assets.h"

namespace engine {

class SpriteSheet;
struct ClassInfo;

// A method called by name on the animated object's components when the clip passes `time`.
struct AnimationEvent {
  float time = 0;  // seconds into the clip
  NameId method = kNoName;
  Value argument;
};

// Sprite frames shown one after the other at a frame rate, with events on the way.
struct AnimationClip {
  std::string name;
  const SpriteSheet* sheet = nullptr;
  std::vector<int> frames;
  float frameRate = 12;
  bool loop = true;
  std::vector<AnimationEvent> events;  // by time

  float Length() const { return static_cast<float>(frames.size()) / frameRate; }
};

enum class ParameterType { Bool, Trigger, Int, Float };

struct AnimatorParameter {
  NameId name = kNoName;
  ParameterType type = ParameterType::Bool;
  float defaultValue = 0;  // bools and triggers: 0 or 1
};

struct TransitionCondition {
  enum class Mode { True, False, Trigger, Greater, Less, Equals, NotEquals };
  int parameter = -1;
  Mode mode = Mode::True;
  float threshold = 0;
};

struct AnimatorTransition {
  int from = -1;  // -1: from any state
  int to = -1;
  std::vector<TransitionCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 0;                // taken only once the state it leaves has reached this normalized time
  bool canTransitionToSelf = false;  // any-state transitions only
};

struct StateHookSpec {
  const ClassInfo* type = nullptr;
  nlohmann::json fields;  // read into each animator's own instance
};

struct AnimatorState {
  NameId name = kNoName;
  NameId tag = kNoName;
  int clip = -1;
  float speed = 1;
  bool loop = true;
  std::vector<StateHookSpec> hooks;
  int firstHook = 0;  // index of its first hook among all hooks of the controller
  std::vector<int> transitions;

  // Clip seconds that make normalized time 1 (a state without a clip lasts one second).
  float Length(const std::vector<AnimationClip>& clips) const { return clip >= 0 ? clips[clip].Length() : 1.0f; }
};

// An animation state machine from content/anim/*.json: parameters, clips, states with tags
// and hooks, transitions and the default state. Shared by every animator that uses it.
class AnimatorController : public AssetBase {
 public:
  static std::unique_ptr<AnimatorController> LoadAsset(const std::string& path, const std::filesystem::path& file,
                                                       LoadContext& ctx);
  static std::unique_ptr<AnimatorController> Parse(const nlohmann::json& json, LoadContext& ctx);

  const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
  const std::vector<AnimationClip>& Clips() const { return clips_; }
  const std::vector<AnimatorState>& States() const { return states_; }
  const std::vector<AnimatorTransition>& Transitions() const { return transitions_; }
  const std::vector<int>& AnyStateTransitions() const { return anyState_; }
  int DefaultState() const { return defaultState_; }
  int HookCount() const { return hookCount_; }

  // -1 when there is none of that name.
  int FindState(NameId name) const;
  int FindParameter(NameId name) const;

  // For error lines: the path, or "(inline controller)".
  const std::string& Source() const;
  // True the first time a name is reported, so that a wrong name logs once, not per frame.
  bool FirstReport(NameId name) const;

 private:
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimationClip> clips_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
  std::vector<int> anyState_;
  int defaultState_ = -1;
  int hookCount_ = 0;
  mutable std::vector<NameId> reported_;
};

}  // namespace engine
