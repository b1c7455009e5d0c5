#include "game/vitals/Vidas.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Log.h"
#include "game/common/Shared.h"

namespace game {
namespace {
const engine::NameId kAddHealth = engine::Intern("AddHealth");
}  // namespace

void Vidas::OnCreated() {
  Pickup::OnCreated();
  _Hijo = Owner().Child(0);
}

void Vidas::Take(engine::GameObject& player) {
  // Health plays no part: a pickup touched at full health is used up all the same.
  player.SendMessageUpwards(kAddHealth, engine::Value(healthRestoration));
  engine::Log::Info("Pocion recibida");
  SetActive(_Hijo, false);
  SetActive(burstParticles, true);
}

void Vidas::Describe(engine::ClassBuilder<Vidas>& c) {
  c.Field("healthRestoration", &Vidas::healthRestoration)
      .Field("burstParticles", &Vidas::burstParticles)
      .State("_Hijo", &Vidas::_Hijo);
}

}  // namespace game
