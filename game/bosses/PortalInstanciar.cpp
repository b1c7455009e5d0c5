/*
 * Runs a timed arrival as one sequence started on the first frame, while the trigger callback
 * hides the player who enters the area. Both work on the same `player` object: the callback
 * switches it off and the last step of the sequence switches it on.
 */
#include "game/bosses/PortalInstanciar.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/DataCheck.h"
#include "game/common/Shared.h"

namespace game {
namespace {
constexpr float kEffectInterval = 2;
}  // namespace

void PortalInstanciar::OnFirstFrame() {
  _collider = GetComponent<engine::CircleCollider>();
  StartSequence(Activar());
}

void PortalInstanciar::OnTriggerEnter(engine::Collider& other) {
  if (IsPlayer(other.Owner())) SetActive(player, false);
}

engine::Sequence PortalInstanciar::Activar() {
  if (energia) {
    co_await engine::Wait(kEffectInterval);
    SetActive(energia, true);
  }
  if (portal) {
    co_await engine::Wait(kEffectInterval);
    SetActive(portal, true);
  }
  if (player) {
    // The waits add up: with both effects set and `time` 3, the player returns 2 + 2 + 3 = 7 s
    // after the start.
    co_await engine::Wait(static_cast<float>(time));
    // The collider goes off before the player comes back; otherwise the reappearing player could
    // enter the area and be hidden again.
    if (_collider) _collider->SetEnabled(false);
    SetActive(player, true);
  }
}

void PortalInstanciar::Describe(engine::ClassBuilder<PortalInstanciar>& c) {
  c.Field("player", &PortalInstanciar::player)
      .Field("energia", &PortalInstanciar::energia)
      .Field("portal", &PortalInstanciar::portal)
      .Field("time", &PortalInstanciar::time)
      .Field("_collider", &PortalInstanciar::_collider)
      .Sequence("Activar", &PortalInstanciar::Activar)
      .Check(&PortalInstanciar::CheckData);
}

void PortalInstanciar::CheckData(engine::DataCheck& check) const { check.NeedsOwn<engine::CircleCollider>(); }

}  // namespace game
