/*
 * Declares the type of each fixed key to the store during static initialisation and offers the
 * operations that work on flags and groups of keys. Collected objects have no fixed key: their own
 * names serve as keys, so `MarkCollected`, `IsCollected` and the sweep agree only while names
 * match exactly.
 */
#include "game/common/SavedProgress.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"

namespace game::SavedProgress {
namespace {

using Type = engine::Store::Type;

constexpr std::array kFixedKeys{
    FixedKey{kVidas, Type::Int},         FixedKey{kLastLifeTime, Type::Text},
    FixedKey{kNumEscena, Type::Int},     FixedKey{kCheckPointX, Type::Float},
    FixedKey{kCheckPointY, Type::Float}, FixedKey{kConsumible1, Type::Int},
    FixedKey{kConsumible2, Type::Int},   FixedKey{kConsumible3, Type::Int},
    FixedKey{kGemas, Type::Int},         FixedKey{kHachas, Type::Int},
    FixedKey{kMonedas, Type::Int},       FixedKey{kNumeroIdioma, Type::Int},
    FixedKey{kImageShown, Type::Int},    FixedKey{kInicioBotonesOff, Type::Int},
    FixedKey{kVolumen, Type::Float},     FixedKey{kVolumenSonidos, Type::Float},
    FixedKey{kDormir, Type::Int},
};

// A damaged or foreign store may hold a fixed key with another type: its readers then find
// it absent (the lives start at 3 again) rather than a 0 made up from a text.
const bool kTypesDeclared [[maybe_unused]] = [] {
  // `kFixedKeys` is constexpr, so it is ready before this initialiser runs, whatever the order of
  // other static objects.
  for (const FixedKey& k : kFixedKeys) engine::Store::DeclareKeyType(k.key, k.type);
  return true;
}();

}  // namespace

std::span<const FixedKey> FixedKeys() { return kFixedKeys; }

void MarkCollected(const engine::GameObject& object) { engine::Store::Get().SetString(object.Name(), kCollected); }

bool IsCollected(std::string_view objectName) {
  const engine::Store& store = engine::Store::Get();
  // The value is compared too, so a key that exists with other text does not count as collected.
  return store.HasKey(objectName) && store.GetString(objectName) == kCollected;
}

void SweepCollectedFlags(std::string_view baseName) {
  engine::Store& store = engine::Store::Get();
  store.DeleteKey(baseName);
  std::string key;
  // For "Moneda" with copies 1, 2 and 4 stored, copies 1 and 2 are deleted, the missing 3 ends the
  // loop and 4 stays. Numbering has to be contiguous from 1 for a full sweep.
  for (int copy = 1;; ++copy) {
    key.assign(baseName).append(" (").append(std::to_string(copy)).append(")");
    if (!store.HasKey(key)) return;
    store.DeleteKey(key);
  }
}

void ClearCheckpoint() {
  engine::Store& store = engine::Store::Get();
  store.DeleteKey(kCheckPointX);
  store.DeleteKey(kCheckPointY);
}

void ClearLevelProgress() {
  ClearCheckpoint();
  SweepCollectedFlags(kCoinBase);
  SweepCollectedFlags(kGemBase);
  SweepCollectedFlags(kChestBase);
}

void DeleteAll() {
  engine::Store& store = engine::Store::Get();
  store.DeleteAll();
  // Saved before the scene is requested, so the wipe is already written when loading begins.
  store.Save();
  engine::Log::Info("Datos borrados");
  engine::SceneManager::LoadScene(0);
}

}  // namespace game::SavedProgress
