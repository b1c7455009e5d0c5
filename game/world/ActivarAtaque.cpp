/*
 * Decides, when the player enters, whether the ambush wakes. Payment is looked for in two places,
 * the live keeper's flag and the saved collected mark; the name needed for the second is copied at
 * creation, while the keeper can still be reached. AtacarGoblin repeats the toll check itself,
 * because data can also call it by name without a trigger.
 */
#include "game/world/ActivarAtaque.h"

#include "engine/core/ClassBuilder.h"
#include "engine/physics/Collider.h"
#include "game/common/Shared.h"
#include "game/common/SavedProgress.h"

namespace game {

void ActivarAtaque::Describe(engine::ClassBuilder<ActivarAtaque>& c) {
  c.Field("_script1", &ActivarAtaque::_script1)
      .Field("_script2", &ActivarAtaque::_script2)
      .Field("_script3", &ActivarAtaque::_script3)
      .Field("_comprobarpago", &ActivarAtaque::_comprobarpago)
      .Field("_sonido", &ActivarAtaque::_sonido)
      .Field("_sonido2", &ActivarAtaque::_sonido2)
      .Method<&ActivarAtaque::AtacarGoblin>("AtacarGoblin")
      .Check(&ActivarAtaque::CheckData);
}

void ActivarAtaque::CheckData(engine::DataCheck& check) const {
  if (!_script1 && !_script2 && !_script3)
    check.Problem("none of _script1, _script2, _script3 is set: the ambush enables nothing");
  check.Required(_comprobarpago, "_comprobarpago");
  check.Required(_sonido, "_sonido");
  check.Required(_sonido2, "_sonido2");
}

// Before the collectables sweep can remove a toll keeper paid on an earlier visit.
void ActivarAtaque::OnCreated() {
  if (const PeajeGoblin* keeper = _comprobarpago.Get()) tollKeeperName_ = keeper->Owner().Name();
}

void ActivarAtaque::OnTriggerEnter(engine::Collider& other) {
  // Nothing records that the ambush has run, so each entry by the player plays the sounds and
  // tries the enabling again.
  if (!IsPlayer(other.Owner())) return;
  AtacarGoblin();
  if (engine::AudioSource* sound = _sonido.Get()) sound->Play();
  if (engine::AudioSource* sound = _sonido2.Get()) sound->Play();
}

void ActivarAtaque::AtacarGoblin() {
  if (TollPaid()) return;
  // The list holds addresses, so the references aren't copied; an unset script yields null and is
  // skipped.
  for (const auto* script : {&_script1, &_script2, &_script3})
    if (engine::Component* controller = script->Get()) controller->SetEnabled(true);
}

bool ActivarAtaque::TollPaid() const {
  const PeajeGoblin* keeper = _comprobarpago.Get();
  if (keeper && keeper->_pagado) return true;
  // Reached when the keeper is gone or its flag is not set. An empty name means no keeper was
  // found at creation, so the toll counts as unpaid without asking the saved progress.
  return !tollKeeperName_.empty() && SavedProgress::IsCollected(tollKeeperName_);
}

}  // namespace game
