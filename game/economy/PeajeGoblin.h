#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace game {

// The toll goblin: asks the player for a toll in gems when the player walks up. Paid, it thanks
// the player, marks itself as paid under its name and its panels go; refused, a refusal shows
// for 1 s. Whether it attacks the player is read from _pagado by the area that triggers it.
class PeajeGoblin : public engine::Component {
  ENGINE_CLASS(PeajeGoblin, engine::Component)

 public:
  engine::Ref<engine::AudioSource> _audio;
  engine::Ref<engine::GameObject> _PanelIUpadre;     // parent of the panels below
  engine::Ref<engine::GameObject> _PanelIUpregunta;  // the question, with the pay button
  engine::Ref<engine::GameObject> _PanelIUGracias;
  engine::Ref<engine::GameObject> _PanelIUNegativa;
  int _coste = 1;  // gems
  bool _pagado = false;
  // Played through _audio: the toll paid, and the toll refused for want of gems.
  const engine::AudioClip* _sonidoPago = nullptr;
  const engine::AudioClip* _sonidoNegativa = nullptr;

  void Comprar();
  engine::Sequence CerrarVentana();
  void Atacar();

  void OnFirstFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
