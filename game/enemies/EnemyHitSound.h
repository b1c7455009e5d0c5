#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/enemies/EnemyBehaviour.h"

namespace game {

// Beside an enemy's health: a cry through the enemy's sound source on every hit it takes
// while alive.
class EnemyHitSound : public EnemyBehaviour {
  ENGINE_CLASS(EnemyHitSound, EnemyBehaviour)

 public:
  const engine::AudioClip* clip = nullptr;
  float volume = 1;

  void AddDamage(int amount);
  void OnCreated() override;

 private:
  engine::Ref<engine::AudioSource> source_;
};

}  // namespace game
