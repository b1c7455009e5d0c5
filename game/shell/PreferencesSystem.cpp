/*
 * Keeps the two volumes in step between the store, the fields and the mixers, and sweeps collected
 * objects out of the current level. A volume change takes a round trip: the Changed methods save
 * the value, then LoadVolumen reads both volumes back and applies them. The Save methods alone
 * update the field and the store but leave the mixer as it was. The sweep identifies objects by
 * name, through SavedProgress.
 */
#include "game/shell/PreferencesSystem.h"

#include <cmath>
#include <vector>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Scene.h"
#include "engine/platform/Store.h"
#include "engine/scene/Runtime.h"
#include "game/common/SavedProgress.h"

namespace game {
namespace {

constexpr std::string_view kMusicParameter = "MusicaVolumen";
constexpr std::string_view kSoundsParameter = "VolumenSonidos";

// The containers of once-only objects in a level, in the order they are swept, each with the
// tag its collected or defeated objects carry.
struct SweepGroup {
  std::string_view container;
  std::string_view tag;
};
// Container and tag can differ: objects under Manzanas carry Vidas, and the groups from Cofres on
// all share Enemy.
constexpr SweepGroup kSweepGroups[] = {
    {"Monedas", "Monedas"}, {"Gemas", "Gemas"},      {"Manzanas", "Vidas"}, {"Cofres", "Enemy"}, {"Goblins", "Enemy"},
    {"Lobos", "Enemy"},     {"Esqueletos", "Enemy"}, {"Warriors", "Enemy"}, {"Babas", "Enemy"},  {"Esporas", "Enemy"},
};

// Lists parents before their children. The object passed in is added without a check, but an
// inactive child is left out together with everything below it.
void ListActive(engine::GameObject& object, std::vector<engine::GameObject*>& out) {
  out.push_back(&object);
  for (engine::GameObject* child : object.Children())
    if (child->ActiveSelf()) ListActive(*child, out);
}

void ApplyVolume(engine::AudioMixer* mixer, std::string_view parameter, float volume) {
  // Without a mixer the volume still stands in the field and the store; only the output is left
  // alone.
  if (mixer) mixer->SetFloat(parameter, PreferencesSystem::ToDecibels(volume));
}

}  // namespace

void PreferencesSystem::Describe(engine::ClassBuilder<PreferencesSystem>& c) {
  c.Field("volumen", &PreferencesSystem::volumen)
      .Field("volumenSonidos", &PreferencesSystem::volumenSonidos)
      .Field("mixer", &PreferencesSystem::mixer)
      .Field("mixerSonidos", &PreferencesSystem::mixerSonidos)
      .Method<&PreferencesSystem::LoadPrefs>("LoadPrefs")
      .Method<&PreferencesSystem::LoadVolumen>("LoadVolumen")
      .Method<&PreferencesSystem::VolumenChanged>("VolumenChanged")
      .Method<&PreferencesSystem::SaveVolumen>("SaveVolumen")
      .Method<&PreferencesSystem::VolumenChangedSonidos>("VolumenChangedSonidos")
      .Method<&PreferencesSystem::SaveVolumenSonidos>("SaveVolumenSonidos")
      .Method<&PreferencesSystem::LoadColeccionables>("LoadColeccionables");
}

float PreferencesSystem::ToDecibels(float volume) { return 20.0f * std::log10(volume); }

void PreferencesSystem::LoadPrefs() {
  LoadVolumen();
  LoadColeccionables();
}

void PreferencesSystem::LoadVolumen() {
  const engine::Store& store = engine::Store::Get();
  // With nothing stored this gives 0.5, so the mixer is set to about −6 dB.
  volumen = store.GetFloat(VOLUMEN_KEY, kDefaultVolume);
  ApplyVolume(mixer, kMusicParameter, volumen);
  volumenSonidos = store.GetFloat(VOLUMEN_KEY_SONIDOS, kDefaultVolume);
  ApplyVolume(mixerSonidos, kSoundsParameter, volumenSonidos);
}

void PreferencesSystem::VolumenChanged(float value) {
  SaveVolumen(value);
  LoadVolumen();
}

void PreferencesSystem::SaveVolumen(float value) {
  volumen = value;
  engine::Store::Get().SetFloat(VOLUMEN_KEY, value);
  engine::Store::Get().Save();
}

void PreferencesSystem::VolumenChangedSonidos(float value) {
  SaveVolumenSonidos(value);
  LoadVolumen();
}

void PreferencesSystem::SaveVolumenSonidos(float value) {
  volumenSonidos = value;
  engine::Store::Get().SetFloat(VOLUMEN_KEY_SONIDOS, value);
  engine::Store::Get().Save();
}

// A group whose container is not in the level is skipped. Swept objects are also switched off
// at once, so that none of their hooks runs (an enemy's first strike, say) in the frame before
// they are gone.
void PreferencesSystem::LoadColeccionables() {
  engine::Runtime* runtime = engine::Runtime::Current();
  engine::Scene* scene = runtime ? runtime->CurrentScene() : nullptr;
  if (!scene) return;
  std::vector<engine::GameObject*> listed;
  for (const SweepGroup& group : kSweepGroups) {
    engine::GameObject* container = scene->Find(group.container);
    if (!container) continue;
    listed.clear();
    // The list is complete before anything is switched off, so a descendant of a swept object is
    // still tested by its own tag and name. The pointers stay usable because destroyed objects
    // last until the frame ends.
    ListActive(*container, listed);
    const engine::NameId tag = engine::Intern(group.tag);
    for (engine::GameObject* object : listed) {
      // Both tests must pass: a marked object with another tag stays. The name is the whole
      // identity, so two objects of the group with the same name go together once that name is
      // marked.
      if (!object->CompareTag(tag) || !SavedProgress::IsCollected(object->Name())) continue;
      object->SetActive(false);
      scene->Destroy(object);
    }
  }
}

}  // namespace game
