#pragma once

#include "engine/core/Component.h"
#include "engine/core/DataCheck.h"
#include "engine/physics/PhysicsBody.h"

namespace game {

// A body that rises at `speed` for as long as the component is enabled, with its particles
// and sound shown from the first time it is. Starts disabled in data; VerificadorPiedras
// enables it.
class PuzzleCastillo1 : public engine::Component {
  ENGINE_CLASS(PuzzleCastillo1, engine::Component)

 public:
  float speed = 0;
  engine::Ref<engine::PhysicsBody> _rb;  // its own, found when created
  engine::Ref<engine::GameObject> _particle;
  engine::Ref<engine::GameObject> sonido;

  void OnCreated() override;
  void OnFirstFrame() override;
  void OnPhysicsStep() override;

 private:
  void CheckData(engine::DataCheck& check) const;
};

}  // namespace game
