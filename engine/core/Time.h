#pragma once

#include <cstdint>

namespace engine {

// Game time, process-wide. The runtime advances it once per frame; game code reads it and
// may change the time scale and the physics step length (slow motion and pauses do).
class Time {
 public:
  // Scaled seconds of the current frame; inside a physics step, the step length.
  static float Delta();
  static float RealDelta();
  // Scaled and real seconds since the run started.
  static double Now();
  static double RealNow();
  static uint64_t FrameCount();

  static float Scale();
  static void SetScale(float scale);  // negative values are taken as 0

  // A hold stops game time without taking the time scale from whoever set it (a pause menu
  // over a slow motion): while any hold is on, Scale() reads 0 and scaled time stands still,
  // yet SetScale still records the scale game code asks for, and that is the scale once the
  // last hold is released. Every Hold is matched by one Release.
  static void Hold();
  static void Release();
  static bool IsHeld();
  // A scene load starts unheld, whatever the old scene left behind.
  static void ReleaseAllHolds();
  static float PhysicsStep();
  static void SetPhysicsStep(float seconds);  // values ≤ 0 are ignored

  static constexpr float kDefaultPhysicsStep = 0.02f;
  static constexpr float kMaxRealDelta = 1.0f / 3.0f;

  // Used by the runtime only.
  static void Reset();
  static void BeginFrame(float realDelta);
  static void SetInPhysicsStep(bool inside);
};

}  // namespace engine
