#pragma once

namespace engine {

// Turns the real time between displayed frames into a whole number of fixed game steps, so that
// the game runs at the same frame rate (and the same frames) on any display: a 144 Hz screen
// shows some steps twice, a 30 Hz one runs two per picture. Display frames that come a hair
// early or late (vertical sync) still count as one step each. After a long stall only a few
// steps are caught up; the rest of the backlog is dropped rather than played in a rush.
class FixedStepClock {
 public:
  explicit FixedStepClock(double step, int maxStepsPerAdvance = 5) : step_(step), maxSteps_(maxStepsPerAdvance) {}

  // Adds the real seconds since the last call; returns how many steps are due now.
  int Advance(double realSeconds);
  double Step() const { return step_; }

 private:
  double step_;
  int maxSteps_;
  double owed_ = 0;  // real time not yet played; a little below zero after an early step
};

}  // namespace engine
