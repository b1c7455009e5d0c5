/*
 * Starts a cart's wheels by walking exactly two levels down from `padre`. CheckData walks the same
 * two levels from Owner(), the object that OnCreated puts into `padre`, so both see the same
 * wheels.
 */
#include "game/world/Vagon.h"

#include "engine/core/ClassBuilder.h"
#include "engine/physics/Joints.h"

namespace game {

void Vagon::Describe(engine::ClassBuilder<Vagon>& c) {
  c.Field("padre", &Vagon::padre).Method<&Vagon::Arrancar>("Arrancar").Check(&Vagon::CheckData);
}

void Vagon::CheckData(engine::DataCheck& check) const {
  size_t wheels = 0;
  for (const engine::GameObject* part : Owner().Children())
    for (const engine::GameObject* wheel : part->Children()) {
      if (wheel->GetComponent<engine::WheelJoint>()) ++wheels;
      else check.Problem(wheel->Path() + " has no WheelJoint for Arrancar to start");
    }
  if (wheels == 0) check.Problem("no grandchild carries a WheelJoint, so Arrancar starts nothing");
}

void Vagon::OnCreated() { padre = &Owner(); }

void Vagon::Arrancar() {
  const engine::GameObject* cart = padre.Get();
  if (!cart) return;
  // A joint on the cart itself, on a direct child or below a grandchild is not reached.
  for (const engine::GameObject* part : cart->Children())
    for (const engine::GameObject* wheel : part->Children())
      if (auto* joint = wheel->GetComponent<engine::WheelJoint>()) joint->SetUseMotor(true);
}

}  // namespace game
