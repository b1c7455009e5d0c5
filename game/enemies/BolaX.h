#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

// A homing ball: flies straight at the player in every physics step, through walls, turned
// toward the player; it hurts the player it touches and bursts on anything it touches, or
// is gone after livingTime seconds.
class BolaX : public engine::Component {
  ENGINE_CLASS(BolaX, engine::Component)

 public:
  int Daño = 1;
  float speed = 0;  // units per second
  float livingTime = 0;
  engine::Ref<engine::GameObject> target;         // the player, found before the first frame
  engine::Ref<engine::SpriteRenderer> _renderer;  // found on the same object when created

  void OnCreated() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
