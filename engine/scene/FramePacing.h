#pragma once

#include "engine/core/FixedStepClock.h"

namespace engine {

// How the frame loop turns the real time of one picture into game frames.
class FramePacing {
 public:
  // One frame of `dt` per picture, whatever the time it took: headless runs (every run repeats
  // exactly) and the browser given --dt.
  static FramePacing Fixed(float dt) { return FramePacing(Kind::Fixed, dt); }
  // Frames of `step` as real time passes, a whole number per picture (FixedStepClock): the
  // window plays the same frames as the headless runner on any display.
  static FramePacing RealTime(float step) { return FramePacing(Kind::RealTime, step); }
  // One frame per picture, as long as the picture took: the browser, paced by the page's
  // animation frames.
  static FramePacing PerPicture() { return FramePacing(Kind::PerPicture, 0); }

  // The frames due for a picture that took `realSeconds`; each is `dt` long.
  int Due(float realSeconds, float& dt) {
    switch (kind_) {
      case Kind::Fixed: dt = step_; return 1;
      case Kind::RealTime: dt = step_; return clock_.Advance(realSeconds);
      case Kind::PerPicture: dt = realSeconds; return 1;
    }
    return 0;
  }

 private:
  enum class Kind { Fixed, RealTime, PerPicture };
  FramePacing(Kind kind, float step) : kind_(kind), step_(step), clock_(step > 0 ? step : 1) {}
  Kind kind_;
  float step_;
  FixedStepClock clock_;
};

}  // namespace engine
