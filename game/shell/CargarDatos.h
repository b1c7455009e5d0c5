#pragma once

#include "engine/core/Component.h"
#include "engine/scene/EventHook.h"

namespace game {

// Remembers the player's language as an index into the list of available locales (stored
// under "NumeroIdioma"), selects it shortly after the scene starts and switches it when the
// player picks another. Conversation triggers read `_idioma` to pick their language.
class CargarDatos : public engine::Component {
  ENGINE_CLASS(CargarDatos, engine::Component)

 public:
  engine::EventHook CargarDependencias;  // run before the first frame, right after the index is read
  int _idioma = 0;

  void CargarIdioma();
  // Selects the locale of `_idioma`. One outside the list is not selected: the shown language
  // stays, and so `_idioma` follows it, for conversations to match what is on screen.
  void InicioIdioma();
  // Bound to the language buttons.
  void CambiarIdioma(int indiceIdioma);
  // Stores `_idioma` and writes the store to disk at once: a choice made just before the game
  // is closed must not be lost.
  void GuardarIdioma();

  void OnFirstFrame() override;
};

}  // namespace game
