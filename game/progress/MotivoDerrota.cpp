#include "game/progress/MotivoDerrota.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Scene.h"
#include "game/Shared.h"

namespace game {

void MotivoDerrota::Describe(engine::ClassBuilder<MotivoDerrota>& c) {
  c.Field("player", &MotivoDerrota::player)
      .Field("_texto", &MotivoDerrota::_texto)
      .Field("textoCaida", &MotivoDerrota::textoCaida)
      .Field("textoGolpe", &MotivoDerrota::textoGolpe)
      .Field("textoAhogado", &MotivoDerrota::textoAhogado);
}
ENGINE_REGISTER(MotivoDerrota);

void MotivoDerrota::OnCreated() {
  if (!_texto) _texto = GetComponent<engine::UIText>();
}

void MotivoDerrota::OnEnabled() {
  engine::GameObject* who = player.Get();
  engine::UIText* label = _texto.Get();
  if (!who || !label) return;
  const Mortal* vitals = MortalOf(*who);
  switch (vitals ? vitals->Death() : DeathCause::None) {
    case DeathCause::Hit: label->SetText(textoGolpe); break;
    case DeathCause::Drowned: label->SetText(textoAhogado); break;
    // A player without vitals, or one that left the level, fell.
    case DeathCause::Fell:
    case DeathCause::None: label->SetText(textoCaida); break;
  }
}

}  // namespace game
