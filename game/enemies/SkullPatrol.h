#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/enemies/GroundPatrol.h"

namespace game {

// The slime skeleton: walks its platform, turning at edges and walls. When the player steps
// into its trigger area it stops, throws a slime blob, waits 1.3 s, turns round and walks on.
class SkullPatrol : public GroundPatrol {
  ENGINE_CLASS(SkullPatrol, GroundPatrol)

 public:
  const engine::ObjectTemplate* _baba = nullptr;  // the blob thrown
  engine::Ref<engine::GameObject> Instanciador;   // spawn marker: only its local offset is used

  void CheckData(engine::DataCheck& check) const;
  void OnTriggerEnter(engine::Collider& other) override;
  engine::Sequence WaitSecond();

 protected:
  void PatrolStep() override;

 private:
  void Lanzarbaba();
};

}  // namespace game
