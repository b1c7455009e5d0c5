/*
 * Adds a share of the camera's x movement since the last frame to the layer's position, so the
 * layer starts from wherever it was placed. OnFirstFrame finds the camera and records the position
 * that the first OnFrame measures from; without a camera OnFrame does nothing.
 */
#include "game/world/Parallax2.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace game {

void Parallax2::Describe(engine::ClassBuilder<Parallax2>& c) {
  c.Field("parallaxSpeed", &Parallax2::parallaxSpeed)
      .Field("mainCamera", &Parallax2::mainCamera)
      .State("previousCameraPosition", &Parallax2::previousCameraPosition);
}

void Parallax2::OnFirstFrame() {
  static const engine::NameId kMainCamera = engine::Intern("MainCamera");
  mainCamera = GetScene().FindWithTag(kMainCamera);
  if (!mainCamera) {
    engine::Log::Error(
        "No se ha asignado la cámara principal. Asegúrate de que haya una cámara etiquetada como 'MainCamera' en la "
        "escena.");
    return;
  }
  previousCameraPosition = mainCamera->Position();
}

void Parallax2::OnFrame() {
  const engine::GameObject* camera = mainCamera.Get();
  if (!camera) return;
  const engine::Vec3 seen = camera->Position();
  engine::GameObject& layer = Owner();
  // A camera going from x 10 to 12 at a speed of 0.5 gives a shift of 1, turned onto the layer's
  // own x axis.
  const engine::Vec2 shift = engine::Rotate({(seen.x - previousCameraPosition.x) * parallaxSpeed, 0}, layer.Rotation());
  const engine::Vec3 at = layer.Position();
  layer.SetPosition({at.x + shift.x, at.y + shift.y, at.z});
  previousCameraPosition = seen;
}

}  // namespace game
