#include "game/economy/Monedas.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Scene.h"
#include "game/economy/CounterSupport.h"
#include "game/economy/PickupParts.h"
#include "game/economy/ScoreMonedas.h"
#include "game/common/SavedProgress.h"

namespace game {

using namespace pickup;

void Monedas::Describe(engine::ClassBuilder<Monedas>& c) {
  c.Field("ValorMonedas", &Monedas::ValorMonedas)
      .Field("_audio", &Monedas::_audio)
      .Field("_renderer", &Monedas::_renderer)
      .Field("_collider", &Monedas::_collider)
      .Field("_RB", &Monedas::_RB)
      .Field("_particulas", &Monedas::_particulas);
}
ENGINE_REGISTER(Monedas);

void Monedas::OnCreated() {
  FindParts(*this);
  _particulas = GetComponent<engine::ParticleEffect>();
}

void Monedas::OnTriggerEnter(engine::Collider& other) {
  if (collected_ || !IsLivePlayer(other.Owner())) return;
  collected_ = true;
  Switch(_audio, true);
  Sparkle(_particulas);
  Switch(_collider, false);
  Switch(_renderer, false);
  if (auto* coins = CounterInCharge<ScoreMonedas>("ChangeScoreMonedas", ValorMonedas))
    coins->ChangeScoreMonedas(ValorMonedas);
  StopSimulating(_RB);
  SavedProgress::MarkCollected(Owner());
  GetScene().Destroy(&Owner(), kRemoveAfter);
}

}  // namespace game
