/*
 * Plays a fixed timeline on one object, looking the object up again before each change because it
 * may be gone after a wait.
 */
#include "game/world/Swallow.h"

namespace game {
namespace {

void Turn(const engine::Ref<engine::GameObject>& target, float degrees) {
  if (engine::GameObject* o = target.Get()) o->SetRotation(degrees);
}

void Shrink(const engine::Ref<engine::GameObject>& target, float scale) {
  if (engine::GameObject* o = target.Get()) o->SetLocalScale({scale, scale, 0});
}

}  // namespace

// The reference is taken by value, so the sequence keeps its own copy across the waits.
engine::Sequence SpinAndShrink(engine::Ref<engine::GameObject> target) {
  Shrink(target, 0.8f);
  Turn(target, 45);
  co_await engine::Wait(0.1f);
  Turn(target, 90);
  co_await engine::Wait(0.1f);
  Turn(target, 135);
  Shrink(target, 0.4f);
  co_await engine::Wait(0.1f);
  static constexpr float kEighths[] = {180, 225, 270, 315};
  for (float degrees : kEighths) {
    Turn(target, degrees);
    co_await engine::Wait(0.1f);
  }
  // 0.7 s have passed here; the two last waits add 0.4 s.
  Turn(target, 360);
  co_await engine::Wait(0.2f);
  Shrink(target, 0.1f);
  co_await engine::Wait(0.2f);
}

}  // namespace game
