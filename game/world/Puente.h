#pragma once

#include "engine/core/Component.h"
#include "engine/core/DataCheck.h"
#include "engine/physics/Joints.h"

namespace game {

// A bridge held by a fixed joint: the player's step breaks the joint under any load and
// removes `romperPuente` a second later.
class Puente : public engine::Component {
  ENGINE_CLASS(Puente, engine::Component)

 public:
  engine::Ref<engine::GameObject> romperPuente;
  engine::Ref<engine::FixedJoint> fx2d;  // on the bridge or a child, found before the first frame

  void OnFirstFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void CheckData(engine::DataCheck& check) const;
};

}  // namespace game
