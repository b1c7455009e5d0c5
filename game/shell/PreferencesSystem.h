#pragma once

#include <string_view>

#include "engine/audio/AudioMixer.h"
#include "engine/scene/DataAsset.h"

namespace game {

// The player's audio preferences, one asset shared by every scene for the whole run: the music
// and sound-effect volumes (linear, 0..1), kept in the store and applied to the two mixers in
// decibels. It also removes from a freshly loaded level what the store marks as collected or
// defeated (LoadColeccionables). LoadPrefs runs both; scenes bind it to their start.
class PreferencesSystem : public engine::DataAsset {
  ENGINE_CLASS(PreferencesSystem, engine::DataAsset)

 public:
  static constexpr std::string_view VOLUMEN_KEY = "volumen";
  static constexpr std::string_view VOLUMEN_KEY_SONIDOS = "volumenSonidos";
  static constexpr float kDefaultVolume = 0.5f;

  float volumen = kDefaultVolume;
  float volumenSonidos = kDefaultVolume;
  engine::AudioMixer* mixer = nullptr;         // carries "MusicaVolumen"
  engine::AudioMixer* mixerSonidos = nullptr;  // carries "VolumenSonidos"

  void LoadPrefs();
  void LoadVolumen();
  void VolumenChanged(float value);
  void SaveVolumen(float value);
  void VolumenChangedSonidos(float value);
  void SaveVolumenSonidos(float value);
  void LoadColeccionables();

  // 20 × log10(volume): 1 is 0 dB, 0.5 about −6 dB; 0 is −∞ dB, which the mixer plays as silence.
  static float ToDecibels(float volume);
};

}  // namespace game
