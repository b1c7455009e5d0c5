/*
 * Entering and leaving an animation state share one method, which looks up the named child and
 * switches it on or off.
 */
#include "game/player/StrikeHitBox.h"

#include "engine/anim/Animator.h"
#include "engine/core/ClassBuilder.h"
#include "engine/core/Log.h"

namespace game {

void StrikeHitBox::OnStateEnter(engine::Animator& animator) { Show(animator, true); }
void StrikeHitBox::OnStateExit(engine::Animator& animator) { Show(animator, false); }

void StrikeHitBox::Show(engine::Animator& animator, bool active) const {
  engine::GameObject* box = animator.Owner().FindChild(hitBox);
  // The animator's own object is refused as well, since switching it off would take the whole
  // character with it.
  if (!box || box == &animator.Owner()) {
    engine::Log::Error(animator.Owner().Path() + "#StrikeHitBox: no hit box \"" + hitBox + "\" under it");
    return;
  }
  box->SetActive(active);
}

void StrikeHitBox::Describe(engine::ClassBuilder<StrikeHitBox>& c) { c.Field("hitBox", &StrikeHitBox::hitBox); }

}  // namespace game
