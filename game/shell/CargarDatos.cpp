/*
 * Restores the stored language at scene start and saves a new pick. CargarIdioma fills _idioma,
 * the CargarDependencias hook runs, and InicioIdioma selects the locale after a short delay; a
 * later change goes through CambiarIdioma, which selects first and then stores.
 */
#include "game/shell/CargarDatos.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Store.h"
#include "game/common/SavedProgress.h"

namespace game {

void CargarDatos::Describe(engine::ClassBuilder<CargarDatos>& c) {
  c.Field("CargarDependencias", &CargarDatos::CargarDependencias)
      .Field("_idioma", &CargarDatos::_idioma)
      .Method<&CargarDatos::CargarIdioma>("CargarIdioma")
      .Method<&CargarDatos::InicioIdioma>("InicioIdioma")
      .Method<&CargarDatos::CambiarIdioma>("CambiarIdioma")
      .Method<&CargarDatos::GuardarIdioma>("GuardarIdioma");
}

void CargarDatos::OnFirstFrame() {
  CargarIdioma();
  // The string is the name under which Describe registers the method. The delay puts the selection
  // after the hook below.
  Invoke("InicioIdioma", 0.1f);
  if (!CargarDependencias.Empty()) CargarDependencias.Invoke();
}

void CargarDatos::CargarIdioma() { _idioma = engine::Store::Get().GetInt(SavedProgress::kNumeroIdioma, 0); }

void CargarDatos::InicioIdioma() {
  auto& languages = engine::Localization::Get();
  if (languages.SelectLocale(_idioma)) return;
  engine::Log::Error("CargarDatos: the stored language " + std::to_string(_idioma) + " is not one of the " +
                     std::to_string(languages.LocaleCount()) + " languages; keeping " +
                     std::to_string(languages.SelectedIndex()));
  // Corrected in memory, not in the store: a stored 7 among 3 languages is read and refused again
  // at the next start.
  _idioma = languages.SelectedIndex();
}

void CargarDatos::CambiarIdioma(int indiceIdioma) {
  auto& languages = engine::Localization::Get();
  // A refused index changes neither _idioma nor the store, so the earlier choice holds.
  if (!languages.SelectLocale(indiceIdioma)) {
    engine::Log::Error("CargarDatos: " + Owner().Path() + ": no language " + std::to_string(indiceIdioma) +
                       " among the " + std::to_string(languages.LocaleCount()) + " languages");
    return;
  }
  _idioma = indiceIdioma;
  GuardarIdioma();
}

void CargarDatos::GuardarIdioma() {
  engine::Store::Get().SetInt(SavedProgress::kNumeroIdioma, _idioma);
  engine::Store::Get().Save();
}

}  // namespace game
