/*
 * Registers the component classes of the economy module with the engine, in alphabetical order.
 */
#include "game/economy/Classes.h"

#include "engine/core/ClassBuilder.h"
#include "game/economy/Cofre.h"
#include "game/economy/CoinCanvas.h"
#include "game/economy/Gemas.h"
#include "game/economy/Hachas.h"
#include "game/economy/InsertarGema.h"
#include "game/economy/Monedas.h"
#include "game/economy/PeajeGoblin.h"
#include "game/economy/Pickup.h"
#include "game/economy/PopOut.h"
#include "game/economy/ScoreManager.h"
#include "game/economy/ScoreManagerHachas.h"
#include "game/economy/ScoreMonedas.h"
#include "game/economy/ScoreTienda.h"
#include "game/economy/Tienda.h"
#include "game/economy/VendedorX.h"

namespace game {

// One line per class of the module: a new class adds its own.
void RegisterEconomyClasses() {
  using engine::RegisterClass;
  // The class is passed as a template argument only, so its header has to be among the includes
  // above.
  RegisterClass<Cofre>();
  RegisterClass<CoinCanvas>();
  RegisterClass<Gemas>();
  RegisterClass<Hachas>();
  RegisterClass<InsertarGema>();
  RegisterClass<Monedas>();
  RegisterClass<PeajeGoblin>();
  // Pickup is the base of Gemas and Hachas, yet comes after them: the list follows the alphabet,
  // not base before derived. It is registered as a class in its own right.
  RegisterClass<Pickup>();
  RegisterClass<PopOut>();
  RegisterClass<ScoreManager>();
  RegisterClass<ScoreManagerHachas>();
  RegisterClass<ScoreMonedas>();
  RegisterClass<ScoreTienda>();
  RegisterClass<Tienda>();
  RegisterClass<VendedorX>();
}

}  // namespace game
