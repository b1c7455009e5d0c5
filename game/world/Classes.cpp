/*
 * Hands the component classes of the world module to the engine, one call per type. The list
 * carries no settings: what a class exposes to data is set out in its own Describe, so a new field
 * or method needs no change here. The includes and the calls run in the same order, which makes a
 * missing entry easy to spot by comparing the two.
 */
#include "game/world/Classes.h"

#include "engine/core/ClassBuilder.h"
#include "game/world/AbrirPortal.h"
#include "game/world/ActivarAtaque.h"
#include "game/world/ActivarObjeto.h"
#include "game/world/Addforce2D.h"
#include "game/world/CamTrailer.h"
#include "game/world/ConfinarPlayerCamara.h"
#include "game/world/Destroy.h"
#include "game/world/FINlevel1.h"
#include "game/world/Impulse.h"
#include "game/world/Letrero.h"
#include "game/world/MasterMusica.h"
#include "game/world/MoveNubes.h"
#include "game/world/Orbitar.h"
#include "game/world/Parallax.h"
#include "game/world/Parallax2.h"
#include "game/world/PasoDeEscenas.h"
#include "game/world/PlatafromaMovil.h"
#include "game/world/Portal.h"
#include "game/world/Portal2.h"
#include "game/world/Puente.h"
#include "game/world/Puertas.h"
#include "game/world/Puzzle2Muros.h"
#include "game/world/PuzzleCastillo1.h"
#include "game/world/Runas.h"
#include "game/world/SonidoOn.h"
#include "game/world/Vagon.h"
#include "game/world/VerificadorPiedras.h"
#include "game/world/destroyPlataform.h"

namespace game {

// One line per class of the module: a new class adds its own.
void RegisterWorldClasses() {
  using engine::RegisterClass;
  // A misspelt class name or a forgotten include stops the build here, but a class left out of the
  // list compiles without any complaint.
  RegisterClass<AbrirPortal>();
  RegisterClass<ActivarAtaque>();
  RegisterClass<ActivarObjeto>();
  RegisterClass<Addforce2D>();
  RegisterClass<CamTrailer>();
  RegisterClass<ConfinarPlayerCamara>();
  RegisterClass<Destroy>();
  RegisterClass<FINlevel1>();
  RegisterClass<Impulse>();
  RegisterClass<Letrero>();
  RegisterClass<MasterMusica>();
  RegisterClass<MoveNubes>();
  RegisterClass<Orbitar>();
  RegisterClass<Parallax>();
  // A separate type from Parallax despite the shared name, so it needs its own call; the same goes
  // for Portal and Portal2.
  RegisterClass<Parallax2>();
  RegisterClass<PasoDeEscenas>();
  RegisterClass<PlatafromaMovil>();
  RegisterClass<Portal>();
  RegisterClass<Portal2>();
  RegisterClass<Puente>();
  RegisterClass<Puertas>();
  RegisterClass<Puzzle2Muros>();
  RegisterClass<PuzzleCastillo1>();
  RegisterClass<Runas>();
  RegisterClass<SonidoOn>();
  RegisterClass<Vagon>();
  RegisterClass<VerificadorPiedras>();
  // Capitals sort before lower case, which puts this class last rather than beside Destroy.
  RegisterClass<destroyPlataform>();
}

}  // namespace game
