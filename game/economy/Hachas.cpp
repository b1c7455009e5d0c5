/*
 * Extends Pickup for axes: Take adds ValorHachas to the ScoreManagerHachas in charge and then
 * stops the body's simulation.
 */
#include "game/economy/Hachas.h"

#include "engine/core/ClassBuilder.h"
#include "game/economy/CounterSupport.h"
#include "game/economy/ScoreManagerHachas.h"

namespace game {

void Hachas::Describe(engine::ClassBuilder<Hachas>& c) {
  c.State("_RB", &Hachas::_RB).Field("ValorHachas", &Hachas::ValorHachas);
}

void Hachas::OnCreated() {
  // This override replaces the base version, so Pickup's own setup has to be called explicitly.
  Pickup::OnCreated();
  _RB = GetComponent<engine::PhysicsBody>();
}

void Hachas::Take(engine::GameObject&) {
  if (auto* axes = CounterInCharge<ScoreManagerHachas>("ChangeScoreHachas", ValorHachas))
    axes->ChangeScoreHachas(ValorHachas);
  StopSimulating(_RB);
}

}  // namespace game
