/*
 * Runs the sleeping intro unless the store says it was seen. OnCreated reads that flag and, if it
 * is 1, removes the object and its tutorial area; otherwise OnFirstFrame starts Despierta, which
 * times the camera, the dialogue and the joystick tutorial. BotonDespertar wakes the hero and
 * writes the flag.
 */
#include "game/dialogue/Sueño.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Scene.h"
#include "engine/platform/Store.h"
#include "game/common/Shared.h"
#include "game/common/SavedProgress.h"

namespace game {

void Sueño::Describe(engine::ClassBuilder<Sueño>& c) {
  c.Field("_tutorialjoystick", &Sueño::_tutorialjoystick)
      .Field("_camara", &Sueño::_camara)
      .Field("_ColliderTutorial", &Sueño::_ColliderTutorial)
      .Field("_destruir", &Sueño::_destruir)
      .Method<&Sueño::BotonDespertar>("BotonDespertar")
      .Sequence("Despierta", &Sueño::Despierta);
}

void Sueño::OnCreated() {
  _destruir = engine::Store::Get().GetInt(SavedProgress::kDormir, 0);
  if (_destruir != 1) return;
  seen_ = true;
  GetScene().Destroy(&Owner());
  if (engine::GameObject* area = _ColliderTutorial.Get()) GetScene().Destroy(area);
}

void Sueño::OnFirstFrame() {
  // Keeps the intro from starting should this still run on an object that OnCreated has marked for
  // removal.
  if (seen_) return;
  _scriptDialogueTrigger = GetComponent<DialogueTrigger>();
  _anim = Owner().GetComponentInParent<engine::Animator>();
  if (engine::Animator* anim = _anim.Get()) anim->Play("Durmiendo");
  StartSequence(Despierta());
}

engine::Sequence Sueño::Despierta() {
  co_await engine::Wait(1);
  SetActive(_camara, false);
  co_await engine::Wait(7);
  if (DialogueTrigger* trigger = _scriptDialogueTrigger.Get()) trigger->ActivarDialogo();
  co_await engine::Wait(1);
  // Reached 9 s after the start (1 + 7 + 1). The button may have been pressed before that, and
  // showing the tutorial then would undo its dismissal.
  if (!awake_) SetActive(_tutorialjoystick, true);
}

void Sueño::BotonDespertar() {
  awake_ = true;
  if (engine::Animator* anim = _anim.Get()) anim->Play("Idle");
  SetActive(_tutorialjoystick, false);
  GetScene().Destroy(&Owner(), 20);
  // OnCreated looks this flag up under SavedProgress::kDormir, so the object's name has to equal
  // that key.
  engine::Store::Get().SetInt(Owner().Name(), 1);
}

}  // namespace game
