/*
 * Moves loot in two phases: a timed arc with the colliders off, then an accelerating chase of the
 * player with them on. OnCreated fixes the start point, sideways speed and target; OnFrame sets
 * positions directly.
 */
#include "game/economy/PopOut.h"

#include <algorithm>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"

namespace game {
namespace {
const engine::NameId kPlayer = engine::Intern("Player");
}  // namespace

void PopOut::Describe(engine::ClassBuilder<PopOut>& c) {
  c.Field("velocidadX", &PopOut::velocidadX)
      .Field("velocidadY", &PopOut::velocidadY)
      .Field("gravedad", &PopOut::gravedad)
      .Field("tiempoArco", &PopOut::tiempoArco)
      .Field("atraccion", &PopOut::atraccion);
}

void PopOut::OnCreated() {
  start_ = Owner().Position().XY();
  vx_ = engine::Random::Range(-velocidadX, velocidadX);
  player_ = GetScene().FindWithTag(kPlayer);
  SetCollidersEnabled(false);
  if (tiempoArco <= 0) EndArc();
}

void PopOut::OnFrame() {
  const float dt = engine::Time::Delta();
  const engine::Vec3 p = Owner().Position();
  if (!arcDone_) {
    // Clamping to tiempoArco ends the arc at the same point at any frame rate. With the defaults
    // it ends 5 * 0.45 - 0.5 * 14 * 0.45 * 0.45 = 0.83 units above the start.
    elapsed_ = std::min(elapsed_ + dt, tiempoArco);
    const float t = elapsed_;
    Owner().SetPosition({start_.x + vx_ * t, start_.y + velocidadY * t - 0.5f * gravedad * t * t, p.z});
    if (elapsed_ >= tiempoArco) EndArc();
    return;
  }
  engine::GameObject* player = player_.Get();
  if (!player || !player->ActiveInHierarchy()) return;
  const engine::Vec2 to = player->Position().XY() - p.XY();
  const float distance = to.Length();
  speed_ += atraccion * dt;
  // Capped at the remaining distance, so a fast piece lands on the player instead of overshooting.
  const float step = std::min(speed_ * dt, distance);
  // The guard avoids dividing by zero when already there.
  if (distance > 0) Owner().SetPosition({p.x + to.x / distance * step, p.y + to.y / distance * step, p.z});
}

void PopOut::EndArc() {
  arcDone_ = true;
  SetCollidersEnabled(true);
}

void PopOut::SetCollidersEnabled(bool enabled) {
  for (const auto& component : Owner().Components())
    if (auto* collider = engine::AsA<engine::Collider>(*component)) collider->SetEnabled(enabled);
}

}  // namespace game
