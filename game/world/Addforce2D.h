#pragma once

#include "engine/core/Component.h"
#include "engine/core/DataCheck.h"
#include "engine/physics/PhysicsBody.h"

namespace game {

// A prop that gets one impulse (FuerzaX, FuerzaY) when it starts.
class Addforce2D : public engine::Component {
  ENGINE_CLASS(Addforce2D, engine::Component)

 public:
  float FuerzaX = 0;
  float FuerzaY = 0;
  engine::Ref<engine::PhysicsBody> _MyRB;  // its own

  void OnFirstFrame() override;

 private:
  void CheckData(engine::DataCheck& check) const;
};

}  // namespace game
