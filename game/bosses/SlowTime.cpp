/*
 * Writes the global time scale and physics step from values the caller saved.
 */
#include "game/bosses/SlowTime.h"

#include "engine/core/Time.h"

namespace game {

void SlowTime(float scale, float savedScale, float savedStep) {
  engine::Time::SetScale(scale);
  // A saved step of 0.02 with a saved scale of 0.5 gives 0.01.
  const float step = savedStep * RestorableScale(savedScale);
  if (step > 0) engine::Time::SetPhysicsStep(step);
}

void RestoreTime(float savedScale, float savedStep) {
  engine::Time::SetScale(RestorableScale(savedScale));
  if (savedStep > 0) engine::Time::SetPhysicsStep(savedStep);
}

}  // namespace game
