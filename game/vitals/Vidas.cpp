#include "game/vitals/Vidas.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/common/Shared.h"

namespace game {
namespace {
const engine::NameId kAddHealth = engine::Intern("AddHealth");
// The remains stay while the pickup sound and the burst play out.
constexpr float kRemainsSeconds = 2;
}  // namespace

void Vidas::OnCreated() {
  _renderer = GetComponent<engine::SpriteRenderer>();
  _collider = GetComponent<engine::Collider>();
  _audio = GetComponent<engine::AudioSource>();
  _Hijo = Owner().Child(0);
}

void Vidas::OnTriggerEnter(engine::Collider& other) {
  if (!IsLivePlayer(other.Owner())) return;
  // Health plays no part: a pickup touched at full health is used up all the same.
  other.Owner().SendMessageUpwards(kAddHealth, engine::Value(healthRestoration));
  engine::Log::Info("Pocion recibida");
  if (_audio) _audio->SetEnabled(true);
  if (_collider) _collider->SetEnabled(false);
  if (_renderer) _renderer->SetEnabled(false);
  if (_Hijo) _Hijo->SetActive(false);
  if (burstParticles) burstParticles->SetActive(true);
  GetScene().Destroy(&Owner(), kRemainsSeconds);
}

void Vidas::Describe(engine::ClassBuilder<Vidas>& c) {
  c.Field("healthRestoration", &Vidas::healthRestoration)
      .Field("_renderer", &Vidas::_renderer)
      .Field("_collider", &Vidas::_collider)
      .Field("burstParticles", &Vidas::burstParticles)
      .Field("_Hijo", &Vidas::_Hijo)
      .Field("_audio", &Vidas::_audio);
}
ENGINE_REGISTER(Vidas);

}  // namespace game
