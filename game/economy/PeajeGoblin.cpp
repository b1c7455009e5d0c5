/*
 * Runs a toll paid in gems through a parent panel and its question, thanks and refusal panels.
 * Entering the area shows the question, and Comprar compares the gem counter with the cost. Too
 * few gems lead to the refusal and the timed CerrarVentana; enough gems set _pagado, spend the
 * toll and schedule the panels for destruction.
 */
#include "game/economy/PeajeGoblin.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/common/Shared.h"
#include "game/economy/CounterSupport.h"
#include "game/economy/ScoreManager.h"
#include "game/common/SavedProgress.h"

namespace game {
void PeajeGoblin::Describe(engine::ClassBuilder<PeajeGoblin>& c) {
  c.Field("_audio", &PeajeGoblin::_audio)
      .Field("_PanelIUpadre", &PeajeGoblin::_PanelIUpadre)
      .Field("_PanelIUpregunta", &PeajeGoblin::_PanelIUpregunta)
      .Field("_PanelIUGracias", &PeajeGoblin::_PanelIUGracias)
      .Field("_PanelIUNegativa", &PeajeGoblin::_PanelIUNegativa)
      .Field("_coste", &PeajeGoblin::_coste)
      .State("_pagado", &PeajeGoblin::_pagado)
      .Field("_sonidoPago", &PeajeGoblin::_sonidoPago)
      .Field("_sonidoNegativa", &PeajeGoblin::_sonidoNegativa)
      .Method<&PeajeGoblin::Comprar>("Comprar")
      .Method<&PeajeGoblin::Atacar>("Atacar")
      .Sequence("CerrarVentana", &PeajeGoblin::CerrarVentana);
}

void PeajeGoblin::OnFirstFrame() { _pagado = false; }

void PeajeGoblin::OnTriggerEnter(engine::Collider& other) {
  if (!IsLivePlayer(other.Owner())) return;
  // The parent goes on as well as the question, because leaving the area or a refusal switches the
  // parent off.
  SetActive(_PanelIUpadre, true);
  SetActive(_PanelIUpregunta, true);
  if (engine::AudioSource* audio = _audio.Get()) audio->Play();
}

void PeajeGoblin::OnTriggerExit(engine::Collider& other) {
  // Once the toll is paid, leaving no longer hides the parent, so the thanks stay up until the
  // panels are destroyed.
  if (!IsLivePlayer(other.Owner()) || _pagado) return;
  SetActive(_PanelIUpadre, false);
}

void PeajeGoblin::Comprar() {
  ScoreManager* gems = CounterInCharge<ScoreManager>("RestarScoreGemas", _coste);
  if (!gems) return;
  // With a cost of 1, 0 gems are refused and 1 gem is enough, leaving 0.
  if (gems->scoreGemas < _coste) {
    SetActive(_PanelIUpregunta, false);
    SetActive(_PanelIUNegativa, true);
    _pagado = false;
    // Returns at the sequence's first wait, so the refusal sound below plays while the panel is
    // still showing.
    StartSequence(CerrarVentana());
    engine::Log::Info("no tienes gemas");
    if (engine::AudioSource* audio = _audio.Get()) audio->PlayOneShot(_sonidoNegativa);
    return;
  }
  _pagado = true;
  gems->RestarScoreGemas(_coste);
  SetActive(_PanelIUpregunta, false);
  SetActive(_PanelIUGracias, true);
  SavedProgress::MarkCollected(Owner());
  // Destroying the parent after 1 s takes the thanks panel with it; the goblin itself remains.
  if (engine::GameObject* panels = _PanelIUpadre.Get()) GetScene().Destroy(panels, 1);
  engine::Log::Info("Peaje pagado");
  if (engine::AudioSource* audio = _audio.Get()) audio->PlayOneShot(_sonidoPago);
}

engine::Sequence PeajeGoblin::CerrarVentana() {
  co_await engine::Wait(1);
  // The refusal is switched off along with the parent, or it would reappear beside the question on
  // the next visit.
  SetActive(_PanelIUNegativa, false);
  SetActive(_PanelIUpadre, false);
}

void PeajeGoblin::Atacar() { engine::Log::Info("Goblin Ataca"); }

}  // namespace game
