/*
 * Moves the boss between chasing and charging, with `target` as the switch. While it is set, each
 * frame measures the distance, turns to the player and either closes in or idles. Contact with the
 * player clears it, zeroes the speed and triggers the charge animation. Impulse, Jump and Espadas
 * are the attack's steps, bound by name in Describe, and PostStun looks the player up again and
 * restores a speed, which resumes the chase.
 */
#include "game/bosses/MiniBoss.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/DataCheck.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/common/Shared.h"
#include "game/player/ComboPlayer.h"

namespace game {
namespace {
const engine::NameId kPlayer = engine::Intern("Player");
const engine::NameId kIdle = engine::Intern("Idle");
const engine::NameId kCarga = engine::Intern("Carga");
// The lunge's sideways push toward the player, the hop's upward one, and the chase speed
// after every recovery, whatever the designer set at first.
constexpr float kLungeImpulse = 4;
constexpr float kHopImpulse = 4;
constexpr float kRecoverySpeed = 0.8f;

// Depth is left out, so objects on different z layers still compare by what is seen on screen.
float PlanarDistance(engine::Vec3 a, engine::Vec3 b) { return (a.XY() - b.XY()).Length(); }
}  // namespace

void MiniBoss::OnFirstFrame() {
  _ScriptPlayer = GetScene().FindComponent<ComboPlayer>();
  SetActive(_barraVida, false);
  SetActive(_musicaEscena, false);
  SetActive(_musicaCombat, true);
  target = GetScene().FindWithTag(kPlayer);
  if (target) range = PlanarDistance(Owner().Position(), target->Position());
  anim = GetComponent<engine::Animator>();
  _MyRB = GetComponent<engine::PhysicsBody>();
  _render = GetComponent<engine::SpriteRenderer>();
}

void MiniBoss::OnFrame() {
  engine::GameObject* player = target.Get();
  if (!player) return;  // charging: nothing until PostStun
  range = PlanarDistance(Owner().Position(), player->Position());
  Face(player->Position().x);
  // The limit is inclusive, and `distance` is read anew each frame, so a change to it takes effect
  // at once.
  if (range <= distance) {
    if (_render) _render->SetFlipX(true);
    Combate();
  } else {
    SetIdle(true);
  }
}

void MiniBoss::Face(float playerX) {
  const float x = Owner().Position().x;
  if (playerX > x) {
    Owner().SetLocalScale({-1, 1, 0});
    // The flag is false with the player on the right and true on the left. It outlives `target`,
    // which is already cleared when Impulse needs to know the side. At equal x the last value
    // stays.
    _MiraDrcha = false;
  } else if (playerX < x) {
    Owner().SetLocalScale({1, 1, 0});
    _MiraDrcha = true;
  }
}

void MiniBoss::Combate() {
  // Shown on the first approach and not hidden again when the player moves out of range.
  SetActive(_barraVida, true);
  SetIdle(false);
  Move();
}

void MiniBoss::Move() {
  // Move is also bound by name and can be called without Combate, so it switches idling off and
  // checks the target for itself.
  SetIdle(false);
  engine::GameObject* player = target.Get();
  if (!player) return;
  engine::Vec3 from(Owner().Position().XY());
  engine::Vec3 to(player->Position().XY());
  // At a speed of 0.8 and a delta of 0.02 the step is 0.016. MoveTowards stops at its goal, so a
  // long frame does not carry the boss past the player.
  Owner().SetPosition(engine::MoveTowards(from, to, speed * engine::Time::Delta()));
}

// Repeats for as long as the overlap lasts, so a player still touching the boss after PostStun
// sets off the next charge.
void MiniBoss::OnTriggerStay(engine::Collider& other) {
  if (!IsPlayer(other.Owner())) return;
  speed = 0;
  if (anim) anim->SetTrigger(kCarga);
  // Without a target OnFrame returns early, so the boss neither turns nor walks during the charge.
  target = nullptr;
}

void MiniBoss::Impulse() {
  // Cleared here as well, so that a lunge not preceded by contact also stops the chase.
  target = nullptr;
  speed = 0;
  // Negative x is left: with the player on the right the flag is false and the push is +4. The
  // upward part comes from the data.
  if (_MyRB) _MyRB->AddImpulse({_MiraDrcha ? -kLungeImpulse : kLungeImpulse, FuerzaY});
  if (_particulas) _particulas->Play();
  if (_particulasPolvo) _particulasPolvo->Play();
}

void MiniBoss::Jump() {
  target = nullptr;
  speed = 0;
  // Purely vertical, so the hop adds no sideways push of its own.
  if (_MyRB) _MyRB->AddImpulse({0, kHopImpulse});
}

void MiniBoss::Espadas() {
  // A player in the air gets no sword: the blade comes out of the ground.
  ComboPlayer* player = _ScriptPlayer.Get();
  if (!player || !player->_isGrounded || !PrefabEspada || !InstanciadorEspada) return;
  engine::Instantiate(GetScene(), *PrefabEspada, InstanciadorEspada->Position());
}

void MiniBoss::PostStun() {
  // If nothing carries the tag, the target stays null and the boss keeps standing; the speed alone
  // does not move it.
  target = GetScene().FindWithTag(kPlayer);
  speed = kRecoverySpeed;
}

void MiniBoss::SetIdle(bool idle) {
  if (anim) anim->SetBool(kIdle, idle);
}

void MiniBoss::Describe(engine::ClassBuilder<MiniBoss>& c) {
  c.Field("_render", &MiniBoss::_render)
      .Field("_MiraDrcha", &MiniBoss::_MiraDrcha)
      .Field("target", &MiniBoss::target)
      .Field("_particulas", &MiniBoss::_particulas)
      .Field("_particulasPolvo", &MiniBoss::_particulasPolvo)
      .Field("anim", &MiniBoss::anim)
      .Field("speed", &MiniBoss::speed)
      .Field("distance", &MiniBoss::distance)
      .Field("FuerzaX", &MiniBoss::FuerzaX)
      .Field("FuerzaY", &MiniBoss::FuerzaY)
      .Field("_barraVida", &MiniBoss::_barraVida)
      .Field("PrefabEspada", &MiniBoss::PrefabEspada)
      .Field("InstanciadorEspada", &MiniBoss::InstanciadorEspada)
      .Field("_ScriptPlayer", &MiniBoss::_ScriptPlayer)
      .Field("_Audio0", &MiniBoss::_Audio0)
      .Field("_Audio1", &MiniBoss::_Audio1)
      .Field("_Audio2", &MiniBoss::_Audio2)
      .Field("_musicaCombat", &MiniBoss::_musicaCombat)
      .Field("_musicaEscena", &MiniBoss::_musicaEscena)
      .Field("_MyRB", &MiniBoss::_MyRB)
      .Field("range", &MiniBoss::range)
      .Method<&MiniBoss::Combate>("Combate")
      .Method<&MiniBoss::Move>("Move")
      .Method<&MiniBoss::Impulse>("Impulse")
      .Method<&MiniBoss::Jump>("Jump")
      .Method<&MiniBoss::Espadas>("Espadas")
      .Method<&MiniBoss::PostStun>("PostStun")
      .Check(&MiniBoss::CheckData);
}

// Particle effects are not demanded because Impulse tests them first. `target`, `anim` and
// `_ScriptPlayer` are missing from the list because OnFirstFrame fills them in.
void MiniBoss::CheckData(engine::DataCheck& check) const {
  check.Required(_barraVida, "_barraVida");
  check.Required(PrefabEspada, "PrefabEspada");
  check.Required(InstanciadorEspada, "InstanciadorEspada");
  check.Required(_musicaCombat, "_musicaCombat");
  check.Required(_Audio0, "_Audio0");
  check.Required(_Audio1, "_Audio1");
  check.Required(_Audio2, "_Audio2");
  check.NeedsOwn<engine::PhysicsBody>();
  check.NeedsOwn<engine::Animator>();
  check.NeedsOwn<engine::SpriteRenderer>();
}

}  // namespace game
