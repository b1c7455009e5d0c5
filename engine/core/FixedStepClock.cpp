#include "engine/core/FixedStepClock.h"

#include <algorithm>
#include <cmath>

namespace engine {

int FixedStepClock::Advance(double realSeconds) {
  // How far off a step boundary a display frame may be and still count as on it.
  const double tolerance = step_ * 0.1;
  owed_ += std::max(0.0, realSeconds);
  int steps = static_cast<int>(std::floor((owed_ + tolerance) / step_));
  if (steps > maxSteps_) {
    steps = maxSteps_;
    owed_ = 0;
    return steps;
  }
  owed_ -= steps * step_;
  return steps;
}

}  // namespace engine
