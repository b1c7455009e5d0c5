/*
 * Fades a zone's music in and out. The trigger events only flip `isPlayerInside` and start the
 * clip; the volume itself moves in OnFrame, which weighs that flag against the source's current
 * volume. A player who turns back in the middle of a fade therefore continues from the volume
 * reached, although the clip restarts.
 */
#include "game/world/MasterMusica.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/common/Shared.h"

namespace game {

void MasterMusica::Describe(engine::ClassBuilder<MasterMusica>& c) {
  c.Field("musicClip", &MasterMusica::musicClip)
      .Field("_audioSource", &MasterMusica::_audioSource)
      .State("isPlayerInside", &MasterMusica::isPlayerInside)
      .Field("fadeSpeed", &MasterMusica::fadeSpeed)
      .Field("_volumen", &MasterMusica::_volumen)
      .Check(&MasterMusica::CheckData);
}

void MasterMusica::CheckData(engine::DataCheck& check) const {
  check.Required(musicClip, "musicClip");
  check.NeedsOwn<engine::AudioSource>();
}

void MasterMusica::OnCreated() { _audioSource = GetComponent<engine::AudioSource>(); }

void MasterMusica::OnTriggerEnter(engine::Collider& other) {
  if (!IsPlayer(other.Owner())) return;
  isPlayerInside = true;
  if (engine::AudioSource* source = _audioSource.Get()) {
    source->SetClip(musicClip);
    source->Play();
  }
}

void MasterMusica::OnTriggerExit(engine::Collider& other) {
  if (IsPlayer(other.Owner())) isPlayerInside = false;
}

void MasterMusica::OnFrame() {
  engine::AudioSource* source = _audioSource.Get();
  if (!source) return;
  const float volume = source->Volume();
  // Scaling by the frame time keeps the fade independent of the frame rate: at 0.5 per second a
  // 0.02 s frame moves the volume by 0.01, so going from 0 to 1 takes about 2 s.
  const float step = fadeSpeed * engine::Time::Delta();
  if (isPlayerInside && volume < _volumen) source->SetVolume(volume + step);
  else if (!isPlayerInside && volume > 0) source->SetVolume(volume - step);
}

}  // namespace game
