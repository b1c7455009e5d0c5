/*
 * Keeps one process-wide clock, advanced by BeginFrame and read through the other static methods.
 * BeginFrame clamps the real delta, scales it by Scale() and adds both deltas to their totals, so
 * Now() stands still while a hold is on or the scale is 0.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cassert>

namespace engine {
namespace {

struct TimeState {
  float delta = 0, realDelta = 0;
  double now = 0, realNow = 0;
  uint64_t frame = 0;
  float scale = 1;  // what game code set; holds do not change it
  int holds = 0;
  float physicsStep = Time::kDefaultPhysicsStep;
  bool inPhysicsStep = false;
};

TimeState& State() {
  static TimeState state;
  return state;
}

}  // namespace

float Time::Delta() {
  const TimeState& s = State();
  return s.inPhysicsStep ? s.physicsStep : s.delta;
}
float Time::RealDelta() { return State().realDelta; }
double Time::Now() { return State().now; }
double Time::RealNow() { return State().realNow; }
uint64_t Time::FrameCount() { return State().frame; }
float Time::Scale() { return State().holds > 0 ? 0.0f : State().scale; }
void Time::SetScale(float scale) { State().scale = std::max(0.0f, scale); }
void Time::Hold() { ++State().holds; }
void Time::Release() {
  assert(State().holds > 0 && "Release without Hold");
  // Stops at 0 in builds without asserts too, so a surplus Release can't cancel a later Hold.
  if (State().holds > 0) --State().holds;
}
bool Time::IsHeld() { return State().holds > 0; }
void Time::ReleaseAllHolds() { State().holds = 0; }
float Time::PhysicsStep() { return State().physicsStep; }
void Time::SetPhysicsStep(float seconds) {
  if (seconds > 0) State().physicsStep = seconds;
}

void Time::Reset() { State() = TimeState{}; }

void Time::BeginFrame(float realDelta) {
  TimeState& s = State();
  // A long stall counts as at most a third of a second: 0.5 s at scale 0.5 gives realDelta 0.333
  // and delta 0.167. RealNow() adds the clamped value, so it can fall behind a wall clock.
  s.realDelta = std::clamp(realDelta, 0.0f, kMaxRealDelta);
  s.delta = s.realDelta * Scale();
  s.realNow += s.realDelta;
  s.now += s.delta;
  ++s.frame;
}

void Time::SetInPhysicsStep(bool inside) { State().inPhysicsStep = inside; }

}  // namespace engine
