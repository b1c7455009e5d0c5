/*
 * Lets the player free a villager by pressing the interact button inside its trigger.
 * OnTriggerEnter picks the side to run to; OnTriggerStay swaps the touch buttons and, on a press,
 * starts the effects, the Wait sequence and the delayed destruction. Wait then sets _liberar,
 * which lets OnPhysicsStep move the object.
 */
#include "game/dialogue/NpcRun.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/common/Shared.h"

namespace game {

void NpcRun::Describe(engine::ClassBuilder<NpcRun>& c) {
  c.Field("_speed", &NpcRun::_speed)
      .Field("_direccion", &NpcRun::_direccion)
      .Field("_liberar", &NpcRun::_liberar)
      .Field("_emoji", &NpcRun::_emoji)
      .Field("_scriptBotonPress", &NpcRun::_scriptBotonPress)
      .Field("_botonInteract", &NpcRun::_botonInteract)
      .Field("_botonAttack", &NpcRun::_botonAttack)
      .Field("_interrogacion", &NpcRun::_interrogacion)
      .Sequence("Wait", &NpcRun::Wait);
}

void NpcRun::OnFirstFrame() {
  _rigidbody = GetComponent<engine::PhysicsBody>();
  _anim = GetComponent<engine::Animator>();
  // Takes the first source found under a child, in child order; one on the villager's own object
  // is not considered.
  for (engine::GameObject* child : Owner().Children())
    if (engine::AudioSource* source = child->GetComponentInChildren<engine::AudioSource>(true)) {
      _audio = source;
      break;
    }
  SetActive(_emoji, false);
}

void NpcRun::OnTriggerEnter(engine::Collider& other) {
  if (!IsPlayer(other.Owner())) return;
  // A draw of 1 means left, anything else right. The x scale takes the same sign as _direccion, so
  // the sprite is mirrored to match the run.
  if (engine::Random::Range(0, 2) == 1) {
    _direccion = -1;
    Owner().SetLocalScale({-1.2f, 1.2f, 1});
  } else {
    _direccion = 1;
    Owner().SetLocalScale({1.2f, 1.2f, 1});
  }
}

void NpcRun::OnTriggerStay(engine::Collider& other) {
  if (!IsPlayer(other.Owner())) return;
  playerNear_ = true;
  SetActive(_interrogacion, false);
  SetActive(_botonAttack, false);
  SetActive(_botonInteract, true);
  const BotonPress* button = _scriptBotonPress.Get();
  // A missing button script counts as not pressed; the touch buttons have been swapped by then
  // either way.
  if (!button || !button->_bottonPressed) return;
  SetActive(_emoji, true);
  if (engine::AudioSource* cheer = _audio.Get()) cheer->Play();
  if (engine::Animator* anim = _anim.Get()) anim->SetTrigger("Liberar");
  StartSequence(Wait());
  GetScene().Destroy(&Owner(), 4);
}

void NpcRun::OnTriggerExit(engine::Collider& other) {
  if (!IsPlayer(other.Owner())) return;
  playerNear_ = false;
  SetActive(_botonInteract, false);
  SetActive(_botonAttack, true);
}

// Gone while the player still stands by: the touch controls get their attack button back,
// as if the player had walked away.
void NpcRun::OnDestroyed() {
  // playerNear_ is still true here if the villager goes before an exit was handled. During scene
  // teardown the buttons are left as they are.
  if (!playerNear_ || GetScene().TearingDown()) return;
  SetActive(_botonInteract, false);
  SetActive(_botonAttack, true);
}

engine::Sequence NpcRun::Wait() {
  // Of the 4 s between the press and the destruction, about 3.7 s remain for running: some 11
  // units at the default _speed of 3.
  co_await engine::Wait(0.3f);
  _liberar = true;
}

void NpcRun::OnPhysicsStep() {
  if (!_liberar) return;
  engine::Vec3 p = Owner().Position();
  p.x += _speed * static_cast<float>(_direccion) * engine::Time::Delta();
  Owner().SetPosition(p);
}

}  // namespace game
