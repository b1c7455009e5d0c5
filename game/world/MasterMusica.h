#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/DataCheck.h"

namespace game {

// A music zone. The player's entry starts `musicClip` from the beginning on the zone's own
// AudioSource and fades it up to `_volumen`; leaving fades it down to silence, `fadeSpeed`
// volume per second either way.
class MasterMusica : public engine::Component {
  ENGINE_CLASS(MasterMusica, engine::Component)

 public:
  const engine::AudioClip* musicClip = nullptr;
  engine::Ref<engine::AudioSource> _audioSource;  // its own, found when created
  bool isPlayerInside = false;
  float fadeSpeed = 0.5f;
  float _volumen = 1;

  void OnCreated() override;
  void OnFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void CheckData(engine::DataCheck& check) const;
};

}  // namespace game
