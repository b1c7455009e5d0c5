#include "game/enemies/EnemyHitSound.h"

#include "engine/core/ClassBuilder.h"

namespace game {

void EnemyHitSound::Describe(engine::ClassBuilder<EnemyHitSound>& c) {
  c.Field("clip", &EnemyHitSound::clip)
      .Field("volume", &EnemyHitSound::volume)
      .Method<&EnemyHitSound::AddDamage>("AddDamage");
}

void EnemyHitSound::OnCreated() { source_ = GetComponent<engine::AudioSource>(); }

void EnemyHitSound::AddDamage(int) {
  // Named messages reach disabled components too; a defeated enemy's is switched off.
  if (!Enabled()) return;
  if (engine::AudioSource* source = source_.Get(); source && clip) source->PlayOneShot(clip, volume);
}

}  // namespace game
