/*
 * A stored integer decides at creation whether the zone's object is active at all. Entry switches
 * three referenced objects off, skipping those not set, and exit stores the integer and switches
 * the zone itself off. Both trigger callbacks ignore objects without the player tag.
 */
#include "game/player/InicioBotonesOff.h"

#include "engine/core/ClassBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Store.h"

namespace game {
namespace {
const engine::NameId kPlayer = engine::Intern("Player");

void Deactivate(const engine::Ref<engine::GameObject>& object) {
  if (object) object->SetActive(false);
}
}  // namespace

// A key that was never written reads as 0, so the zone starts active; a stored 1 turns it off.
void InicioBotonesOff::OnCreated() { Owner().SetActive(engine::Store::Get().GetInt(inicioJuegoKey, 0) != 1); }

void InicioBotonesOff::OnTriggerEnter(engine::Collider& other) {
  if (!other.Owner().CompareTag(kPlayer)) return;
  Deactivate(_boton1);
  Deactivate(_boton2);
  Deactivate(_joystick);
}

void InicioBotonesOff::OnTriggerExit(engine::Collider& other) {
  if (!other.Owner().CompareTag(kPlayer)) return;
  engine::Store& store = engine::Store::Get();
  store.SetInt(inicioJuegoKey, 1);
  store.Save();
  Owner().SetActive(false);
}

void InicioBotonesOff::Describe(engine::ClassBuilder<InicioBotonesOff>& c) {
  c.Field("_boton1", &InicioBotonesOff::_boton1)
      .Field("_boton2", &InicioBotonesOff::_boton2)
      .Field("_joystick", &InicioBotonesOff::_joystick);
}

}  // namespace game
