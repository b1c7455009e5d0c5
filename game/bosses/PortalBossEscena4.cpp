/*
 * Holds the object still until a timed sequence sets `_shot`, then moves it toward the player on
 * each physics step. The object tagged Player is looked up once, at creation, and with no such
 * object the portal stays where it is. The flag and the collider change together in the sequence,
 * so the portal cannot chase before it can touch.
 */
#include "game/bosses/PortalBossEscena4.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/DataCheck.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace game {
namespace {
const engine::NameId kPlayer = engine::Intern("Player");
constexpr float kDormantTime = 6;
}  // namespace

void PortalBossEscena4::OnCreated() {
  _collider = GetComponent<engine::CircleCollider>();
  target = GetScene().FindWithTag(kPlayer);
}

void PortalBossEscena4::OnFirstFrame() {
  _shot = false;
  if (_collider) _collider->SetEnabled(false);
  StartSequence(ShotPortal());
}

engine::Sequence PortalBossEscena4::ShotPortal() {
  co_await engine::Wait(kDormantTime);
  if (_collider) _collider->SetEnabled(true);
  _shot = true;
}

void PortalBossEscena4::OnPhysicsStep() {
  engine::GameObject* player = target.Get();
  if (!_shot || !player) return;
  // Only x and y enter the step, so the player's depth has no effect. With `speed` 3 and a delta
  // of 0.02 s the portal moves at most 0.06 units.
  const engine::Vec3 from(Owner().Position().XY());
  const engine::Vec3 to(player->Position().XY());
  Owner().SetPosition(engine::MoveTowards(from, to, speed * engine::Time::Delta()));
}

void PortalBossEscena4::Describe(engine::ClassBuilder<PortalBossEscena4>& c) {
  c.Field("speed", &PortalBossEscena4::speed)
      .Field("target", &PortalBossEscena4::target)
      .Field("_collider", &PortalBossEscena4::_collider)
      .State("_shot", &PortalBossEscena4::_shot)
      .Sequence("ShotPortal", &PortalBossEscena4::ShotPortal)
      .Check(&PortalBossEscena4::CheckData);
}

void PortalBossEscena4::CheckData(engine::DataCheck& check) const { check.NeedsOwn<engine::CircleCollider>(); }

}  // namespace game
