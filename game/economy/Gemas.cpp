/*
 * Extends Pickup for gems: Take adds ValorGemas to the ScoreManager in charge, plays the particles
 * and marks the gem as collected.
 */
#include "game/economy/Gemas.h"

#include "engine/core/ClassBuilder.h"
#include "game/common/SavedProgress.h"
#include "game/economy/CounterSupport.h"
#include "game/economy/ScoreManager.h"

namespace game {

void Gemas::Describe(engine::ClassBuilder<Gemas>& c) {
  c.Field("ValorGemas", &Gemas::ValorGemas).State("_RB", &Gemas::_RB).State("_particulas", &Gemas::_particulas);
}

void Gemas::OnCreated() {
  Pickup::OnCreated();
  _RB = GetComponent<engine::PhysicsBody>();
  _particulas = GetComponent<engine::ParticleEffect>();
}

void Gemas::Take(engine::GameObject&) {
  // Without a counter in charge the error is logged and the amount is not added, but the gem is
  // still marked.
  if (auto* gems = CounterInCharge<ScoreManager>("ChangeScoreGemas", ValorGemas)) gems->ChangeScoreGemas(ValorGemas);
  if (engine::ParticleEffect* sparkle = _particulas.Get()) sparkle->Play();
  SavedProgress::MarkCollected(Owner());
}

}  // namespace game
