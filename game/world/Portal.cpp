/*
 * Handles the contact once in OnTriggerStay, guarded by `swallowed_`, which is not lowered again
 * here; Espera then runs the timed part over the following frames. The two share `_escena`: the
 * contact reads it from the store, and Espera adds 1 to it on leaving.
 */
#include "game/world/Portal.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joints.h"
#include "engine/platform/Store.h"
#include "engine/render/SpriteRenderer.h"
#include "game/common/SavedProgress.h"
#include "game/world/LevelExit.h"
#include "game/world/Swallow.h"

namespace game {

void Portal::Describe(engine::ClassBuilder<Portal>& c) {
  c.Field("_escena", &Portal::_escena).Sequence("Espera", &Portal::Espera).Check(&Portal::CheckData);
}

void Portal::CheckData(engine::DataCheck& check) const { check.NeedsOwn<engine::PhysicsBody>(); }

void Portal::OnTriggerStay(engine::Collider& other) {
  engine::GameObject& portal = other.Owner();
  if (swallowed_ || !LevelExit::IsPortal(portal)) return;
  swallowed_ = true;
  StartSequence(Espera());
  SavedProgress::ClearLevelProgress();
  engine::FixedJoint* joint = portal.GetComponent<engine::FixedJoint>();
  engine::PhysicsBody* body = GetComponent<engine::PhysicsBody>();
  if (joint && body) {
    joint->SetEnabled(true);
    joint->SetConnectedBody(body);
  } else if (!joint) {
    engine::Log::Error("Portal on " + Owner().Path() + ": the portal " + portal.Path() +
                       " has no FixedJoint to hold the body it swallows");
  }
  // Reading this after starting Espera is still in time, since the sequence uses `_escena` only
  // after the shrinking and a 2 s wait.
  _escena = engine::Store::Get().GetInt(SavedProgress::kNumEscena);
}

engine::Sequence Portal::Espera() {
  co_await SpinAndShrink(&Owner());
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(false);
  co_await engine::Wait(2);
  // A stored 3 leads to build index 4, which GoTo also stores if the build list contains it.
  LevelExit::GoTo(_escena + 1, *this, true);
  co_await engine::Wait(10);
  Owner().SetActive(false);
}

}  // namespace game
