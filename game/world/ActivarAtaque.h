#pragma once

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/DataCheck.h"
#include "game/economy/PeajeGoblin.h"

namespace game {

// An ambush switch: unless the toll keeper `_comprobarpago` has been paid (now, or on an
// earlier visit that removed it from the level), the player's entry enables the enemy
// controllers `_script1`..`_script3`; the two sounds play either way.
class ActivarAtaque : public engine::Component {
  ENGINE_CLASS(ActivarAtaque, engine::Component)

 public:
  // Any component, normally "path#SkullControler"; at least one of the three is set.
  engine::Ref<engine::Component> _script1;
  engine::Ref<engine::Component> _script2;
  engine::Ref<engine::Component> _script3;
  engine::Ref<PeajeGoblin> _comprobarpago;
  engine::Ref<engine::AudioSource> _sonido;
  engine::Ref<engine::AudioSource> _sonido2;

  void AtacarGoblin();

  void OnCreated() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void CheckData(engine::DataCheck& check) const;
  bool TollPaid() const;

  std::string tollKeeperName_;  // its collected-object flag outlives it
};

}  // namespace game
