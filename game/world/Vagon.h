#pragma once

#include "engine/core/Component.h"
#include "engine/core/DataCheck.h"

namespace game {

// A cart: Arrancar (bound in data) switches on the motor of the wheel joint on every
// grandchild of `padre`, all at once.
class Vagon : public engine::Component {
  ENGINE_CLASS(Vagon, engine::Component)

 public:
  engine::Ref<engine::GameObject> padre;  // its own object, taken when created

  void Arrancar();

  void OnCreated() override;

 private:
  void CheckData(engine::DataCheck& check) const;
};

}  // namespace game
