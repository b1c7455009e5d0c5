/*
 * Turns a buffered attack press into an animator trigger. ComboPlayer::BotonDeataque sets
 * inputReceived, and the hook of the state being updated fires its own trigger and clears the
 * flag. The three hooks differ only in the trigger they pass.
 */
#include "game/player/ComboHooks.h"

#include "engine/anim/Animator.h"
#include "engine/core/ClassBuilder.h"
#include "game/player/ComboPlayer.h"

namespace game {
namespace {
const engine::NameId kAttackOne = engine::Intern("AttackOne");
const engine::NameId kAttackTwo = engine::Intern("AttackTwo");
const engine::NameId kAttackThree = engine::Intern("AttackThree");

// Fires `trigger` on the animator running the state when the player has a press buffered.
void ConsumeBufferedPress(engine::Animator& animator, engine::NameId trigger) {
  ComboPlayer* player = ComboPlayer::instance.Get();
  if (!player || !player->inputReceived) return;
  animator.SetTrigger(trigger);
  // Clearing the flag makes one press worth one strike; left set, it would let the next state's
  // hook fire its trigger from the same press.
  player->inputReceived = false;
}
}  // namespace

void IdleBehaviour::OnStateUpdate(engine::Animator& animator) { ConsumeBufferedPress(animator, kAttackOne); }
void TransitionOneBehaviour::OnStateUpdate(engine::Animator& animator) { ConsumeBufferedPress(animator, kAttackTwo); }
void TransitionTwoBehaviour::OnStateUpdate(engine::Animator& animator) { ConsumeBufferedPress(animator, kAttackThree); }

void IdleBehaviour::Describe(engine::ClassBuilder<IdleBehaviour>&) {}
void TransitionOneBehaviour::Describe(engine::ClassBuilder<TransitionOneBehaviour>&) {}
void TransitionTwoBehaviour::Describe(engine::ClassBuilder<TransitionTwoBehaviour>&) {}

}  // namespace game
