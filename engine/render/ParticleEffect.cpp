/*
 * Simulates particles in arrays borrowed from a pool shared by the scene's effects. An effect
 * takes its array when created and returns it when destroyed; in between, Play and Emit fill it,
 * and Wake puts the effect on the render world's playing list, whose visits call Advance until
 * nothing is emitting or alive. Live particles are the first count_ entries of room_, so setting
 * count_ to zero kills them all.
 */
#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ClassBuilder.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void ParticleEffect::Describe(ClassBuilder<ParticleEffect>& c) {
  c.Field("playOnEnable", &ParticleEffect::playOnEnable)
      .Field("loop", &ParticleEffect::loop)
      .Field("duration", &ParticleEffect::duration)
      .Field("rate", &ParticleEffect::rate)
      .Field("burst", &ParticleEffect::burst)
      .Field("lifetime", &ParticleEffect::lifetime)
      .Field("speed", &ParticleEffect::speed)
      .Field("angle", &ParticleEffect::angle)
      .Field("spread", &ParticleEffect::spread)
      .Field("gravity", &ParticleEffect::gravity)
      .Field("startSize", &ParticleEffect::startSize)
      .Field("endSize", &ParticleEffect::endSize)
      .Field("startColor", &ParticleEffect::startColor)
      .Field("endColor", &ParticleEffect::endColor)
      .Field("sprite", &ParticleEffect::sprite)
      .Field("frame", &ParticleEffect::frame)
      .Field("maxParticles", &ParticleEffect::maxParticles)
      .Field("sortingLayer", &ParticleEffect::sortingLayer)
      .Field("sortingOrder", &ParticleEffect::sortingOrder)
      .Method<&ParticleEffect::Play>("Play")
      .Method<&ParticleEffect::Stop>("Stop")
      .Method<&ParticleEffect::Clear>("Clear")
      .Method<&ParticleEffect::Emit>("Emit");
}

ParticleEffect::Particle* ParticlePool::Acquire(int capacity) {
  if (capacity <= 0) return nullptr;
  // Only a returned room of exactly this capacity is reused; the last entry fills the gap, as the
  // order of free rooms does not matter.
  for (size_t i = 0; i < free_.size(); ++i)
    if (free_[i].first == capacity) {
      ParticleEffect::Particle* room = free_[i].second;
      free_[i] = free_.back();
      free_.pop_back();
      return room;
    }
  const auto n = static_cast<size_t>(capacity);
  // Rooms are cut from the last block one after another. With 200 particles per effect a block of
  // 8192 serves 40 effects; the 41st finds 192 left and opens a new block, and that remainder
  // stays unused.
  if (blocks_.empty() || blockSize_ - blockUsed_ < n) {
    blockSize_ = std::max(n, kBlockParticles);
    blockUsed_ = 0;
    blocks_.push_back(std::make_unique<ParticleEffect::Particle[]>(blockSize_));
  }
  ParticleEffect::Particle* room = blocks_.back().get() + blockUsed_;
  blockUsed_ += n;
  return room;
}

// The capacity must be the one the room was acquired with, because Acquire matches on it.
void ParticlePool::Release(ParticleEffect::Particle* room, int capacity) {
  if (room) free_.emplace_back(capacity, room);
}

void ParticleEffect::OnCreated() {
  maxParticles = std::max(0, maxParticles);
  // Kept apart from maxParticles, which can change later, so that the room goes back to the pool
  // under its true size.
  capacity_ = maxParticles;
  room_ = RenderWorld::Of(GetScene()).particlePool_.Acquire(capacity_);
  // Mixes in the handle index so that effects do not all draw the same random sequence.
  seed_ ^= HandleIndex() * 2654435761u;
}

void ParticleEffect::OnDestroyed() {
  // A scene that is unloading frees its whole pool at once.
  if (GetScene().TearingDown()) return;
  if (auto* world = GetScene().System<RenderWorld>()) world->particlePool_.Release(room_, capacity_);
  room_ = nullptr;
  capacity_ = count_ = 0;
}

void ParticleEffect::OnEnabled() {
  RenderWorld::Of(GetScene()).particles.Add(this, renderSlot_);
  if (playOnEnable) Play();
}

void ParticleEffect::OnDisabled() {
  emitting_ = false;
  count_ = 0;
  if (GetScene().TearingDown()) return;  // the render world goes after every object, as it is
  if (auto* world = GetScene().System<RenderWorld>()) {
    world->particles.Remove(renderSlot_);
    world->playingParticles_.Remove(playingSlot_);
  }
}

// Safe to call repeatedly: the list ignores a member that already holds a slot.
void ParticleEffect::Wake() {
  if (IsActiveAndEnabled() && IsPlaying()) RenderWorld::Of(GetScene()).playingParticles_.Add(this, playingSlot_);
}

// Restarts the emission clock but keeps the particles already alive, so the burst comes on top of
// them.
void ParticleEffect::Play() {
  emitting_ = true;
  emitClock_ = 0;
  emitDebt_ = 0;
  Emit(burst);
  Wake();
}

void ParticleEffect::Stop() { emitting_ = false; }
void ParticleEffect::Clear() { count_ = 0; }

// A xorshift step; the top 24 bits divided by 2^24 fit a float exactly and give a value from 0 up
// to, but not including, 1.
float ParticleEffect::NextRandom() {
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleEffect::Emit(int count) {
  Vec2 origin = Owner().Position().XY();
  if (maxParticles > capacity_ && count > 0) {
    // The designer's pool grew after the effect was made: move to a room of the new size.
    ParticlePool& pool = RenderWorld::Of(GetScene()).particlePool_;
    Particle* bigger = pool.Acquire(maxParticles);
    std::copy(room_, room_ + count_, bigger);
    pool.Release(room_, capacity_);
    room_ = bigger;
    capacity_ = maxParticles;
  }
  // Particles that do not fit are dropped, not queued. If maxParticles was lowered below the live
  // count, nothing new appears until enough have died.
  for (int i = 0; i < count && count_ < std::min(maxParticles, capacity_); ++i) {
    // With angle 90 and spread 60 the direction falls between 60 and 120 degrees.
    float direction = (angle + (NextRandom() - 0.5f) * spread) * kDegToRad;
    Particle p;
    p.position = origin;
    // Speed varies by a quarter either way: 2 becomes 1.5 to 2.5.
    p.velocity = Vec2{std::cos(direction), std::sin(direction)} * (speed * (0.75f + 0.5f * NextRandom()));
    // The minimum keeps the lifetime above zero, because drawing divides age by it.
    p.lifetime = std::max(0.01f, lifetime * (0.8f + 0.4f * NextRandom()));
    room_[count_++] = p;
  }
  if (count > 0) Wake();
}

void ParticleEffect::Advance(float dt) {
  // Survivors are packed to the front in place and in order; kept never passes i, so no unread
  // particle is overwritten.
  int kept = 0;
  for (int i = 0; i < count_; ++i) {
    Particle p = room_[i];
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
    if (p.age < p.lifetime) room_[kept++] = p;
  }
  count_ = kept;
  if (!emitting_) return;
  emitClock_ += dt;
  // Carries the fraction of a particle between frames: at rate 10 and 0.016 s, seven frames add up
  // to 1.12, so one is emitted and 0.12 stays.
  emitDebt_ += rate * dt;
  int due = static_cast<int>(emitDebt_);
  emitDebt_ -= due;
  // Emitting after the ageing loop lets new particles start at age zero, at the emitter, and move
  // from the next call on.
  Emit(due);
  if (!loop && emitClock_ >= duration) emitting_ = false;
}

}  // namespace engine
