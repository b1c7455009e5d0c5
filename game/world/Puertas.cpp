/*
 * Runs a timed chain when the player enters: particles and a body handed over to the physics, then
 * sound, then the pool. Leaving works apart from that chain: it switches the pool off at once and
 * destroys it 2 s later.
 */
#include "game/world/Puertas.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/common/Shared.h"

namespace game {

void Puertas::Describe(engine::ClassBuilder<Puertas>& c) {
  c.Field("_rb", &Puertas::_rb)
      .Field("_particulas", &Puertas::_particulas)
      .Field("_pool", &Puertas::_pool)
      .Field("_audio", &Puertas::_audio)
      .Sequence("Particulas", &Puertas::Particulas)
      .Check(&Puertas::CheckData);
}

void Puertas::CheckData(engine::DataCheck& check) const {
  check.NeedsOwn<engine::PhysicsBody>();
  check.Required(_particulas, "_particulas");
  check.Required(_pool, "_pool");
  check.Required(_audio, "_audio");
}

void Puertas::OnCreated() { _rb = GetComponent<engine::PhysicsBody>(); }

void Puertas::OnTriggerEnter(engine::Collider& other) {
  if (IsPlayer(other.Owner())) StartSequence(Particulas());
}

void Puertas::OnTriggerExit(engine::Collider& other) {
  if (!IsPlayer(other.Owner())) return;
  SetActive(_pool, false);
  GetScene().Destroy(_pool.Get(), 2);
}

// A pool the player already took away by leaving stays gone.
engine::Sequence Puertas::Particulas() {
  // Counted from the entry, the waits add up: particles and the dynamic body come at 0.5 s, sound
  // on and particles off at 1.5 s, and the pool at 21.5 s.
  co_await engine::Wait(0.5f);
  SetActive(_particulas, true);
  if (engine::PhysicsBody* body = _rb.Get()) body->SetType(engine::PhysicsBody::BodyType::Dynamic);
  co_await engine::Wait(1);
  SetActive(_audio, true);
  SetActive(_particulas, false);
  co_await engine::Wait(20);
  SetActive(_pool, true);
}

}  // namespace game
