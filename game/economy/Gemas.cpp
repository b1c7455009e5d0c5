#include "game/economy/Gemas.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Scene.h"
#include "game/economy/CounterSupport.h"
#include "game/economy/PickupParts.h"
#include "game/economy/ScoreManager.h"
#include "game/common/SavedProgress.h"

namespace game {

using namespace pickup;

void Gemas::Describe(engine::ClassBuilder<Gemas>& c) {
  c.Field("ValorGemas", &Gemas::ValorGemas)
      .Field("_audio", &Gemas::_audio)
      .Field("_renderer", &Gemas::_renderer)
      .Field("_collider", &Gemas::_collider)
      .Field("_RB", &Gemas::_RB)
      .Field("_particulas", &Gemas::_particulas);
}
ENGINE_REGISTER(Gemas);

void Gemas::OnCreated() {
  FindParts(*this);
  _particulas = GetComponent<engine::ParticleEffect>();
}

void Gemas::OnTriggerEnter(engine::Collider& other) {
  if (collected_ || !IsLivePlayer(other.Owner())) return;
  collected_ = true;
  Switch(_audio, true);
  if (auto* gems = CounterInCharge<ScoreManager>("ChangeScoreGemas", ValorGemas)) gems->ChangeScoreGemas(ValorGemas);
  Switch(_collider, false);
  Switch(_renderer, false);
  Sparkle(_particulas);
  SavedProgress::MarkCollected(Owner());
  GetScene().Destroy(&Owner(), kRemoveAfter);
}

}  // namespace game
