/*
 * Plays clips and switches states for one object, and keeps the list through which a scene updates
 * its animators. The controller is shared, read-only data; parameters, the current state and its
 * clock live in each animator. An animator must bind to its controller and then start before it
 * has a state, and the entry points do this on demand. A started update advances the clock, fires
 * the clip events passed over, runs the update hooks, takes at most one transition and shows the
 * frame. Events and hooks may call back and change the state midway, so a switch counter is
 * compared before going on.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

// At most this many loops of a clip are walked for events in one update (a long hitch).
constexpr int kMaxLoopsPerUpdate = 4;

}  // namespace

// The two methods are registered through their text versions, since Play and SetTrigger are
// overloaded and their other forms take an interned id.
void Animator::Describe(ClassBuilder<Animator>& c) {
  c.Field("controller", &Animator::controller)
      .Field("speed", &Animator::speed)
      .Method<&Animator::PlayNamed>("Play")
      .Method<&Animator::SetTriggerNamed>("SetTrigger");
}

Animator::~Animator() = default;

// Binding at once makes the new defaults readable straight away, while hooks and the first state
// wait for the next update or Play. The old state gets no exit hook, and setting the same
// controller again resets nothing.
void Animator::SetController(const AnimatorController* c) {
  controller = c;
  Bind();
}

// Compares the controller field with the one last bound and resets the run only when they differ,
// so calling it before each access is cheap. It is const because the getters need it too, hence
// the cast for the members that are not mutable. Returns false when there is no controller, and
// callers must then not touch it.
bool Animator::Bind() const {
  if (bound_ == controller) return controller != nullptr;
  auto* self = const_cast<Animator*>(this);
  bound_ = controller;
  params_.clear();
  self->hooks_.clear();
  self->started_ = false;
  self->state_ = -1;
  self->stateTime_ = 0;
  if (!controller) return false;
  params_.reserve(controller->Parameters().size());
  // Both halves of a parameter come from the one default: 1 gives number 1 and flag true, 0 gives
  // number 0 and flag false.
  for (const AnimatorParameter& p : controller->Parameters()) params_.push_back({p.defaultValue, p.defaultValue != 0});
  return true;
}

// Needs a bound controller. The flag is set first so that a hook calling Play from OnStateCreated
// does not start the animator a second time.
void Animator::Start() {
  started_ = true;
  size_t hookCount = 0;
  for (const AnimatorState& s : controller->States()) hookCount += s.hooks.size();
  hooks_.reserve(hookCount);
  AnimatorSystem& system = AnimatorSystem::Of(GetScene());
  LoadContext& ctx = system.hookFields_;
  ctx.Restart(controller->Source(), &system.hookErrors_);
  // Hooks are laid out state by state in the controller's order, because RunHooks finds them by
  // firstHook plus an offset. Skipping or reordering one would hand a state the hooks of another.
  for (const AnimatorState& s : controller->States())
    for (const StateHookSpec& spec : s.hooks) {
      std::unique_ptr<Object> made = spec.type->create();
      // The cast is unchecked: the type named by the spec must derive from StateHook.
      auto* hook = static_cast<StateHook*>(made.release());
      hooks_.emplace_back(hook);
      for (auto f = spec.fields.begin(); f != spec.fields.end(); ++f)
        if (const FieldInfo* field = spec.type->FindField(f.key())) field->read(*hook, *f, ctx);
    }
  // The controller's load already reported every problem, and object references in a hook's
  // fields are not looked up: the next start begins clean.
  system.hookErrors_.clear();
  ctx.Fixups().clear();
  ctx.Clears().clear();
  // Runs only after all hooks exist, since a created hook may play a state and so run the hooks of
  // any state.
  for (size_t i = 0; i < hooks_.size(); ++i)
    if (hooks_[i]->Has(StateHook::kCreated)) hooks_[i]->OnStateCreated(*this);
  // A created hook may already have chosen a state; the default is entered only if none did.
  if (state_ < 0 && controller->DefaultState() >= 0) SwitchTo(controller->DefaultState(), 0);
}

void Animator::OnEnabled() {
  auto& system = AnimatorSystem::Of(GetScene());
  systemSlot_ = static_cast<int32_t>(system.animators_.size());
  system.animators_.push_back(this);
  renderer_ = Owner().GetComponent<SpriteRenderer>();
}

// Leaves a null in the list instead of erasing, because this can run while Animate is walking it
// and the other animators' slots must stay valid. Animate closes the gap after its pass.
void Animator::OnDisabled() {
  if (auto* system = GetScene().System<AnimatorSystem>(); system && systemSlot_ >= 0) {
    system->animators_[systemSlot_] = nullptr;
    system->holes_ = true;
  }
  systemSlot_ = -1;
}

// For numeric access Int and Float stand in for each other and kind is not looked at; otherwise
// the kind must match exactly, so a Bool call cannot reach a Trigger.
int Animator::ParamFor(NameId name, bool numeric, ParameterType kind) const {
  if (!Bind()) return -1;
  int index = controller->FindParameter(name);
  if (index >= 0) {
    ParameterType t = controller->Parameters()[index].type;
    bool isNumeric = t == ParameterType::Int || t == ParameterType::Float;
    if (numeric ? isNumeric : t == kind) return index;
  }
  if (controller->FirstReport(name))
    Log::Error("Animator on " + Owner().Path() + ": " + controller->Source() +
               (index >= 0 ? " has parameter \"" + NameText(name) + "\" of another kind"
                           : " has no parameter \"" + NameText(name) + "\""));
  return -1;
}

void Animator::SetBool(NameId name, bool value) {
  if (int i = ParamFor(name, false, ParameterType::Bool); i >= 0) params_[i].flag = value;
}

bool Animator::GetBoolLike(NameId name, ParameterType kind) const {
  int i = ParamFor(name, false, kind);
  return i >= 0 && params_[i].flag;
}

bool Animator::GetBool(NameId name) const { return GetBoolLike(name, ParameterType::Bool); }

void Animator::SetInteger(NameId name, int value) {
  if (int i = ParamFor(name, true, ParameterType::Int); i >= 0) params_[i].number = static_cast<float>(value);
}

int Animator::GetInteger(NameId name) const {
  int i = ParamFor(name, true, ParameterType::Int);
  // A Float parameter read as an integer is rounded, not cut: 2.5 gives 3.
  return i >= 0 ? static_cast<int>(std::lround(params_[i].number)) : 0;
}

void Animator::SetFloat(NameId name, float value) {
  int i = ParamFor(name, true, ParameterType::Float);
  if (i < 0) return;
  bool isInt = controller->Parameters()[i].type == ParameterType::Int;
  // An Int parameter must hold whole numbers for its Equals conditions to work, so the fraction is
  // dropped towards zero: 2.7 is stored as 2, -2.7 as -2.
  params_[i].number = isInt ? std::trunc(value) : value;
}

float Animator::GetFloat(NameId name) const {
  int i = ParamFor(name, true, ParameterType::Float);
  return i >= 0 ? params_[i].number : 0;
}

void Animator::SetTrigger(NameId name) {
  if (int i = ParamFor(name, false, ParameterType::Trigger); i >= 0) params_[i].flag = true;
}

void Animator::ResetTrigger(NameId name) {
  if (int i = ParamFor(name, false, ParameterType::Trigger); i >= 0) params_[i].flag = false;
}

// Looks the text up without interning it; only the error path interns, to have an id for the
// once-only report. Play ignores the empty id this returns.
NameId Animator::NameOrReport(std::string_view state) const {
  NameId id = FindName(state);
  if (!id && Bind() && controller->FirstReport(Intern(state)))
    Log::Error("Animator on " + Owner().Path() + ": " + controller->Source() + " has no state \"" + std::string(state) +
               "\"");
  return id;
}

void Animator::Play(NameId state) {
  if (!Bind() || state == kNoName) return;
  if (!started_) Start();
  int index = controller->FindState(state);
  // Without this test, a caller that plays the same state every frame would hold it at time 0 and
  // run its exit and enter hooks each time.
  if (index == state_) return;
  Play(state, 0);
}

void Animator::Play(NameId state, float normalizedTime) {
  if (!Bind() || state == kNoName) return;
  if (!started_) Start();
  int index = controller->FindState(state);
  if (index < 0) {
    if (controller->FirstReport(state))
      Log::Error("Animator on " + Owner().Path() + ": " + controller->Source() + " has no state \"" + NameText(state) +
                 "\"");
    return;
  }
  // Turns the fraction into clip seconds: 0.5 of a clip of 0.8 s enters at 0.4 s. There is no test
  // for the current state here, so this overload restarts it, hooks included.
  SwitchTo(index, normalizedTime * controller->States()[index].Length(controller->Clips()));
  ShowFrame();
}

NameId Animator::CurrentStateName() const {
  if (!Bind()) return kNoName;
  // Before the start no state is entered yet, so the default state is reported.
  int s = state_ >= 0 ? state_ : controller->DefaultState();
  return s >= 0 ? controller->States()[s].name : kNoName;
}

NameId Animator::CurrentStateTag() const {
  if (!Bind()) return kNoName;
  int s = state_ >= 0 ? state_ : controller->DefaultState();
  return s >= 0 ? controller->States()[s].tag : kNoName;
}

float Animator::CurrentStateNormalizedTime() const {
  if (!Bind() || state_ < 0) return 0;
  return static_cast<float>(stateTime_ / controller->States()[state_].Length(controller->Clips()));
}

void Animator::RunHooks(int state, StateHook::HookBit bit) {
  const AnimatorState& s = controller->States()[state];
  for (size_t i = 0; i < s.hooks.size(); ++i) {
    StateHook& hook = *hooks_[s.firstHook + i];
    if (!hook.Has(bit)) continue;
    switch (bit) {
      case StateHook::kEnter: hook.OnStateEnter(*this); break;
      case StateHook::kUpdate: hook.OnStateUpdate(*this); break;
      case StateHook::kExit: hook.OnStateExit(*this); break;
      case StateHook::kCreated: hook.OnStateCreated(*this); break;
    }
  }
}

// Runs exit hooks with the old state still current, then enter hooks with the new one. If B's
// enter hook plays C during a switch from A to B, C is stored and the loop then leaves B and
// enters C, so the hooks of two switches never interleave. Only one request is kept: the last one
// wins.
void Animator::SwitchTo(int state, double stateTime) {
  // A hook that plays another state while one switch runs gets it right after.
  if (switching_) {
    pendingState_ = state;
    pendingTime_ = stateTime;
    return;
  }
  switching_ = true;
  for (;;) {
    if (state_ >= 0) RunHooks(state_, StateHook::kExit);
    state_ = state;
    stateTime_ = stateTime;
    ++switches_;
    RunHooks(state_, StateHook::kEnter);
    if (pendingState_ < 0) break;
    state = pendingState_;
    stateTime = pendingTime_;
    pendingState_ = -1;
  }
  switching_ = false;
}

// Only reads the flag of a trigger; Update clears it once the whole transition is taken, so a
// transition that fails on another condition does not use it up.
bool Animator::Holds(const TransitionCondition& c) const {
  const Param& p = params_[c.parameter];
  switch (c.mode) {
    case TransitionCondition::Mode::True:
    case TransitionCondition::Mode::Trigger: return p.flag;
    case TransitionCondition::Mode::False: return !p.flag;
    case TransitionCondition::Mode::Greater: return p.number > c.threshold;
    case TransitionCondition::Mode::Less: return p.number < c.threshold;
    case TransitionCondition::Mode::Equals: return p.number == c.threshold;
    case TransitionCondition::Mode::NotEquals: return p.number != c.threshold;
  }
  return false;
}

// The first fit wins, with the any-state transitions ahead of the state's own, so list order is
// priority. A transition without conditions or exit time fits at once.
int Animator::PickTransition() const {
  float normalized = CurrentStateNormalizedTime();
  auto fits = [&](int index) {
    const AnimatorTransition& t = controller->Transitions()[index];
    if (t.from < 0 && t.to == state_ && !t.canTransitionToSelf) return false;
    // The time is not wrapped per loop: with an exit time of 0.9, a looping clip passes at 0.9 and
    // at every later moment, 1.3 included.
    if (t.hasExitTime && normalized < t.exitTime) return false;
    for (const TransitionCondition& c : t.conditions)
      if (!Holds(c)) return false;
    return true;
  };
  for (int index : controller->AnyStateTransitions())
    if (fits(index)) return index;
  for (int index : controller->States()[state_].transitions)
    if (fits(index)) return index;
  return -1;
}

void Animator::FireEvent(const AnimationEvent& e) {
  bool received = false;
  // Every active component that knows the name gets the event, as a method call or else as a
  // started sequence. The size is read again on each pass because the called code may add
  // components.
  const auto& components = Owner().Components();
  for (size_t i = 0; i < components.size(); ++i) {
    Component& c = *components[i];
    const ClassInfo* cls = c.Class();
    if (!cls || !c.IsActiveAndEnabled()) continue;
    if (cls->FindMethod(e.method)) {
      received = true;
      InvokeMethod(c, e.method, e.argument);
    } else if (cls->FindSequence(e.method)) {
      received = true;
      c.StartSequence(NameText(e.method), e.argument);
    }
  }
  if (!received && controller->FirstReport(e.method))
    Log::Error("Animator on " + Owner().Path() + ": no component takes the animation event \"" + NameText(e.method) +
               "\" of " + controller->Source());
}

// Event times are unrolled over the loops. With a clip of 1 s and a step from 0.9 to 1.1, loops 0
// and 1 are walked: an event at 0.95 fires in the first, one at 0.05 fires at 1.05 in the second.
// A step backwards fires nothing, as no time is both at or after from and before to.
void Animator::FireEvents(double from, double to) {
  const AnimatorState& s = controller->States()[state_];
  if (s.clip < 0) return;
  const AnimationClip& clip = controller->Clips()[s.clip];
  if (clip.events.empty()) return;
  double length = clip.Length();
  uint32_t switches = switches_;
  // Half-open [from, to): an event at 0 fires on the first update of the state.
  int firstLoop = s.loop ? static_cast<int>(std::floor(from / length)) : 0;
  int lastLoop = s.loop ? std::min(static_cast<int>(std::floor(to / length)), firstLoop + kMaxLoopsPerUpdate) : 0;
  for (int loop = firstLoop; loop <= lastLoop; ++loop)
    for (const AnimationEvent& e : clip.events) {
      if (s.loop && e.time >= length) continue;  // the end of a loop is the next loop's start
      double t = loop * length + e.time;
      if (t < from || t >= to) continue;
      FireEvent(e);
      // Once an event has switched the state or turned the animator off, the remaining events
      // belong to a state no longer playing and are dropped.
      if (switches != switches_ || !IsActiveAndEnabled()) return;
    }
}

void Animator::ShowFrame() {
  const AnimatorState& s = controller->States()[state_];
  if (s.clip < 0) return;
  const AnimationClip& clip = controller->Clips()[s.clip];
  if (clip.frames.empty()) return;
  auto count = static_cast<long>(clip.frames.size());
  long index = static_cast<long>(std::floor(stateTime_ * clip.frameRate));
  // With 4 frames at 10 per second, 0.55 s gives index 5: a loop shows frame 1, a single play
  // holds frame 3. The added count keeps a negative index in range when time runs backwards: -1
  // becomes 3.
  index = s.loop ? ((index % count) + count) % count : std::clamp(index, 0L, count - 1);
  SpriteFrame frame{clip.sheet, clip.frames[static_cast<size_t>(index)]};
  SpriteRenderer* renderer = renderer_.Get();
  if (!renderer) renderer_ = renderer = Owner().GetComponent<SpriteRenderer>();
  // The renderer's own frame is compared too, so a sprite changed by other code is put back even
  // when the animator's frame has not moved.
  if (!renderer || (frame == shown_ && renderer->Frame() == frame)) return;
  renderer->SetFrame(frame);
  shown_ = frame;
}

void Animator::Update(float dt) {
  if (!Bind()) return;
  if (!started_) {
    Start();  // enters the default state: its first update is the next one
    if (state_ >= 0) ShowFrame();
    return;
  }
  if (state_ < 0) return;
  // Taken before events and hooks run. If the count differs later, the state was changed under
  // this update, and the new state's update hooks and transitions wait for the next one.
  uint32_t switches = switches_;
  const AnimatorState& s = controller->States()[state_];
  double from = stateTime_;
  stateTime_ += static_cast<double>(dt) * speed * s.speed;
  FireEvents(from, stateTime_);
  if (switches == switches_ && IsActiveAndEnabled()) RunHooks(state_, StateHook::kUpdate);
  if (switches == switches_ && IsActiveAndEnabled()) {
    if (int t = PickTransition(); t >= 0) {
      const AnimatorTransition& tr = controller->Transitions()[t];
      // Triggers are cleared before the switch, so one that an exit or enter hook sets again
      // survives for the next transition.
      for (const TransitionCondition& c : tr.conditions)
        if (c.mode == TransitionCondition::Mode::Trigger) params_[c.parameter].flag = false;
      SwitchTo(tr.to, 0);
    }
  }
  if (state_ >= 0) ShowFrame();
}

AnimatorSystem::AnimatorSystem(Scene&) : hookFields_({}, nullptr) { hookFields_.KeepRoom(); }

// Walks by index because an update can enable further animators, which grows the list; those are
// appended and updated in this same pass.
void AnimatorSystem::Animate(float dt) {
  for (size_t i = 0; i < animators_.size(); ++i)
    if (Animator* a = animators_[i]; a && a->IsActiveAndEnabled()) a->Update(dt);
  // Closing the gaps waits until no update is running. Survivors keep their order, and each gets
  // its new slot, which OnDisabled relies on: after a, null, b, the slot of b goes from 2 to 1.
  if (!holes_) return;
  holes_ = false;
  size_t kept = 0;
  for (Animator* a : animators_)
    if (a) {
      a->systemSlot_ = static_cast<int32_t>(kept);
      animators_[kept++] = a;
    }
  animators_.resize(kept);
}

}  // namespace engine
