/*
 * Picks one of three localized text keys from the player's recorded cause of death and sets it on
 * a label. OnCreated finds the label and OnEnabled makes the choice, so the cause has to be
 * recorded on the player before the panel is enabled.
 */
#include "game/progress/MotivoDerrota.h"

#include "engine/core/ClassBuilder.h"
#include "game/common/Shared.h"

namespace game {

void MotivoDerrota::Describe(engine::ClassBuilder<MotivoDerrota>& c) {
  c.Field("player", &MotivoDerrota::player)
      .Field("_texto", &MotivoDerrota::_texto)
      .Field("claveCaida", &MotivoDerrota::claveCaida)
      .Field("claveGolpe", &MotivoDerrota::claveGolpe)
      .Field("claveAhogado", &MotivoDerrota::claveAhogado);
}

MotivoDerrota::MotivoDerrota() {
  claveCaida.id = engine::Intern("gameover.fallen");
  claveGolpe.id = engine::Intern("gameover.defeated");
  claveAhogado.id = engine::Intern("gameover.drowned");
}

void MotivoDerrota::OnCreated() {
  // An assigned label wins; the lookup serves a component placed on the label's own object.
  if (!_texto) _texto = GetComponent<engine::LocalizedText>();
}

void MotivoDerrota::OnEnabled() {
  engine::GameObject* who = player.Get();
  engine::LocalizedText* label = _texto.Get();
  // With either reference unset, the label keeps the text it has.
  if (!who || !label) return;
  const Mortal* vitals = MortalOf(*who);
  switch (vitals ? vitals->Death() : DeathCause::None) {
    case DeathCause::Hit: label->SetKey(claveGolpe.Key()); break;
    case DeathCause::Drowned: label->SetKey(claveAhogado.Key()); break;
    // A player without vitals, or one that left the level, fell.
    case DeathCause::Fell:
    case DeathCause::None: label->SetKey(claveCaida.Key()); break;
  }
}

}  // namespace game
