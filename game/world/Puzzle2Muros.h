#pragma once

#include "engine/core/Component.h"
#include "engine/core/DataCheck.h"
#include "engine/core/Layers.h"
#include "engine/physics/PhysicsBody.h"

namespace game {

// A wall that moves up and down on its own: it rises until a short ray ahead of it touches a
// collider of `capaColision`, stands `tiempoPausaSubida`, falls until the ray touches one, and
// stands `tiempoPausaBajada` with `objetoHijo` and `sonido` shown. Moves through its body's
// velocity, so its body should be kinematic (or dynamic without gravity).
class Puzzle2Muros : public engine::Component {
  ENGINE_CLASS(Puzzle2Muros, engine::Component)

 public:
  float velocidadSubida = 1;
  float velocidadBajada = 2;
  engine::LayerMask capaColision;
  float radioChoque = 0.1f;  // length of the probe ray from the wall's position
  float tiempoPausaSubida = 2;
  float tiempoPausaBajada = 1;
  engine::Ref<engine::GameObject> objetoHijo;  // optional: shown during the bottom pause
  engine::Ref<engine::GameObject> sonido;      // shown with objetoHijo
  engine::Ref<engine::PhysicsBody> rb;         // its own, found before the first frame
  engine::Vec3 direccion{0, 1, 0};
  bool enPausa = false;
  float tiempoPausaActual = 0;
  float tiempoPausaConfigurado = 0;
  bool colisionBajando = false;  // moving down: the next stop is a bottom stop

  engine::Sequence DesactivarObjetoHijo();

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void CheckData(engine::DataCheck& check) const;
  void CambiarDireccion();
};

}  // namespace game
