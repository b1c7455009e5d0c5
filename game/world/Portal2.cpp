#include "game/world/Portal2.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/platform/Store.h"
#include "engine/render/SpriteRenderer.h"
#include "game/common/Shared.h"
#include "game/common/SavedProgress.h"
#include "game/world/LevelExit.h"
#include "game/world/Swallow.h"

namespace game {

void Portal2::Describe(engine::ClassBuilder<Portal2>& c) {
  c.Field("_escena", &Portal2::_escena)
      .Field("_joint", &Portal2::_joint)
      .Field("_transform", &Portal2::_transform)
      .Sequence("Espera", &Portal2::Espera)
      .Sequence("Escena", &Portal2::Escena)
      .Check(&Portal2::CheckData);
}

void Portal2::CheckData(engine::DataCheck& check) const {
  check.Required(_transform, "_transform");
  check.NeedsOwn<engine::FixedJoint>();
  check.NeedsOwn<engine::PhysicsBody>();
}

void Portal2::OnCreated() { _joint = GetComponent<engine::FixedJoint>(); }

// A collider is judged by the object whose body it belongs to: the player's sword hit box is
// the player reaching in, not an untagged prop to swallow (that would destroy the sword and
// close a level's only way out), and a prop is swallowed whole.
void Portal2::OnTriggerStay(engine::Collider& other) {
  engine::PhysicsBody* body = other.AttachedBody();
  engine::GameObject& object = body ? body->Owner() : other.Owner();
  if (IsPlayer(object)) {
    if (playerTaken_) return;
    playerTaken_ = true;
    StartSequence(Espera());
    Pin(other);
    _escena = engine::Store::Get().GetInt(SavedProgress::kNumEscena);
    StartSequence(Escena());
  } else if (LevelExit::IsUntagged(object)) {
    if (propTaken_) return;
    propTaken_ = true;
    Pin(other);
    StartSequence(Espera());
    GetScene().Destroy(&object, 2);
  }
}

void Portal2::Pin(engine::Collider& other) {
  engine::FixedJoint* joint = _joint.Get();
  engine::PhysicsBody* body = other.AttachedBody();
  if (!joint || !body) return;
  joint->SetEnabled(true);
  joint->SetConnectedBody(body);
}

engine::Sequence Portal2::Espera() {
  co_await SpinAndShrink(_transform);
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(false);
  co_await engine::Wait(1);
  Owner().SetActive(false);
}

engine::Sequence Portal2::Escena() {
  co_await engine::Wait(0.5f);
  LevelExit::GoTo(_escena + 1, *this, true);
}

}  // namespace game
