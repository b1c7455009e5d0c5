/*
 * Takes hits as whole points and runs the death of its object. AddDamage is the entry: each
 * accepted hit starts the colour flash, and the one that brings health to 0 also starts the death
 * animation, the drop and the timed removal. The flash and the drop are sequences that go on after
 * AddDamage has returned.
 */
#include "game/enemies/HealtBaba.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/DataCheck.h"
#include "game/enemies/EnemyBehaviour.h"
#include "game/enemies/EnemyHealth.h"

namespace game {
namespace {
constexpr float kFlashSeconds = 0.2f;
constexpr float kDestroyDelay = 2;
}  // namespace

void HealtBaba::Describe(engine::ClassBuilder<HealtBaba>& c) {
  c.Field("totalhealth", &HealtBaba::totalhealth)
      .Field("health", &HealtBaba::health)
      .Field("_renderer", &HealtBaba::_renderer)
      .Field("_animator", &HealtBaba::_animator)
      .Field("ItemsDrop", &HealtBaba::ItemsDrop)
      .Field("ItemDelay", &HealtBaba::ItemDelay)
      .Method<&HealtBaba::AddDamage>("AddDamage")
      .Method<&HealtBaba::UpdateState>("UpdateState")
      .Sequence("VisualFeedback", &HealtBaba::VisualFeedback)
      .Sequence("GetDropItem", &HealtBaba::GetDropItem)
      .Check(&HealtBaba::CheckData);
}

void HealtBaba::CheckData(engine::DataCheck& check) const {
  check.NeedsOwn<engine::SpriteRenderer>();
  check.NeedsOwn<engine::Animator>();
}

void HealtBaba::OnCreated() {
  _renderer = GetComponent<engine::SpriteRenderer>();
  _animator = GetComponent<engine::Animator>();
}

// Overwrites whatever value the health field was given in the data.
void HealtBaba::OnFirstFrame() { health = totalhealth; }

void HealtBaba::AddDamage(int amount) {
  if (dead_) return;  // no second death, no second drop
  health -= amount;
  StartSequence(VisualFeedback());
  if (health <= 0) {
    // Set before anything else in the death branch, as it is the guard that makes this branch run
    // once.
    dead_ = true;
    // Life 3 and a hit of 5 give -2, stored and logged as 0.
    health = 0;
    EnemyBehaviour::StopAll(Owner());
    UpdateState("MuerteBaba");
    StartSequence(GetDropItem());
    GetScene().Destroy(&Owner(), kDestroyDelay);
  }
  EnemyHealth::LogLife(static_cast<float>(health));
}

void HealtBaba::UpdateState(const std::string& state) {
  if (state.empty()) return;
  if (engine::Animator* anim = _animator.Get()) anim->Play(state);
}

engine::Sequence HealtBaba::VisualFeedback() {
  if (engine::SpriteRenderer* sprite = _renderer.Get()) sprite->SetColor(engine::Color::Red());
  co_await engine::Wait(kFlashSeconds);
  // Looked up again because the renderer may have gone during the wait. The sprite ends white,
  // whatever tint it had before.
  if (engine::SpriteRenderer* sprite = _renderer.Get()) sprite->SetColor(engine::Color::White());
}

engine::Sequence HealtBaba::GetDropItem() {
  // The owner's position is read after this wait, so ItemDelay has to stay below kDestroyDelay for
  // the drop to appear.
  co_await engine::Wait(ItemDelay);
  if (ItemsDrop) engine::Instantiate(GetScene(), *ItemsDrop, Owner().Position(), 0);
}

}  // namespace game
