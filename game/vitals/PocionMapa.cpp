#include "game/vitals/PocionMapa.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Scene.h"
#include "game/economy/ScoreTienda.h"
#include "game/common/SavedProgress.h"
#include "game/common/Shared.h"

namespace game {
namespace {
// The remains stay while the pickup sound and the burst play out.
constexpr float kRemainsSeconds = 2;
}  // namespace

void PocionMapa::CheckData(engine::DataCheck& check) const {
  if (consumible < 1 || consumible > 3)
    check.Problem("consumible must be 1 (apple), 2 (lesser potion) or 3 (greater potion), not " + std::to_string(consumible));
}

void PocionMapa::OnCreated() {
  _renderer = GetComponent<engine::SpriteRenderer>();
  _collider = GetComponent<engine::Collider>();
  _audio = GetComponent<engine::AudioSource>();
  _Hijo = Owner().Child(0);
  _RB = GetComponent<engine::PhysicsBody>();
}

void PocionMapa::OnTriggerEnter(engine::Collider& other) {
  if (!IsLivePlayer(other.Owner())) return;
  if (ScoreTienda* stock = ScoreTienda::instance.Get()) {
    if (consumible == 2) stock->Consumible2(1);
    else if (consumible == 3) stock->Consumible3(1);
    else stock->Consumible1(1);
  }
  if (_audio) _audio->SetEnabled(true);
  if (_collider) _collider->SetEnabled(false);
  if (_renderer) _renderer->SetEnabled(false);
  if (_RB) _RB->SetSimulated(false);
  if (_Hijo) _Hijo->SetActive(false);
  if (burstParticles) burstParticles->SetActive(true);
  SavedProgress::MarkCollected(Owner());
  GetScene().Destroy(&Owner(), kRemainsSeconds);
}

void PocionMapa::Describe(engine::ClassBuilder<PocionMapa>& c) {
  c.Field("_renderer", &PocionMapa::_renderer)
      .Field("_collider", &PocionMapa::_collider)
      .Field("burstParticles", &PocionMapa::burstParticles)
      .Field("_Hijo", &PocionMapa::_Hijo)
      .Field("_audio", &PocionMapa::_audio)
      .Field("_RB", &PocionMapa::_RB)
      .Field("consumible", &PocionMapa::consumible)
      .Check(&PocionMapa::CheckData);
}
ENGINE_REGISTER(PocionMapa);

}  // namespace game
