/*
 * Adds each hit to two running totals, logs them, plays the optional sound and restarts a short
 * tint. Describe registers AddDamage and Flinch under the names that callers use as strings.
 * Renaming one there without its callers would break that link.
 */
#include "game/player/PracticeDummy.h"

#include <string>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Log.h"

namespace game {
namespace {
constexpr engine::Color kFlinchTint{1, 0.45f, 0.45f, 1};
constexpr float kFlinchSeconds = 0.15f;
}  // namespace

void PracticeDummy::OnCreated() {
  renderer_ = GetComponent<engine::SpriteRenderer>();
  thud_ = GetComponent<engine::AudioSource>();
}

void PracticeDummy::AddDamage(int amount) {
  ++hits;
  damageTaken += amount;
  engine::Log::Info(Owner().Name() + " hit for " + std::to_string(amount) + " (hits " + std::to_string(hits) +
                    ", damage " + std::to_string(damageTaken) + ")");
  if (engine::AudioSource* thud = thud_.Get()) thud->PlayOnce();
  // Without this stop, a hit 0.1 s into an earlier flinch would lose its tint after 0.05 s, when
  // the older sequence turns the sprite white.
  StopSequence("Flinch");
  StartSequence("Flinch");
}

engine::Sequence PracticeDummy::Flinch() {
  if (renderer_) renderer_->SetColor(kFlinchTint);
  co_await engine::Wait(kFlinchSeconds);
  // The sprite ends up white whatever colour it had before the hit.
  if (renderer_) renderer_->SetColor(engine::Color::White());
}

void PracticeDummy::Describe(engine::ClassBuilder<PracticeDummy>& c) {
  c.State("hits", &PracticeDummy::hits)
      .State("damageTaken", &PracticeDummy::damageTaken)
      .Method<&PracticeDummy::AddDamage>("AddDamage")
      .Sequence("Flinch", &PracticeDummy::Flinch);
}

}  // namespace game
