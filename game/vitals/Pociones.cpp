/*
 * Sends three button presses down one shared path that differs only in amount, slot and log text.
 * Use first checks that the player can be healed, then sends the healing as a message and takes
 * the unit from the stock directly.
 */
#include "game/vitals/Pociones.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Log.h"
#include "game/economy/ScoreTienda.h"
#include "game/player/PlayerMotion.h"
#include "game/vitals/PlayerHealth.h"

namespace game {
namespace {
const engine::NameId kAddHealth = engine::Intern("AddHealth");
}  // namespace

void Pociones::Fruta() { Use(fruta, Consumable::Fruta, "FrutaComida"); }
void Pociones::PocionMenor() { Use(pocionMenor, Consumable::PocionMenor, "Pocion Menor Tomada"); }
void Pociones::PocionMayor() { Use(pocionMayor, Consumable::PocionMayor, "Pocion Mayor Tomada"); }

void Pociones::Use(float amount, Consumable consumable, const char* message) {
  // Looked up again at each press, so no pointer to the health component is kept between presses.
  PlayerHealth* health = Player ? Player->GetComponent<PlayerHealth>() : nullptr;
  if (!Require(*this, health != nullptr, "Player (with its PlayerHealth)")) return;
  // At full health, or dead, a button does nothing at all: no healing, no spending.
  if (!(health->totalhealth > 0 && health->totalhealth < 100)) return;
  // The full amount is sent however little is missing: at health 95 a pocionMayor of 80 still
  // sends 80, and a cap is left to the receiver.
  Player->SendMessage(kAddHealth, engine::Value(amount));
  if (ScoreTienda* stock = ScoreTienda::instance.Get()) {
    // The -1 goes to the same three slots that PocionMapa fills with +1.
    switch (consumable) {
      case Consumable::Fruta: stock->Consumible1(-1); break;
      case Consumable::PocionMenor: stock->Consumible2(-1); break;
      case Consumable::PocionMayor: stock->Consumible3(-1); break;
    }
  }
  engine::Log::Info(message);
}

void Pociones::Describe(engine::ClassBuilder<Pociones>& c) {
  c.Field("fruta", &Pociones::fruta)
      .Field("pocionMenor", &Pociones::pocionMenor)
      .Field("pocionMayor", &Pociones::pocionMayor)
      .Field("Player", &Pociones::Player)
      .Method<&Pociones::Fruta>("Fruta")
      .Method<&Pociones::PocionMenor>("PocionMenor")
      .Method<&Pociones::PocionMayor>("PocionMayor");
}

}  // namespace game
