/*
 * Turns a component's requests into calls on its scene, which keeps the running sequences and
 * delayed calls. A name is first interned to an id and looked up in the component's class. A
 * request that fails is logged and dropped, and a sequence start then returns 0.
 */
#include "engine/core/Component.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

void Component::Describe(ClassBuilder<Component>& c) { c.Abstract(); }

const ClassInfo* Component::Class() const { return &ClassOf<Component>(); }

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Stored before the checks below, so the switch keeps its new value even when no hook may run
  // now. On an inactive object, for example, enabling changes only this flag.
  enabled_ = enabled;
  Scene& scene = GetScene();
  if (!Created() || ending_ || !scene.HooksRun(*owner_)) return;
  if (enabled && !IsActiveAndEnabled() && owner_->ActiveInHierarchy()) scene.EnableComponent(*this);
  else if (!enabled && IsActiveAndEnabled()) scene.DisableComponent(*this);
}

SequenceId Component::StartSequence(Sequence sequence) {
  if (!owner_->ActiveInHierarchy()) {
    Log::Error("StartSequence: " + owner_->Name() + " is inactive, so " + Class()->name + " cannot start a sequence");
    return 0;
  }
  return GetScene().Sequences().Start(this, std::move(sequence));
}

SequenceId Component::StartSequence(std::string_view name, const Value& argument) {
  NameId id = Intern(name);
  const SequenceInfo* info = Class()->FindSequence(id);
  if (!info) {
    Log::Error("StartSequence: " + Class()->name + " has no sequence \"" + std::string(name) + "\"");
    return 0;
  }
  if (!owner_->ActiveInHierarchy()) {
    Log::Error("StartSequence: " + owner_->Name() + " is inactive, so " + Class()->name + " cannot start " +
               info->name);
    return 0;
  }
  // An empty sequence is how the class's maker reports an argument of the wrong kind.
  Sequence s = info->make(*this, argument);
  if (!s.Valid()) {
    Log::Error(Class()->name + "." + info->name + " takes " + ArgKindName(info->arg) + ", not " +
               KindName(argument.GetKind()));
    return 0;
  }
  // The id goes along so that StopSequence can later find this one by name.
  return GetScene().Sequences().Start(this, std::move(s), id);
}

void Component::StopSequence(SequenceId id) { GetScene().Sequences().Stop(id); }
void Component::StopSequence(std::string_view name) { GetScene().Sequences().StopNamed(this, Intern(name)); }
void Component::StopAllSequences() { GetScene().Sequences().StopAll(this); }

// A period of -1 fails the period > 0 test in InvokeRepeating, so the call is made once.
void Component::Invoke(std::string_view method, float delay) { InvokeRepeating(method, delay, -1); }

void Component::InvokeRepeating(std::string_view method, float delay, float period) {
  NameId id = Intern(method);
  const MethodInfo* m = Class()->FindMethod(id);
  // Only the method's id is handed to the scene, with no argument value, so a method that takes
  // one is refused here.
  if (!m || m->arg != ArgKind::None) {
    Log::Error("Invoke: " + Class()->name + " has no method \"" + std::string(method) + "\" without arguments");
    return;
  }
  GetScene().AddDelayedCall(*this, id, delay, period, period > 0);
}

void Component::CancelInvoke() { GetScene().CancelDelayedCalls(*this); }
void Component::CancelInvoke(std::string_view method) { GetScene().CancelDelayedCalls(*this, Intern(method)); }
bool Component::IsInvoking(std::string_view method) const { return GetScene().HasDelayedCall(*this, FindName(method)); }

}  // namespace engine
