/*
 * Hides the cinematic's objects and its camera at creation, then brings them back in two steps
 * when the player enters: the smoke at once, the rest through a sequence. The camera's object has
 * to be off beforehand, because switching it on is the sequence's last step.
 */
#include "game/bosses/CinematicaBoss.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/DataCheck.h"
#include "engine/physics/Collider.h"
#include "game/common/Shared.h"

namespace game {

void CinematicaBoss::OnCreated() {
  // Children are tried in order and the first whose subtree holds a camera wins, replacing
  // whatever the data put in `vcam`. When none has one, the data's value stays.
  for (engine::GameObject* child : Owner().Children())
    if (auto* camera = child->GetComponentInChildren<engine::VirtualCamera>(true)) {
      vcam = camera;
      break;
    }
  if (vcam) vcam->Owner().SetActive(false);
  SetActive(ActivarCinematica, false);
  SetActive(_humos, false);
}

void CinematicaBoss::OnTriggerEnter(engine::Collider& other) {
  if (!IsPlayer(other.Owner())) return;
  SetActive(_humos, true);
  StartSequence(Cinematica());
}

engine::Sequence CinematicaBoss::Cinematica() {
  SetActive(ActivarCinematica, true);
  co_await engine::Wait(0.3f);
  if (vcam) vcam->Owner().SetActive(true);
}

void CinematicaBoss::Describe(engine::ClassBuilder<CinematicaBoss>& c) {
  c.Field("ActivarCinematica", &CinematicaBoss::ActivarCinematica)
      .Field("_humos", &CinematicaBoss::_humos)
      .Field("vcam", &CinematicaBoss::vcam)
      .Method<&CinematicaBoss::FinClip>("FinClip")
      .Sequence("Cinematica", &CinematicaBoss::Cinematica)
      .Check(&CinematicaBoss::CheckData);
}

void CinematicaBoss::CheckData(engine::DataCheck& check) const {
  check.Required(ActivarCinematica, "ActivarCinematica");
  check.Required(_humos, "_humos");
  check.NeedsInChildren<engine::VirtualCamera>();
}

}  // namespace game
