/*
 * Pushes its own body once, on the first frame, with an impulse set in the data.
 */
#include "game/world/Addforce2D.h"

#include "engine/core/ClassBuilder.h"

namespace game {

void Addforce2D::Describe(engine::ClassBuilder<Addforce2D>& c) {
  c.Field("FuerzaX", &Addforce2D::FuerzaX)
      .Field("FuerzaY", &Addforce2D::FuerzaY)
      .Field("_MyRB", &Addforce2D::_MyRB)
      .Check(&Addforce2D::CheckData);
}

void Addforce2D::CheckData(engine::DataCheck& check) const { check.NeedsOwn<engine::PhysicsBody>(); }

void Addforce2D::OnFirstFrame() {
  // Overwrites a _MyRB set in the data, so the push goes to the body on this object.
  _MyRB = GetComponent<engine::PhysicsBody>();
  if (engine::PhysicsBody* body = _MyRB.Get()) body->AddImpulse({FuerzaX, FuerzaY});
}

}  // namespace game
