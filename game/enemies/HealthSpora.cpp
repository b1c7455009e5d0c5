/*
 * Takes hits as whole points and runs the plant's death. A hit that leaves life above 0 only
 * flashes the sprite and logs the rest; the last one records the defeat, stops the firing and the
 * other enemy behaviours, and hands over to the animator until the object is removed. Once dead_
 * is set, further hits are ignored, so the record and the removal happen once.
 */
#include "game/enemies/HealthSpora.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/DataCheck.h"
#include "game/common/Shared.h"
#include "game/enemies/EnemyBehaviour.h"
#include "game/enemies/EnemyHealth.h"
#include "game/common/SavedProgress.h"

namespace game {
namespace {
const engine::NameId kAdiosEspora = engine::Intern("AdiosEspora");
constexpr float kFlashSeconds = 0.2f;
constexpr float kDestroyDelay = 3;
}  // namespace

void HealthSpora::Describe(engine::ClassBuilder<HealthSpora>& c) {
  c.Field("totalhealth", &HealthSpora::totalhealth)
      .Field("health", &HealthSpora::health)
      .Field("_renderer", &HealthSpora::_renderer)
      .Field("_animator", &HealthSpora::_animator)
      .Field("InicioDisparo1", &HealthSpora::InicioDisparo1)
      .Method<&HealthSpora::AddDamage>("AddDamage")
      .Method<&HealthSpora::UpdateState>("UpdateState")
      .Sequence("VisualFeedback", &HealthSpora::VisualFeedback)
      .Check(&HealthSpora::CheckData);
}

void HealthSpora::CheckData(engine::DataCheck& check) const {
  check.NeedsOwn<engine::SpriteRenderer>();
  check.NeedsOwn<engine::Animator>();
  check.Required(InicioDisparo1, "InicioDisparo1");
}

void HealthSpora::OnCreated() {
  _renderer = GetComponent<engine::SpriteRenderer>();
  _animator = GetComponent<engine::Animator>();
}

// The starting life comes from totalhealth; a value set in the health field is replaced here.
void HealthSpora::OnFirstFrame() { health = totalhealth; }

void HealthSpora::AddDamage(int amount) {
  if (dead_) return;  // no second death
  health -= amount;
  StartSequence(VisualFeedback());
  if (health <= 0) {
    dead_ = true;
    // Done at the moment of death, not at removal, so the defeat is recorded even if the level is
    // left within the 3 s.
    SavedProgress::MarkCollected(Owner());
    // A hit larger than the life left, such as 4 against 1, is logged as 0 and not as -3.
    health = 0;
    SetActive(InicioDisparo1, false);
    EnemyBehaviour::StopAll(Owner());
    UpdateState("DeadEnemy");
    if (engine::Animator* anim = _animator.Get()) anim->SetTrigger(kAdiosEspora);
    GetScene().Destroy(&Owner(), kDestroyDelay);
  }
  EnemyHealth::LogLife(static_cast<float>(health));
}

void HealthSpora::UpdateState(const std::string& state) {
  // An empty name leaves the current animation running.
  if (state.empty()) return;
  if (engine::Animator* anim = _animator.Get()) anim->Play(state);
}

engine::Sequence HealthSpora::VisualFeedback() {
  if (engine::SpriteRenderer* sprite = _renderer.Get()) sprite->SetColor(engine::Color::Red());
  // The wait suspends only this sequence; damage can arrive meanwhile, and the renderer is fetched
  // again afterwards.
  co_await engine::Wait(kFlashSeconds);
  if (engine::SpriteRenderer* sprite = _renderer.Get()) sprite->SetColor(engine::Color::White());
}

}  // namespace game
