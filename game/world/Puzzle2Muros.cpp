/*
 * Runs a wall as a cycle with two phases, both in OnFrame: moving, where it sets the body's
 * velocity and casts a short ray ahead, and pausing, where it only counts time. A ray hit starts
 * the pause, and the end of the pause turns the wall round. `direccion` and `colisionBajando` both
 * tell the heading, so CambiarDireccion changes them together. At a bottom stop
 * DesactivarObjetoHijo runs beside the pause and hides what the stop has shown.
 */
#include "game/world/Puzzle2Muros.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/common/Shared.h"

namespace game {
namespace {

constexpr engine::Vec3 kUp{0, 1, 0};
constexpr engine::Vec3 kDown{0, -1, 0};

}  // namespace

void Puzzle2Muros::Describe(engine::ClassBuilder<Puzzle2Muros>& c) {
  c.Field("velocidadSubida", &Puzzle2Muros::velocidadSubida)
      .Field("velocidadBajada", &Puzzle2Muros::velocidadBajada)
      .Field("capaColision", &Puzzle2Muros::capaColision)
      .Field("radioChoque", &Puzzle2Muros::radioChoque)
      .Field("tiempoPausaSubida", &Puzzle2Muros::tiempoPausaSubida)
      .Field("tiempoPausaBajada", &Puzzle2Muros::tiempoPausaBajada)
      .Field("objetoHijo", &Puzzle2Muros::objetoHijo)
      .Field("sonido", &Puzzle2Muros::sonido)
      .Field("rb", &Puzzle2Muros::rb)
      .Field("direccion", &Puzzle2Muros::direccion)
      .State("enPausa", &Puzzle2Muros::enPausa)
      .State("tiempoPausaActual", &Puzzle2Muros::tiempoPausaActual)
      .Field("tiempoPausaConfigurado", &Puzzle2Muros::tiempoPausaConfigurado)
      .State("colisionBajando", &Puzzle2Muros::colisionBajando)
      .Sequence("DesactivarObjetoHijo", &Puzzle2Muros::DesactivarObjetoHijo)
      .Check(&Puzzle2Muros::CheckData);
}

void Puzzle2Muros::CheckData(engine::DataCheck& check) const {
  check.NeedsOwn<engine::PhysicsBody>();
  if (capaColision.bits == 0) check.Problem("capaColision lists no layer, so the wall never stops");
  if (!(radioChoque > 0)) check.Problem("radioChoque must be above 0, so the wall can see what stops it");
  if (objetoHijo) check.Required(sonido, "sonido (shown with objetoHijo)");
}

void Puzzle2Muros::OnFirstFrame() {
  rb = GetComponent<engine::PhysicsBody>();
  SetActive(objetoHijo, false);
}

void Puzzle2Muros::OnFrame() {
  // The frame that ends a pause only turns the direction; speed and ray start again in the next
  // frame.
  if (enPausa) {
    tiempoPausaActual += engine::Time::Delta();
    if (tiempoPausaActual >= tiempoPausaConfigurado) {
      enPausa = false;
      CambiarDireccion();
    }
    return;
  }
  engine::PhysicsBody* body = rb.Get();
  const engine::Vec2 heading = direccion.XY();
  // The comparison is exact: a `direccion` other than (0, 1, 0) takes the falling speed.
  const float speed = direccion == kUp ? velocidadSubida : velocidadBajada;
  if (body) body->SetVelocity(heading * speed);

  const engine::Vec3 at = Owner().Position();
  if (!engine::PhysicsWorld::Of(GetScene()).Raycast(at.XY(), heading, radioChoque, capaColision)) return;
  enPausa = true;
  tiempoPausaActual = 0;
  // Set before the sequence starts, because DesactivarObjetoHijo waits for this same value. With
  // the default values a stop lasts 2 s at the top and 1 s at the bottom.
  tiempoPausaConfigurado = colisionBajando ? tiempoPausaBajada : tiempoPausaSubida;
  if (body) body->SetVelocity({0, 0});
  if (colisionBajando && objetoHijo) {
    SetActive(objetoHijo, true);
    SetActive(sonido, true);
    StartSequence(DesactivarObjetoHijo());
  }
}

void Puzzle2Muros::CambiarDireccion() {
  direccion = direccion == kUp ? kDown : kUp;
  colisionBajando = !colisionBajando;
}

engine::Sequence Puzzle2Muros::DesactivarObjetoHijo() {
  co_await engine::Wait(tiempoPausaConfigurado);
  if (objetoHijo) {
    SetActive(objetoHijo, false);
    SetActive(sonido, false);
  }
}

}  // namespace game
