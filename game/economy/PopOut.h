#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// Loot that jumps out of what released it (a chest's coins and gems): it flies up and to one
// side along an arc, so it is seen popping out, and only then switches its colliders on and
// flies to the player (tag "Player"), speeding up, until its own pickup takes it into the
// counters. Without a player it stays where the arc ended.
class PopOut : public engine::Component {
  ENGINE_CLASS(PopOut, engine::Component)

 public:
  float velocidadX = 1.2f;  // the widest sideways speed, units a second; each copy picks its own
  float velocidadY = 5;     // upward speed at the start
  float gravedad = 14;
  float tiempoArco = 0.45f;  // seconds of the arc
  float atraccion = 18;      // how fast it speeds up toward the player, units a second per second

  bool Flying() const { return !arcDone_; }

  void OnCreated() override;
  void OnFrame() override;

 private:
  void EndArc();
  void SetCollidersEnabled(bool enabled);

  engine::Vec2 start_;
  float vx_ = 0;
  float elapsed_ = 0;
  float speed_ = 0;
  bool arcDone_ = false;
  engine::Ref<engine::GameObject> player_;
};

}  // namespace game
