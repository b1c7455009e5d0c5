/*
 * Gives tests a component whose hooks leave a trace in one process-wide journal, and registers the
 * support classes with the engine. Hooks go through Note, which prefixes the object's name, so a
 * test can check order across several objects; Describe exposes fields, methods and sequences by
 * name.
 */
#include "Probe.h"

#include "engine/core/ClassBuilder.h"
#include "tests/support/TestClasses.h"

namespace testing_support {

// Created on first use and shared by the tests of a process, so entries stay until a caller clears
// them through the reference.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

void Probe::Describe(engine::ClassBuilder<Probe>& c) {
  c.Field("count", &Probe::count)
      .Field("speed", &Probe::speed)
      .Field("flag", &Probe::flag)
      .Field("label", &Probe::label)
      .Field("offset", &Probe::offset)
      .Field("tint", &Probe::tint)
      .Field("mask", &Probe::mask)
      .Field("target", &Probe::target)
      .Field("other", &Probe::other)
      .Field("numbers", &Probe::numbers)
      .Field("spawn", &Probe::spawn)
      .Field("onPoke", &Probe::onPoke)
      .State("frames", &Probe::frames)
      .Method<&Probe::TakeFloat>("TakeFloat")
      .Method<&Probe::TakeInt>("TakeInt")
      .Method<&Probe::TakeText>("TakeText")
      .Method<&Probe::Poke>("Poke")
      .Method<&Probe::Poked>("Poked")
      .Sequence("Steps", &Probe::Steps)
      .Sequence("Forever", &Probe::Forever);
}

void Quiet::Describe(engine::ClassBuilder<Quiet>& c) { c.Field("value", &Quiet::value); }

void RegisterSupportClasses() {
  engine::RegisterClass<Probe>();
  engine::RegisterClass<Quiet>();
}

void Probe::Note(const char* hook) { Journal().push_back(Name() + "." + hook); }
void Probe::OnCreated() { Note("Created"); }
void Probe::OnEnabled() { Note("Enabled"); }
void Probe::OnDisabled() { Note("Disabled"); }
void Probe::OnFirstFrame() { Note("FirstFrame"); }
// Counts every frame but notes only the first, which keeps the journal short. OnLateFrame tests
// the same counter, so its note relies on OnFrame having run earlier in that frame.
void Probe::OnFrame() {
  ++frames;
  if (frames == 1) Note("Frame");
}
void Probe::OnLateFrame() {
  if (frames == 1) Note("LateFrame");
}
void Probe::OnPhysicsStep() {
  if (++physicsSteps == 1) Note("PhysicsStep");
}
void Probe::OnDestroyed() { Note("Destroyed"); }
void Probe::OnPointerDown(const engine::PointerEvent&) { Note("PointerDown"); }
void Probe::OnPointerUp(const engine::PointerEvent&) { Note("PointerUp"); }
void Probe::OnPointerClick(const engine::PointerEvent&) { Note("PointerClick"); }

// At half time scale the first wait lasts 1 s of real time and the second still 0.5 s.
engine::Sequence Probe::Steps() {
  co_await engine::Wait(0.5f);
  ++count;
  co_await engine::WaitReal(0.5f);
  ++count;
}

// The increment precedes the wait, so three resumes give 3; the loop never ends by itself.
engine::Sequence Probe::Forever() {
  for (;;) {
    ++count;
    co_await engine::NextFrame();
  }
}

}  // namespace testing_support
