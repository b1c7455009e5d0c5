/*
 * Hands each class of the shell module to the engine's registry from one function; nothing in here
 * runs until RegisterShellClasses is called. RegisterClass takes the class as a template argument,
 * so a class added to the list needs its header included above as well.
 */
#include "game/shell/Classes.h"

#include "engine/core/ClassBuilder.h"
#include "game/shell/AdBanner.h"
#include "game/shell/AdInterstitial.h"
#include "game/shell/CargarDatos.h"
#include "game/shell/CheckVersion.h"
#include "game/shell/ConsentManager.h"
#include "game/shell/InicioIdioma.h"
#include "game/shell/ObjectSwitch.h"
#include "game/shell/OpenLink.h"
#include "game/shell/PauseMenu.h"
#include "game/shell/PreferencesSystem.h"
#include "game/shell/PreferencesUI.h"
#include "game/shell/QuitGame.h"
#include "game/shell/VersionDisplay.h"

namespace game {

// One line per class of the module: a new class adds its own.
void RegisterShellClasses() {
  using engine::RegisterClass;
  RegisterClass<AdBanner>();
  RegisterClass<AdInterstitial>();
  RegisterClass<CargarDatos>();
  RegisterClass<CheckVersion>();
  RegisterClass<ConsentManager>();
  RegisterClass<InicioIdioma>();
  RegisterClass<ObjectSwitch>();
  RegisterClass<OpenLink>();
  RegisterClass<PauseMenu>();
  // An engine::DataAsset rather than a Component, yet it registers through the same call.
  RegisterClass<PreferencesSystem>();
  RegisterClass<PreferencesUI>();
  RegisterClass<QuitGame>();
  RegisterClass<VersionDisplay>();
}

}  // namespace game
