#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/DataCheck.h"

namespace game {

// Plays `_audio` when the player or a thrown axe (tag "Hachas") touches it.
class SonidoOn : public engine::Component {
  ENGINE_CLASS(SonidoOn, engine::Component)

 public:
  engine::Ref<engine::AudioSource> _audio;

  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void CheckData(engine::DataCheck& check) const;
};

}  // namespace game
