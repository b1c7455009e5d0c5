/*
 * Drives the boss through a fight and a retreat. During the fight each frame turns it toward the
 * player and checks the player's health, while contact with the player fixes a landing spot that
 * WaitAttack uses a moment later. EndFight closes this phase once, with `dialogoActivado` as its
 * latch, and sets `hasMoved`, after which the physics steps keep requesting Move. Those requests
 * go by name, so they depend on the bindings made in Describe.
 */
#include "game/bosses/CombatBoss.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/DataCheck.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/common/Shared.h"
#include "game/bosses/ConversationLink.h"
#include "game/dialogue/DialogueTrigger.h"
#include "game/vitals/PlayerHealth.h"

namespace game {
namespace {
const engine::NameId kCombat = engine::Intern("Combat");
const engine::NameId kIdle = engine::Intern("Idle");
const engine::NameId kPortal = engine::Intern("Portal");
const engine::NameId kAtaca = engine::Intern("Ataca");
const engine::NameId kMove = engine::Intern("Move");
constexpr float kGlideDelay = 1.5f;
// In units per second: Move multiplies it by the frame's delta.
constexpr float kGlideSpeed = 0.2f;
constexpr float kStopRadius = 0.1f;
constexpr float kConversationDelay = 5;
}  // namespace

void CombatBoss::OnCreated() {
  _anim = GetComponent<engine::Animator>();
  _sprit = GetComponent<engine::SpriteRenderer>();
  _collider = GetComponent<engine::CircleCollider>();
  _rb = GetComponent<engine::PhysicsBody>();
}

void CombatBoss::OnFirstFrame() {
  if (_anim) _anim->SetBool(kCombat, true);
  // Cleared whatever value was loaded, since OnFrame ends the fight only while this is false.
  dialogoActivado = false;
  if (_anim) _anim->SetTrigger(kAtaca);
}

void CombatBoss::OnFrame() {
  if (engine::GameObject* p = player.Get()) {
    const float px = p->Position().x, x = Owner().Position().x;
    // A player to the right mirrors the boss with an x scale of -1. At equal x neither branch runs
    // and the last facing stays.
    if (px > x) Owner().SetLocalScale({-1, 1, 1});
    else if (px < x) Owner().SetLocalScale({1, 1, 1});
  }
  // The limit is inclusive: at 51 the fight goes on, at 50 it ends. EndFight sets the flag tested
  // here, so it runs once.
  if (!dialogoActivado && _vidaPlayer && _vidaPlayer->totalhealth <= kEndOfFightHealth) EndFight();
}

void CombatBoss::EndFight() {
  if (_collider) _collider->SetEnabled(false);
  const int ignorePlayer = engine::Layers::IndexOf("IgnorePlayer");
  // A negative index means the project has no such layer; the boss then keeps the one it has.
  if (ignorePlayer >= 0) Owner().SetLayer(ignorePlayer);
  if (_anim) {
    _anim->SetBool(kCombat, false);
    _anim->SetBool(kIdle, true);
    _anim->SetBool(kPortal, true);
  }
  StartSequence(WaitDialogo());
  dialogoActivado = true;
  hasMoved = true;
}

// Each step of the retreat is taken 1.5 s after the physics step that asked for it.
void CombatBoss::OnPhysicsStep() {
  // `hasMoved` stays set after arrival, so requests go on and each later Move ends at its radius
  // check.
  if (hasMoved) GetScene().AddDelayedCall(*this, kMove, kGlideDelay, 0, false);
}

void CombatBoss::Move() {
  // A kinematic body is not moved by forces or gravity, which would otherwise compete with the
  // positions set below.
  if (_rb) _rb->SetType(engine::PhysicsBody::BodyType::Kinematic);
  engine::GameObject* stop = puntoDeDetencion.Get();
  if (!stop) return;
  const engine::Vec3 position = Owner().Position();
  const engine::Vec3 toStop = stop->Position() - position;
  // Measured in the plane, ignoring depth. Returning here also protects the division below: past
  // this point the length is above 0.1.
  if (toStop.XY().Length() <= kStopRadius) {
    if (_rb) _rb->SetVelocity({0, 0});
    return;
  }
  SetActive(_particulas, true);
  SetActive(_audio2, true);
  const float length = toStop.Length();
  const engine::Vec3 direction = toStop * (1.0f / length);
  // With the stop (3, 4, 0) away the length is 5 and the direction (0.6, 0.8). A delta of 0.02
  // gives a step of 0.004, so x moves by 0.0024 and y by 0.0032.
  const float step = kGlideSpeed * engine::Time::Delta();
  Owner().SetPosition({position.x + direction.x * step, position.y + direction.y * step, position.z});
}

void CombatBoss::OnTriggerEnter(engine::Collider& other) {
  if (!IsPlayer(other.Owner())) return;
  const engine::Vec3 playerPosition = other.Owner().Position();
  SetActive(luz, true);
  // A boss without one of its sounds still teleports all the way.
  SetActive(_audio1, false);
  SetActive(_audio2, false);
  if (_sprit) _sprit->SetEnabled(false);
  // Pairing the boss's x with the player's y makes the direction purely sideways. With the boss at
  // x 5 and the player at x 3 it is (-1, 0), and the default distance of 1.8 puts the landing spot
  // at 3 - 1.8 = 1.2, on the player's far side.
  bossPosition = {Owner().Position().x, playerPosition.y};
  const engine::Vec2 direction = (playerPosition.XY() - bossPosition).Normalized();
  teleportPosition = {playerPosition.x + direction.x * teleportDistance, playerPosition.y};
  StartSequence(WaitAttack());
}

// Counted from contact: the hidden jump and first sound at 0.2 s, the sprite back at 0.4 s, the
// attack trigger at 0.7 s and the sound off at 1.7 s. The landing spot was stored at contact, so a
// player who moves meanwhile does not shift it.
engine::Sequence CombatBoss::WaitAttack() {
  co_await engine::Wait(0.2f);
  SetActive(_audio1, true);
  Owner().SetPosition({teleportPosition.x, bossPosition.y, Owner().Position().z});
  co_await engine::Wait(0.2f);
  SetActive(luz, false);
  if (_sprit) _sprit->SetEnabled(true);
  co_await engine::Wait(0.3f);
  if (_anim) _anim->SetTrigger(kAtaca);
  co_await engine::Wait(1);
  SetActive(_audio1, false);
}

engine::Sequence CombatBoss::WaitDialogo() {
  co_await engine::Wait(kConversationDelay);
  StartConversation(_trigger.Get());
}

void CombatBoss::Rafaga() {
  if (!prefab) return;
  engine::Vec3 at = Owner().Position();
  // The marker's local offset is added to the boss's world position as it is, without the boss's
  // mirroring scale. A boss at (10, 2) with an offset of (1, 0.5) spawns at (11, 2.5).
  if (engine::GameObject* offset = _instanciador.Get()) at = at + offset->LocalPosition();
  engine::Instantiate(GetScene(), *prefab, at);
}

void CombatBoss::AbrirPortal() {
  // EndFight sets this flag 5 s before the conversation starts, so the portal can open from the
  // end of the fight on; earlier calls do nothing.
  if (dialogoActivado) SetActive(_portal, true);
}

void CombatBoss::Describe(engine::ClassBuilder<CombatBoss>& c) {
  // `Move` has to stay bound under exactly this text, because OnPhysicsStep requests it by name.
  c.Field("player", &CombatBoss::player)
      .Field("teleportDistance", &CombatBoss::teleportDistance)
      .Field("prefab", &CombatBoss::prefab)
      .Field("luz", &CombatBoss::luz)
      .Field("_instanciador", &CombatBoss::_instanciador)
      .Field("_vidaPlayer", &CombatBoss::_vidaPlayer)
      .Field("_trigger", &CombatBoss::_trigger)
      .Field("_portal", &CombatBoss::_portal)
      .Field("_particulas", &CombatBoss::_particulas)
      .Field("puntoDeDetencion", &CombatBoss::puntoDeDetencion)
      .Field("_audio1", &CombatBoss::_audio1)
      .Field("_audio2", &CombatBoss::_audio2)
      .Field("teleportPosition", &CombatBoss::teleportPosition)
      .Field("bossPosition", &CombatBoss::bossPosition)
      .Field("_sprit", &CombatBoss::_sprit)
      .Field("_anim", &CombatBoss::_anim)
      .Field("_collider", &CombatBoss::_collider)
      .State("dialogoActivado", &CombatBoss::dialogoActivado)
      .State("hasMoved", &CombatBoss::hasMoved)
      .Field("_rb", &CombatBoss::_rb)
      .Method<&CombatBoss::Rafaga>("Rafaga")
      .Method<&CombatBoss::AbrirPortal>("AbrirPortal")
      .Method<&CombatBoss::Move>("Move")
      .Sequence("WaitAttack", &CombatBoss::WaitAttack)
      .Sequence("WaitDialogo", &CombatBoss::WaitDialogo)
      .Check(&CombatBoss::CheckData);
}

// The two sound objects are not demanded here, in line with the teleport working without them.
void CombatBoss::CheckData(engine::DataCheck& check) const {
  check.Required(player, "player");
  check.Required(prefab, "prefab");
  check.Required(luz, "luz");
  check.Required(_instanciador, "_instanciador");
  check.Required(_vidaPlayer, "_vidaPlayer");
  check.Required(_trigger, "_trigger");
  check.Required(_portal, "_portal");
  check.Required(_particulas, "_particulas");
  check.Required(puntoDeDetencion, "puntoDeDetencion");
  check.NeedsOwn<engine::PhysicsBody>();
  check.NeedsOwn<engine::CircleCollider>();
  check.NeedsOwn<engine::Animator>();
  check.NeedsOwn<engine::SpriteRenderer>();
}

}  // namespace game
