/*
 * Places the layer from the camera's absolute position, not from its movement: with a factor of
 * 0.5 and the camera at x 10, the layer sits at x 5 wherever it was before, with z set to 0.
 */
#include "game/world/Parallax.h"

#include "engine/core/ClassBuilder.h"

namespace game {

void Parallax::Describe(engine::ClassBuilder<Parallax>& c) {
  c.Field("_velocidadParallax", &Parallax::_velocidadParallax)
      .Field("_camara", &Parallax::_camara)
      .Field("_lockY", &Parallax::_lockY);
}

void Parallax::OnPhysicsStep() {
  const engine::GameObject* camera = _camara.Get();
  if (!camera) return;
  const engine::Vec3 seen = camera->Position();
  const float y = _lockY ? Owner().Position().y : seen.y * _velocidadParallax;
  Owner().SetPosition({seen.x * _velocidadParallax, y, 0});
}

}  // namespace game
