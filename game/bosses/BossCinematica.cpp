/*
 * Drives the boss in two ways: OnFrame moves it from waypoint to waypoint, and sequences run the
 * timed parts that a trigger or the end button starts. The two meet in _isWalking, which arrivals,
 * the player's touch and the summoning clear, and which WaitSecond and invocarPortal set again.
 * BotonTerminarDialogo stops all running sequences before it starts the summoning and the
 * clean-up. OnDisabled finishes a clean-up that the boss does not live to complete.
 */
#include "game/bosses/BossCinematica.h"

#include <algorithm>

#include "engine/core/ClassBuilder.h"
#include "engine/core/DataCheck.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joints.h"
#include "game/common/Shared.h"
#include "game/bosses/ConversationLink.h"
#include "game/dialogue/DialogueTrigger.h"

namespace game {
namespace {
const engine::NameId kIdle = engine::Intern("Idle");
const engine::NameId kPortal = engine::Intern("Portal");
const engine::NameId kAtaca = engine::Intern("Ataca");
const engine::NameId kPortalTag = engine::Intern("Portal");
// The clean-up schedule, in seconds after the end of the dialogue.
constexpr float kCameraOff = 13;
constexpr float kPortalOff = 15;
constexpr float kCinematicGone = 20;
}  // namespace

void BossCinematica::OnCreated() {
  // These replace whatever references the data gave. Either may come back empty, so later uses
  // test them first.
  _animator = GetComponent<engine::Animator>();
  _spriteR = GetComponent<engine::SpriteRenderer>();
}

void BossCinematica::OnFirstFrame() {
  _isWalking = true;
  if (_spriteR) _spriteR->SetFlipX(true);
}

// siguentePunto comes from data and may be out of range, which gives null, as does an empty
// reference. An empty list makes every index out of range, so OnFrame returns before it divides by
// the list's size.
engine::GameObject* BossCinematica::CurrentWaypoint() const {
  if (siguentePunto < 0 || siguentePunto >= static_cast<int>(puntosDeMovimiento.size())) return nullptr;
  return puntosDeMovimiento[static_cast<size_t>(siguentePunto)].Get();
}

void BossCinematica::OnFrame() {
  engine::GameObject* waypoint = CurrentWaypoint();
  if (!waypoint) return;
  if (_isWalking) Move(*waypoint);
  // Also while standing: each arrival (re)starts the conversation.
  if ((Owner().Position().XY() - waypoint->Position().XY()).Length() < distanciaMinima) {
    StartConversation(_scriptDialogeTrigger.Get());
    _isWalking = false;
    if (_animator) _animator->SetBool(kIdle, true);
    // After the last waypoint comes the first: with three, (2 + 1) % 3 = 0. The index moves on at
    // once, so the next frame measures the distance to the next waypoint.
    siguentePunto = (siguentePunto + 1) % static_cast<int>(puntosDeMovimiento.size());
  }
}

void BossCinematica::Move(engine::GameObject& waypoint) {
  // Positions are set directly, which a joint cannot hold back: the portal's hold is kept here.
  if (heldByPortal_) return;
  const engine::Vec3 from(Owner().Position().XY());
  const engine::Vec3 to(waypoint.Position().XY());
  // speed is in units per second: 3 over a frame of 0.02 s gives a step of 0.06.
  Owner().SetPosition(engine::MoveTowards(from, to, speed * engine::Time::Delta()));
}

void BossCinematica::Flip() {
  engine::GameObject* waypoint = CurrentWaypoint();
  if (!_spriteR || !waypoint) return;
  // The sprite is flipped when the waypoint is to the left or at the same x: a boss at 6 with a
  // waypoint at 4 is flipped.
  _spriteR->SetFlipX(!(waypoint->Position().x > Owner().Position().x));
}

void BossCinematica::OnTriggerEnter(engine::Collider& other) {
  if (IsPlayer(other.Owner())) {
    _isWalking = false;
    // The panel goes, and with it the conversation: left unfinished, it would refuse every
    // later one.
    CutConversationShort(_scriptDialogeTrigger.Get());
    StartSequence(WaitSecond());
  }
  if (other.Owner().CompareTag(kPortalTag)) {
    StartSequence(Espera());
    HoldInPortal(other.Owner());
    // Nothing clears this flag, so Move stays blocked even when a sequence sets _isWalking again
    // later.
    heldByPortal_ = true;
  }
}

// The joint sits on the portal and gets the boss's body before it is enabled, so it does not start
// without one. If the portal has no joint, heldByPortal_ alone keeps the boss in place.
void BossCinematica::HoldInPortal(engine::GameObject& portal) {
  auto* joint = portal.GetComponent<engine::FixedJoint>();
  if (!joint) return;
  joint->SetConnectedBody(GetComponent<engine::PhysicsBody>());
  joint->SetEnabled(true);
}

engine::Sequence BossCinematica::WaitSecond() {
  co_await engine::Wait(1);
  if (_animator) _animator->SetTrigger(kAtaca);
  // With its panel gone the end button cannot be pressed: after the attack the boss goes on
  // as if it had been (or, when it had, simply walks on).
  co_await engine::Wait(kWalkOnAfterAttack);
  // A press during the waits stops this sequence, so endPressed_ being set here means the press
  // came before the player's touch. While the summoning runs, walking is left to invocarPortal,
  // which turns it on at its end.
  if (!endPressed_) BotonTerminarDialogo();
  else if (!summoning_) _isWalking = true;
}

void BossCinematica::BotonTerminarDialogo() {
  endPressed_ = true;
  // An invocarPortal that is stopped midway never reaches the line that clears this.
  summoning_ = false;
  StopAllSequences();
  StartSequence(invocarPortal());
  StartSequence(BorrarCinematica());
}

engine::Sequence BossCinematica::invocarPortal() {
  summoning_ = true;
  _isWalking = false;
  // Arriving has already moved the index on, so the boss turns towards the waypoint it will walk
  // to next.
  Flip();
  if (_animator) _animator->SetBool(kPortal, true);
  SetActive(_portal, true);
  co_await engine::Wait(5);
  if (_animator) _animator->SetBool(kPortal, false);
  _isWalking = true;
  summoning_ = false;
}

// The constants count from the start, so each wait is a difference: 13 s, then 15 - 13 = 2 s, then
// 20 - 15 = 5 s. A second press starts the count again from zero.
engine::Sequence BossCinematica::BorrarCinematica() {
  cleanupStart_ = engine::Time::Now();
  cleanupPending_ = true;
  co_await engine::Wait(kCameraOff);
  SetActive(DesactivarCam, false);
  co_await engine::Wait(kPortalOff - kCameraOff);
  SetActive(_portal, false);
  co_await engine::Wait(kCinematicGone - kPortalOff);
  // Cleared before the destruction, which may disable this boss too; OnDisabled would otherwise
  // schedule the removal again.
  cleanupPending_ = false;
  if (engine::GameObject* root = DestroyCine.Get()) GetScene().Destroy(root);
}

// The boss vanishes into its portal 11.1 s after touching it, and its sequences end with it:
// the clean-up goes on without it, on the same schedule.
void BossCinematica::OnDisabled() {
  if (!cleanupPending_) return;
  cleanupPending_ = false;
  // Hiding that is still due happens at once, and only the removal keeps its time. At 14 s the
  // camera is already off, the portal is hidden now and the root goes in 20 - 14 = 6 s.
  const double elapsed = engine::Time::Now() - cleanupStart_;
  if (elapsed < kCameraOff) SetActive(DesactivarCam, false);
  if (elapsed < kPortalOff) SetActive(_portal, false);
  if (engine::GameObject* root = DestroyCine.Get())
    GetScene().Destroy(root, static_cast<float>(std::max(0.0, kCinematicGone - elapsed)));
}

engine::Sequence BossCinematica::Espera() {
  engine::GameObject& self = Owner();
  self.SetLocalScale({0.8f, 0.8f, 0});
  self.SetLocalRotation(45);
  co_await engine::Wait(0.1f);
  self.SetLocalRotation(90);
  co_await engine::Wait(0.1f);
  self.SetLocalRotation(135);
  self.SetLocalScale({0.4f, 0.4f, 0});
  co_await engine::Wait(0.1f);
  for (float degrees : {180.0f, 225.0f, 270.0f, 315.0f}) {
    self.SetLocalRotation(degrees);
    co_await engine::Wait(0.1f);
  }
  self.SetLocalRotation(360);
  co_await engine::Wait(0.2f);
  self.SetLocalScale({0.1f, 0.1f, 0});
  co_await engine::Wait(0.2f);
  // The boss is invisible after 1.1 s (seven turns of 0.1 s and two waits of 0.2 s), but its
  // object stays active for 10 s more, so its other sequences go on until then.
  if (_spriteR) _spriteR->SetEnabled(false);
  co_await engine::Wait(10);
  self.SetActive(false);
}

void BossCinematica::Rafaga() {
  if (!PrefabRafaga) return;
  engine::Vec3 at = Owner().Position();
  // The marker's local position serves as a plain offset: a boss at (2, 1) and a marker at (0.5,
  // 0) spawn the prefab at (2.5, 1). Without a marker it appears at the boss.
  if (engine::GameObject* offset = InstanciadorRafaga.Get()) at = at + offset->LocalPosition();
  engine::Instantiate(GetScene(), *PrefabRafaga, at);
}

void BossCinematica::Describe(engine::ClassBuilder<BossCinematica>& c) {
  c.Field("speed", &BossCinematica::speed)
      .Field("puntosDeMovimiento", &BossCinematica::puntosDeMovimiento)
      .Field("_isWalking", &BossCinematica::_isWalking)
      .Field("_animator", &BossCinematica::_animator)
      .Field("_spriteR", &BossCinematica::_spriteR)
      .Field("_scriptDialogeTrigger", &BossCinematica::_scriptDialogeTrigger)
      .Field("siguentePunto", &BossCinematica::siguentePunto)
      .Field("distanciaMinima", &BossCinematica::distanciaMinima)
      .Field("PrefabRafaga", &BossCinematica::PrefabRafaga)
      .Field("InstanciadorRafaga", &BossCinematica::InstanciadorRafaga)
      .Field("_panelUI", &BossCinematica::_panelUI)
      .Field("DesactivarCam", &BossCinematica::DesactivarCam)
      .Field("DestroyCine", &BossCinematica::DestroyCine)
      .Field("_portal", &BossCinematica::_portal)
      .Method<&BossCinematica::Rafaga>("Rafaga")
      .Method<&BossCinematica::BotonTerminarDialogo>("BotonTerminarDialogo")
      .Sequence("WaitSecond", &BossCinematica::WaitSecond)
      .Sequence("invocarPortal", &BossCinematica::invocarPortal)
      .Sequence("BorrarCinematica", &BossCinematica::BorrarCinematica)
      .Sequence("Espera", &BossCinematica::Espera)
      .Check(&BossCinematica::CheckData);
}

void BossCinematica::CheckData(engine::DataCheck& check) const {
  if (puntosDeMovimiento.empty()) check.Problem("puntosDeMovimiento lists no waypoint, so the boss never arrives");
  for (size_t i = 0; i < puntosDeMovimiento.size(); ++i)
    check.Required(puntosDeMovimiento[i], "puntosDeMovimiento[" + std::to_string(i) + "]");
  check.Required(_scriptDialogeTrigger, "_scriptDialogeTrigger");
  check.Required(PrefabRafaga, "PrefabRafaga");
  check.Required(InstanciadorRafaga, "InstanciadorRafaga");
  check.Required(DesactivarCam, "DesactivarCam");
  check.Required(DestroyCine, "DestroyCine");
  check.Required(_portal, "_portal");
  check.NeedsOwn<engine::PhysicsBody>();
}

}  // namespace game
