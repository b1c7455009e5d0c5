#pragma once

#include <span>
#include <string_view>

#include "engine/platform/Store.h"

namespace engine {
class GameObject;
}

// Everything the game keeps across restarts lives in the device's store (engine::Store). This
// is the one list of its keys, and the operations on many keys at once: the sweep of the
// collected-object flags that a level exit runs, and the wipe of all saved data.
namespace game::SavedProgress {

// The fixed keys. Each is written and read with one type only (see FixedKeys()).
inline constexpr std::string_view kVidas = "Vidas";                        // int: lives, normally 0..3
inline constexpr std::string_view kLastLifeTime = "LastLifeTime";          // text: start of the running life interval
inline constexpr std::string_view kNumEscena = "NumEscena";                // int: build index of the level to play
inline constexpr std::string_view kCheckPointX = "checkPointPositionX";    // float: 0 means no checkpoint
inline constexpr std::string_view kCheckPointY = "checkPointPositionY";    // float
inline constexpr std::string_view kConsumible1 = "Consumible1Save";        // int: apples
inline constexpr std::string_view kConsumible2 = "Consumible2Save";        // int: lesser potions
inline constexpr std::string_view kConsumible3 = "Consumible3Save";        // int: greater potions
inline constexpr std::string_view kGemas = "GemasSave";                    // int
inline constexpr std::string_view kHachas = "HachasSave";                  // int
inline constexpr std::string_view kMonedas = "MonedasSave";                // int
inline constexpr std::string_view kNumeroIdioma = "NumeroIdioma";          // int: index of the chosen language
inline constexpr std::string_view kImageShown = "ImageShown";              // int: 1 once the first-run picture is gone
inline constexpr std::string_view kInicioBotonesOff = "inicioBotonesOff";  // int: 1 once the opening zone is left
inline constexpr std::string_view kVolumen = "volumen";                    // float, 0.5 when absent
inline constexpr std::string_view kVolumenSonidos = "volumenSonidos";      // float, 0.5 when absent
inline constexpr std::string_view kDormir = "Dormir";                      // int: 1 once the wake-up intro is done

struct FixedKey {
  std::string_view key;
  engine::Store::Type type;
};
// Every fixed key with its type, in the order above.
std::span<const FixedKey> FixedKeys();

// The value of a collected-object flag.
inline constexpr std::string_view kCollected = "true";

// The base names whose numbered copies ("Moneda (1)", "Moneda (2)", ...) a level exit clears.
inline constexpr std::string_view kCoinBase = "Moneda";
inline constexpr std::string_view kGemBase = "Gema";
inline constexpr std::string_view kChestBase = "Cofre 1";

// A once-only object (a coin, a chest, a defeated enemy) marks itself under its own name.
void MarkCollected(const engine::GameObject& object);
bool IsCollected(std::string_view objectName);

// Deletes the flag `baseName`, then "baseName (1)", "baseName (2)", ... up to the first
// numbered key that is missing: a flag beyond a gap stays.
void SweepCollectedFlags(std::string_view baseName);
// What leaving a level through its exit clears: the checkpoint, then the coin, gem and chest
// flags (in that order).
void ClearLevelProgress();
// The checkpoint alone (a scene change that keeps the level's flags).
void ClearCheckpoint();

// Deletes every key of the store, logs "Datos borrados" and loads build index 0. The store
// is saved at once: a wipe the player asked for must not come back after a power loss.
void DeleteAll();

}  // namespace game::SavedProgress
