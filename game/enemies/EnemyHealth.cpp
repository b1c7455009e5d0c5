/*
 * Turns damage messages into feedback, knockback and, once, death. AddDamage is the centre: it
 * lowers the life, starts the flash and pushes the body, and at zero or below goes through the
 * death steps in the same call. The item drop and the removal then run on separate timers, so the
 * object outlives its last hit for a while. The dead_ flag keeps those steps from running twice.
 */
#include "game/enemies/EnemyHealth.h"

#include <cstdio>

#include "engine/core/ClassBuilder.h"
#include "engine/core/DataCheck.h"
#include "engine/core/Log.h"
#include "game/enemies/EnemyBehaviour.h"
#include "game/common/SavedProgress.h"

namespace game {
namespace {
const engine::NameId kDefensa = engine::Intern("Defensa");
const engine::NameId kMuerte = engine::Intern("Muerte");
constexpr float kFlashSeconds = 0.2f;
constexpr float kDestroyDelay = 2;
}  // namespace

void EnemyHealth::Describe(engine::ClassBuilder<EnemyHealth>& c) {
  c.Field("totalhealth", &EnemyHealth::totalhealth)
      .Field("_particulas", &EnemyHealth::_particulas)
      .Field("_renderer", &EnemyHealth::_renderer)
      .Field("_animator", &EnemyHealth::_animator)
      .Field("ItemsDrop", &EnemyHealth::ItemsDrop)
      .Field("ItemDelay", &EnemyHealth::ItemDelay)
      .Field("FuerzaX", &EnemyHealth::FuerzaX)
      .Field("FuerzaY", &EnemyHealth::FuerzaY)
      .Field("_MyRB", &EnemyHealth::_MyRB)
      .Method<&EnemyHealth::AddDamage>("AddDamage")
      .Method<&EnemyHealth::UpdateState>("UpdateState")
      .Method<&EnemyHealth::Retroceso>("Retroceso")
      .Sequence("VisualFeedback", &EnemyHealth::VisualFeedback)
      .Sequence("GetDropItem", &EnemyHealth::GetDropItem)
      .Check(&EnemyHealth::CheckData);
}

void EnemyHealth::CheckData(engine::DataCheck& check) const {
  check.NeedsOwn<engine::SpriteRenderer>();
  check.NeedsOwn<engine::Animator>();
  check.NeedsOwn<engine::PhysicsBody>();
}

void EnemyHealth::LogLife(float life) {
  char text[64];
  std::snprintf(text, sizeof text, "recibido daño en ENEMY, vida actual%.7g", static_cast<double>(life));
  engine::Log::Info(text);
}

void EnemyHealth::OnCreated() {
  _renderer = GetComponent<engine::SpriteRenderer>();
  _animator = GetComponent<engine::Animator>();
  _MyRB = GetComponent<engine::PhysicsBody>();
}

void EnemyHealth::AddDamage(int amount) {
  // Hits on the body left for the death animation would knock it about and drop its item
  // again: once dead, the enemy takes no more.
  if (dead_) return;
  totalhealth -= static_cast<float>(amount);
  // Flash and knockback come before the death test, so the last hit shows them too.
  StartSequence(VisualFeedback());
  Retroceso();
  if (totalhealth <= 0) {
    dead_ = true;
    SavedProgress::MarkCollected(Owner());
    // Overkill is cut to zero before logging: life 3 and a hit of 5 give -2, logged as 0.
    totalhealth = 0;
    // Leaves this component's own sequences alone, because EnemyHealth does not derive from
    // EnemyBehaviour; the drop started below depends on that.
    EnemyBehaviour::StopAll(Owner());
    if (engine::Animator* anim = _animator.Get()) {
      anim->SetBool(kDefensa, false);
      anim->SetBool(kMuerte, true);
    }
    UpdateState("DeadEnemy");
    StartSequence(GetDropItem());
    // Counted from the same moment as the drop: an ItemDelay of 0.5 puts the item out 1.5 s before
    // the body goes.
    GetScene().Destroy(&Owner(), kDestroyDelay);
  }
  LogLife(totalhealth);
}

void EnemyHealth::UpdateState(const std::string& state) {
  if (state.empty()) return;
  if (engine::Animator* anim = _animator.Get()) anim->Play(state);
}

void EnemyHealth::Retroceso() {
  // The push is the same whichever side the hit came from, as AddDamage receives only an amount.
  if (engine::PhysicsBody* body = _MyRB.Get()) body->AddImpulse({FuerzaX, FuerzaY});
}

engine::Sequence EnemyHealth::VisualFeedback() {
  if (engine::ParticleEffect* particles = _particulas.Get()) particles->Play();
  if (engine::SpriteRenderer* sprite = _renderer.Get()) sprite->SetColor(engine::Color::Red());
  co_await engine::Wait(kFlashSeconds);
  // Looked up again because the renderer may have gone during the wait. White is set outright; a
  // tint the sprite had before is not restored.
  if (engine::SpriteRenderer* sprite = _renderer.Get()) sprite->SetColor(engine::Color::White());
}

engine::Sequence EnemyHealth::GetDropItem() {
  co_await engine::Wait(ItemDelay);
  // The position is read after the delay, so the item appears where the knockback has left the
  // body. An empty ItemsDrop means no drop.
  if (ItemsDrop) engine::Instantiate(GetScene(), *ItemsDrop, Owner().Position(), 0);
}

}  // namespace game
