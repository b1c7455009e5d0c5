/*
 * Plays a short timed scene once when the player enters the trigger, then removes its own object.
 * OnTriggerEnter starts Andar and sets _BosAct, which turns later entries away. Andar destroys the
 * owner as its last step, because the sequence belongs to that object.
 */
#include "game/bosses/CinematicCastillo1.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/DataCheck.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/common/Shared.h"
#include "game/bosses/ConversationLink.h"
#include "game/dialogue/DialogueTrigger.h"
#include "game/dialogue/NpcAndar.h"

namespace game {
namespace {
const engine::NameId kIdle = engine::Intern("Idle");
}  // namespace

void CinematicCastillo1::OnTriggerEnter(engine::Collider& other) {
  // _BosAct is also a data field, so a scene that sets it to true keeps the sequence from
  // starting.
  if (!IsPlayer(other.Owner()) || _BosAct) return;
  StartSequence(Andar());
  _BosAct = true;
}

engine::Sequence CinematicCastillo1::Andar() {
  SetActive(_exclam, true);
  co_await engine::Wait(1);
  StartWalking(_scriptAndar.Get());
  if (_anim) _anim->SetBool(kIdle, false);
  // Counted from the player's entry, the walk starts at 1 s, _exclam is hidden at 3 s, the
  // conversation starts at 7 s and the object goes at 9 s.
  co_await engine::Wait(2);
  SetActive(_exclam, false);
  co_await engine::Wait(4);
  StartConversation(_dialogo.Get());
  co_await engine::Wait(2);
  GetScene().Destroy(&Owner());
}

void CinematicCastillo1::Describe(engine::ClassBuilder<CinematicCastillo1>& c) {
  c.Field("_exclam", &CinematicCastillo1::_exclam)
      .Field("_scriptAndar", &CinematicCastillo1::_scriptAndar)
      .Field("_dialogo", &CinematicCastillo1::_dialogo)
      .Field("_anim", &CinematicCastillo1::_anim)
      .Field("_BosAct", &CinematicCastillo1::_BosAct)
      .Sequence("Andar", &CinematicCastillo1::Andar)
      .Check(&CinematicCastillo1::CheckData);
}

void CinematicCastillo1::CheckData(engine::DataCheck& check) const {
  check.Required(_exclam, "_exclam");
  check.Required(_scriptAndar, "_scriptAndar");
  check.Required(_dialogo, "_dialogo");
  check.Required(_anim, "_anim");
}

}  // namespace game
