/*
 * Lets the player put one gem into a socket. Entering the trigger area opens the panel, and
 * ActivarGema, registered by name like CerrarPanel and Luz, then checks the shared gem counter,
 * spends the cost and changes the socket for good. Luz is a separate step: inserting a gem does
 * not light the socket by itself.
 */
#include "game/economy/InsertarGema.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Log.h"
#include "game/common/Shared.h"
#include "game/economy/CounterSupport.h"
#include "game/economy/ScoreManager.h"

namespace game {
void InsertarGema::Describe(engine::ClassBuilder<InsertarGema>& c) {
  c.Field("_panelUI", &InsertarGema::_panelUI)
      .Field("_luz", &InsertarGema::_luz)
      .Field("_suelo", &InsertarGema::_suelo)
      .State("_gema", &InsertarGema::_gema)
      .Field("_animator", &InsertarGema::_animator)
      .Field("_audio", &InsertarGema::_audio)
      .Field("_collider", &InsertarGema::_collider)
      .Method<&InsertarGema::ActivarGema>("ActivarGema")
      .Method<&InsertarGema::CerrarPanel>("CerrarPanel")
      .Method<&InsertarGema::Luz>("Luz");
}

void InsertarGema::OnCreated() {
  _animator = GetComponent<engine::Animator>();
  _audio = Owner().GetComponentInChildren<engine::AudioSource>();
  _collider = GetComponent<engine::CircleCollider>();
  if (!_collider) engine::Log::Error("InsertarGema on " + Owner().Path() + ": no CircleCollider for its trigger area");
}

void InsertarGema::OnFirstFrame() {
  // A socket starts empty and unlit on its first frame; no saved state is read here.
  _gema = false;
  SetActive(_luz, false);
}

void InsertarGema::OnTriggerEnter(engine::Collider& other) {
  if (IsLivePlayer(other.Owner())) SetActive(_panelUI, true);
}

void InsertarGema::OnTriggerExit(engine::Collider& other) {
  // Leaving tests IsPlayer where entering tests IsLivePlayer, so a player who dies inside the area
  // can still close the panel.
  if (IsPlayer(other.Owner())) SetActive(_panelUI, false);
}

void InsertarGema::ActivarGema() {
  static const engine::NameId kGema = engine::Intern("Gema");
  ScoreManager* gems = CounterInCharge<ScoreManager>("RestarScoreGemas", _coste);
  // Tested before anything changes: with 0 gems, 0 < 1 returns with the panel still open; with 1
  // gem the socket is filled and the counter drops to 0.
  if (!gems || gems->scoreGemas < _coste) return;
  _gema = true;
  SetActive(_panelUI, false);
  gems->RestarScoreGemas(_coste);
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(kGema);
  if (engine::AudioSource* audio = _audio.Get()) audio->Play();
  SetActive(_suelo, false);
  // With the trigger off, walking up again no longer opens the panel.
  if (engine::CircleCollider* trigger = _collider.Get()) trigger->SetEnabled(false);
}

void InsertarGema::CerrarPanel() { SetActive(_panelUI, false); }

void InsertarGema::Luz() { SetActive(_luz, true); }

}  // namespace game
