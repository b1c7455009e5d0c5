#include "game/economy/Hachas.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Scene.h"
#include "game/economy/CounterSupport.h"
#include "game/economy/PickupParts.h"
#include "game/economy/ScoreManagerHachas.h"

namespace game {

using namespace pickup;

void Hachas::Describe(engine::ClassBuilder<Hachas>& c) {
  c.Field("_collider", &Hachas::_collider)
      .Field("_renderer", &Hachas::_renderer)
      .Field("_audio", &Hachas::_audio)
      .Field("_RB", &Hachas::_RB)
      .Field("ValorHachas", &Hachas::ValorHachas);
}
ENGINE_REGISTER(Hachas);

void Hachas::OnFirstFrame() { FindParts(*this); }

void Hachas::OnTriggerEnter(engine::Collider& other) {
  if (collected_ || !IsLivePlayer(other.Owner())) return;
  collected_ = true;
  Switch(_audio, true);
  if (auto* axes = CounterInCharge<ScoreManagerHachas>("ChangeScoreHachas", ValorHachas))
    axes->ChangeScoreHachas(ValorHachas);
  Switch(_collider, false);
  Switch(_renderer, false);
  StopSimulating(_RB);
  GetScene().Destroy(&Owner(), kRemoveAfter);
}

}  // namespace game
