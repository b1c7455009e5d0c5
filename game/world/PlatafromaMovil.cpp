/*
 * Moves the platform every frame and carries the player by parenting. OnFirstFrame sets the point
 * each leg is measured from; OnFrame turns back at the end of a leg and moves that point there.
 * `rider_` remembers the player's collider, while `carrying_` tells whether this platform has
 * taken the player as its child, so OnDisabled can let go and OnEnabled can take the player up
 * again. Changes of parent go through Carry and LetGo.
 */
#include "game/world/PlatafromaMovil.h"

#include <cmath>
#include <vector>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace game {
namespace {

constexpr std::string_view kRiderName = "Player";

}  // namespace

void PlatafromaMovil::Describe(engine::ClassBuilder<PlatafromaMovil>& c) {
  c.Field("VelocidadH", &PlatafromaMovil::VelocidadH)
      .Field("SentidoH", &PlatafromaMovil::SentidoH)
      .Field("VelocidadV", &PlatafromaMovil::VelocidadV)
      .Field("SentidoV", &PlatafromaMovil::SentidoV)
      .Field("MaxRecorridoPingPong", &PlatafromaMovil::MaxRecorridoPingPong)
      .Field("PlatformTransform", &PlatafromaMovil::PlatformTransform)
      .State("WalkedDistanceH", &PlatafromaMovil::WalkedDistanceH)
      .State("WalkedDistanceV", &PlatafromaMovil::WalkedDistanceV)
      .State("ReferencePingPongHPosition", &PlatafromaMovil::ReferencePingPongHPosition)
      .State("ReferencePingPongVPosition", &PlatafromaMovil::ReferencePingPongVPosition)
      .Check(&PlatafromaMovil::CheckData);
}

// The negated comparison also reports NaN, which a test for `<= 0` would let pass.
void PlatafromaMovil::CheckData(engine::DataCheck& check) const {
  // A leg of 0 would turn the platform back on every frame.
  if (MaxRecorridoPingPong != -1 && !(MaxRecorridoPingPong > 0))
    check.Problem("MaxRecorridoPingPong must be above 0, or -1 for a platform that never turns back");
}

void PlatafromaMovil::OnFirstFrame() {
  PlatformTransform = &Owner();
  const engine::Vec3 at = Owner().Position();
  ReferencePingPongHPosition = at.x;
  ReferencePingPongVPosition = at.y;
}

void PlatafromaMovil::OnFrame() {
  engine::GameObject& platform = Owner();
  const engine::Vec3 at = platform.Position();
  WalkedDistanceH = std::fabs(at.x - ReferencePingPongHPosition);
  WalkedDistanceV = std::fabs(at.y - ReferencePingPongVPosition);
  if (MaxRecorridoPingPong != -1) {
    // With a leg of 5 starting at x 0, the platform turns at x 5 or just past it and that spot
    // becomes the new reference, so the next turn comes about 5 units back, near x 0. The vertical
    // test below works the same way with its own reference.
    if (WalkedDistanceH >= MaxRecorridoPingPong) {
      SentidoH = SentidoH == DireccionH::Derecha ? DireccionH::Izquierda : DireccionH::Derecha;
      ReferencePingPongHPosition = at.x;
    }
    if (WalkedDistanceV >= MaxRecorridoPingPong) {
      SentidoV = SentidoV == DireccionV::Arriba ? DireccionV::Abajo : DireccionV::Arriba;
      ReferencePingPongVPosition = at.y;
    }
  }
  // The sign is set anew from the direction every frame, whatever sign the speed had. This has to
  // follow the turn above, so that a platform at the end of its leg already moves back in this
  // frame.
  VelocidadH = SentidoH == DireccionH::Derecha ? std::fabs(VelocidadH) : -std::fabs(VelocidadH);
  VelocidadV = SentidoV == DireccionV::Abajo ? -std::fabs(VelocidadV) : std::fabs(VelocidadV);
  const float dt = engine::Time::Delta();
  const engine::Vec2 step = engine::Rotate({VelocidadH * dt, VelocidadV * dt}, platform.Rotation());
  platform.SetPosition({at.x + step.x, at.y + step.y, at.z});
}

void PlatafromaMovil::OnTriggerEnter(engine::Collider& other) {
  if (other.Owner().Name() != kRiderName) return;
  rider_ = &other;
  Carry(other.Owner());
}

void PlatafromaMovil::OnTriggerExit(engine::Collider& other) {
  // Another collider of the player leaving does not end the ride; only the recorded one does.
  // LetGo still reads `rider_`, so the reset must come after it.
  if (other.Owner().Name() != kRiderName || rider_.Get() != &other) return;
  LetGo();
  rider_.Reset();
}

// Disabled, deactivated or about to be destroyed: the player stays in the level.
void PlatafromaMovil::OnDisabled() { LetGo(); }

// Enabled again under a player that stayed on it meanwhile: it carries the player again.
void PlatafromaMovil::OnEnabled() {
  engine::Collider* rider = rider_.Get();
  if (!rider || carrying_) return;
  std::vector<engine::Collider*> areas;
  Owner().GetComponents(areas);
  // Contact is tested afresh, because the player may have moved off while the platform was
  // disabled.
  for (engine::Collider* area : areas)
    if (area->IsTrigger() && area->IsActiveAndEnabled() && area->IsTouching(*rider)) return Carry(rider->Owner());
}

void PlatafromaMovil::Carry(engine::GameObject& rider) {
  rider.SetParent(&Owner(), true);
  carrying_ = true;
}

void PlatafromaMovil::LetGo() {
  // `rider_` is left as it is, so that OnEnabled can find the player again after a disable.
  if (!carrying_) return;
  carrying_ = false;
  engine::Collider* rider = rider_.Get();
  if (!rider || GetScene().TearingDown()) return;
  // Another platform may have taken the player over.
  if (rider->Owner().Parent() == &Owner()) rider->Owner().SetParent(nullptr, true);
}

}  // namespace game
