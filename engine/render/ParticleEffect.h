#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Dust, sparkles, blood: a burst at Play and/or a steady rate, each particle flying at `speed`
// in a direction within `spread` of `angle`, pulled down by `gravity`, fading from startColor
// to endColor over its lifetime. Particles live in the world: moving the emitter leaves them
// behind. Their room is handed out once (maxParticles) from the scene's particle pool, so
// playing allocates nothing and an idle effect holds no memory of its own.
class ParticleEffect : public Component {
 public:
  ENGINE_CLASS(ParticleEffect, Component)

  bool playOnEnable = true;
  bool loop = true;
  float duration = 1;  // seconds of emission when not looping
  float rate = 10;     // particles per second while emitting
  int burst = 0;       // particles at once when playing starts
  float lifetime = 1;
  float speed = 2;
  float angle = 90;    // degrees, 90 = up
  float spread = 360;  // degrees around `angle`
  float gravity = 0;   // world units per second², downward
  float startSize = 0.15f;
  float endSize = 0.05f;
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  const SpriteSheet* sprite = nullptr;  // optional; squares without one
  int frame = 0;
  int maxParticles = 200;
  SortingLayer sortingLayer;
  int sortingOrder = 0;

  void Play();
  // Ends emission; the particles already out live on.
  void Stop();
  void Clear();
  void Emit(int count);
  // Emitting, or particles still alive.
  bool IsPlaying() const { return emitting_ || count_ > 0; }
  bool IsEmitting() const { return emitting_; }
  int AliveCount() const { return count_; }

  struct Particle {
    Vec2 position, velocity;
    float age = 0, lifetime = 1;
  };
  std::span<const Particle> Particles() const { return {room_, static_cast<size_t>(count_)}; }

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

  // Ages, moves and emits particles by dt of scaled time. The scene's render world calls it
  // each frame (after the timed sequences) for the effects that are playing only: an idle
  // effect costs nothing.
  void Advance(float dt);

 private:
  friend class RenderWorld;
  void Wake();

  float NextRandom();  // 0..1, the effect's own stream: effects never disturb the game's randomness

  Particle* room_ = nullptr;  // capacity_ particles from the scene's pool, count_ of them alive
  int capacity_ = 0, count_ = 0;
  bool emitting_ = false;
  float emitClock_ = 0, emitDebt_ = 0;
  uint32_t seed_ = 0x9E3779B9u;
  int renderSlot_ = -1;
  int playingSlot_ = -1;
};

// Room for the particles of one scene's effects, in large blocks: effects take theirs when
// they are created and give it back when destroyed, for the next effect of that size; the
// blocks go with the scene.
class ParticlePool {
 public:
  ParticlePool() { free_.reserve(64); }  // effects given back in play find room
  ParticleEffect::Particle* Acquire(int capacity);
  void Release(ParticleEffect::Particle* room, int capacity);

 private:
  static constexpr size_t kBlockParticles = 8192;
  std::vector<std::unique_ptr<ParticleEffect::Particle[]>> blocks_;
  size_t blockSize_ = 0, blockUsed_ = 0;  // of the last block
  std::vector<std::pair<int, ParticleEffect::Particle*>> free_;
};

}  // namespace engine
