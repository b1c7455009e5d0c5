/*
 * Adds the coin's own part to the shared pickup: Pickup's trigger handler decides when the coin is
 * taken and calls Take, then hides and destroys the object.
 */
#include "game/economy/Monedas.h"

#include "engine/core/ClassBuilder.h"
#include "game/common/SavedProgress.h"
#include "game/economy/CounterSupport.h"
#include "game/economy/ScoreMonedas.h"

namespace game {

void Monedas::Describe(engine::ClassBuilder<Monedas>& c) {
  c.Field("ValorMonedas", &Monedas::ValorMonedas)
      .State("_RB", &Monedas::_RB)
      .State("_particulas", &Monedas::_particulas);
}

void Monedas::OnCreated() {
  // Fills the sound, renderer and collider refs that the base handler uses after Take.
  Pickup::OnCreated();
  _RB = GetComponent<engine::PhysicsBody>();
  _particulas = GetComponent<engine::ParticleEffect>();
}

void Monedas::Take(engine::GameObject&) {
  if (engine::ParticleEffect* sparkle = _particulas.Get()) sparkle->Play();
  // Without a counter the value is not added, but the coin is still flagged and removed.
  if (auto* coins = CounterInCharge<ScoreMonedas>("ChangeScoreMonedas", ValorMonedas))
    coins->ChangeScoreMonedas(ValorMonedas);
  StopSimulating(_RB);
  SavedProgress::MarkCollected(Owner());
}

}  // namespace game
