/*
 * Switches a hit box from the animator's state callbacks: creation finds and hides it, updates
 * compare clip time with the window, and entry and exit force it off.
 */
#include "game/enemies/EnemyAttackWindow.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/ClassBuilder.h"
#include "engine/core/Log.h"

namespace game {

void EnemyAttackWindow::Describe(engine::ClassBuilder<EnemyAttackWindow>& c) {
  c.Field("hitBox", &EnemyAttackWindow::hitBox)
      .Field("from", &EnemyAttackWindow::from)
      .Field("to", &EnemyAttackWindow::to);
}

void EnemyAttackWindow::OnStateCreated(engine::Animator& animator) {
  engine::GameObject* box = animator.Owner().FindChild(hitBox);
  // The animator's own object is refused, as hiding it would switch off the whole enemy.
  if (!box || box == &animator.Owner()) {
    engine::Log::Error(animator.Owner().Path() + "#EnemyAttackWindow: no hit box \"" + hitBox + "\" under it");
    return;
  }
  box_ = box;
  Show(false);
}

void EnemyAttackWindow::OnStateEnter(engine::Animator&) { Show(false); }

void EnemyAttackWindow::OnStateUpdate(engine::Animator& animator) {
  float t = animator.CurrentStateNormalizedTime();
  // Keeps only the part within the current loop: 2.3 becomes 0.3. The window includes from and
  // excludes to.
  if (t >= 1) t -= std::floor(t);
  Show(t >= from && t < to);
}

void EnemyAttackWindow::OnStateExit(engine::Animator&) { Show(false); }

void EnemyAttackWindow::Show(bool active) const {
  engine::GameObject* box = box_.Get();
  if (box && box->ActiveSelf() != active) box->SetActive(active);
}

}  // namespace game
