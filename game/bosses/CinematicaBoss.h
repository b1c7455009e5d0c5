#pragma once

#include "engine/core/Component.h"
#include "engine/render/VirtualCamera.h"

namespace game {

// A trigger area that opens a boss cinematic: each time the player enters it, the smoke rises,
// `ActivarCinematica` is shown and 0.3 s later the cinematic camera (the VirtualCamera among
// its children) takes over the view until something switches its object off again.
class CinematicaBoss : public engine::Component {
  ENGINE_CLASS(CinematicaBoss, engine::Component)
 public:
  engine::Ref<engine::GameObject> ActivarCinematica;
  engine::Ref<engine::GameObject> _humos;
  engine::Ref<engine::VirtualCamera> vcam;

  // Bound to the event at the end of the cinematic clip; there is nothing left to do then.
  void FinClip() {}

  void CheckData(engine::DataCheck& check) const;

  void OnCreated() override;
  void OnTriggerEnter(engine::Collider& other) override;

  engine::Sequence Cinematica();
};

}  // namespace game
