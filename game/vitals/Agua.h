#pragma once

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace game {

// A water area: drains the player's oxygen on every physics step of its stay and shows the
// oxygen bar, which it hides again 2 s after the player leaves.
class Agua : public engine::Component {
  ENGINE_CLASS(Agua, engine::Component)
 public:
  float restaroxigeno = 0;
  engine::Ref<engine::GameObject> barraOxigeno;
  engine::Ref<engine::AudioSource> _audio;

  void OnCreated() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  engine::Sequence Espera();

 private:
  void PlaySplash();
  std::string line_;  // the log line of a step in the water, its room kept from step to step
};

}  // namespace game
