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
      .Method("Play", &ParticleEffect::Play)
      .Method("Stop", &ParticleEffect::Stop)
      .Method("Clear", &ParticleEffect::Clear)
      .Method("Emit", &ParticleEffect::Emit);
}
ENGINE_REGISTER(ParticleEffect);

void ParticleEffect::OnCreated() {
  maxParticles = std::max(0, maxParticles);
  alive_.reserve(maxParticles);
  seed_ ^= HandleIndex() * 2654435761u;
}

void ParticleEffect::OnEnabled() {
  RenderWorld::Of(GetScene()).particles.Add(this, renderSlot_);
  if (playOnEnable) Play();
}

void ParticleEffect::OnDisabled() {
  emitting_ = false;
  alive_.clear();
  if (auto* world = GetScene().System<RenderWorld>()) {
    world->particles.Remove(renderSlot_);
    world->playingParticles_.Remove(playingSlot_);
  }
}

void ParticleEffect::Wake() {
  if (IsActiveAndEnabled() && IsPlaying()) RenderWorld::Of(GetScene()).playingParticles_.Add(this, playingSlot_);
}

void ParticleEffect::Play() {
  emitting_ = true;
  emitClock_ = 0;
  emitDebt_ = 0;
  Emit(burst);
  Wake();
}

void ParticleEffect::Stop() { emitting_ = false; }
void ParticleEffect::Clear() { alive_.clear(); }

float ParticleEffect::NextRandom() {
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleEffect::Emit(int count) {
  Vec2 origin = Owner().Position().XY();
  for (int i = 0; i < count && static_cast<int>(alive_.size()) < maxParticles; ++i) {
    float direction = (angle + (NextRandom() - 0.5f) * spread) * kDegToRad;
    Particle p;
    p.position = origin;
    p.velocity = Vec2{std::cos(direction), std::sin(direction)} * (speed * (0.75f + 0.5f * NextRandom()));
    p.lifetime = std::max(0.01f, lifetime * (0.8f + 0.4f * NextRandom()));
    alive_.push_back(p);
  }
  if (count > 0) Wake();
}

void ParticleEffect::Advance(float dt) {
  for (Particle& p : alive_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  alive_.erase(std::remove_if(alive_.begin(), alive_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
               alive_.end());
  if (!emitting_) return;
  emitClock_ += dt;
  emitDebt_ += rate * dt;
  int due = static_cast<int>(emitDebt_);
  emitDebt_ -= due;
  Emit(due);
  if (!loop && emitClock_ >= duration) emitting_ = false;
}

}  // namespace engine
