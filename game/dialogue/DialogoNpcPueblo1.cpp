/*
 * Plays a short scene in two steps: an entry shows the bubble and schedules its end, an exit
 * releases the runner and shuts the area. Neither step checks who the visitor is.
 */
#include "game/dialogue/DialogoNpcPueblo1.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Scene.h"
#include "engine/physics/Colliders.h"
#include "game/common/Shared.h"

namespace game {

void DialogoNpcPueblo1::Describe(engine::ClassBuilder<DialogoNpcPueblo1>& c) {
  c.Field("_bocadillo", &DialogoNpcPueblo1::_bocadillo).Field("_npcRun", &DialogoNpcPueblo1::_npcRun);
}

void DialogoNpcPueblo1::OnTriggerEnter(engine::Collider&) {
  // Once the bubble is destroyed its handle gives null.
  if (engine::GameObject* bubble = _bocadillo.Get()) {
    bubble->SetActive(true);
    GetScene().Destroy(bubble, 5);
  }
}

void DialogoNpcPueblo1::OnTriggerExit(engine::Collider&) {
  SetActive(_npcRun, true);
  if (engine::BoxCollider* area = GetComponent<engine::BoxCollider>()) area->SetEnabled(false);
}

}  // namespace game
