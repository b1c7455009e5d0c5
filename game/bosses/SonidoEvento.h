#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace game {

// Plays one of its sounds when an animation event names it: `Sonar` with the sound's index
// in `sonidos` (a charge's growl, a death cry). An index without a sound plays nothing.
class SonidoEvento : public engine::Component {
  ENGINE_CLASS(SonidoEvento, engine::Component)
 public:
  std::vector<engine::Ref<engine::AudioSource>> sonidos;

  void Sonar(int index);
  void CheckData(engine::DataCheck& check) const;
};

}  // namespace game
