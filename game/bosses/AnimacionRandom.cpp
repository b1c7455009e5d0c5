/*
 * Draws a number each time the state is entered, hands it to the animator and plays the sound with
 * that index. OnStateCreated has to run first, as it finds the boss and interns the parameter name
 * that OnStateEnter uses.
 */
#include "game/bosses/AnimacionRandom.h"

#include "engine/anim/Animator.h"
#include "engine/core/ClassBuilder.h"
#include "engine/core/Random.h"
#include "game/bosses/MiniBoss.h"

namespace game {

void AnimacionRandom::OnStateCreated(engine::Animator& animator) {
  _ScriptParaSonido = animator.GetScene().FindComponent<MiniBoss>();
  parameter_ = engine::Intern(_numerodeAnimacion);
}

void AnimacionRandom::OnStateEnter(engine::Animator& animator) {
  animator.SetInteger(parameter_, engine::Random::Range(0, _stateCount));
  _predictAnimacion = animator.GetInteger(parameter_);
  MiniBoss* boss = _ScriptParaSonido.Get();
  if (!boss) return;
  engine::AudioSource* sounds[] = {boss->_Audio0.Get(), boss->_Audio1.Get(), boss->_Audio2.Get()};
  // _stateCount is not tied to the three sounds: a number such as 5 plays nothing, and neither
  // does an empty audio reference.
  if (_predictAnimacion >= 0 && _predictAnimacion < 3 && sounds[_predictAnimacion]) sounds[_predictAnimacion]->Play();
}

void AnimacionRandom::Describe(engine::ClassBuilder<AnimacionRandom>& c) {
  c.Field("_numerodeAnimacion", &AnimacionRandom::_numerodeAnimacion)
      .Field("_stateCount", &AnimacionRandom::_stateCount)
      .Field("_predictAnimacion", &AnimacionRandom::_predictAnimacion);
}

}  // namespace game
