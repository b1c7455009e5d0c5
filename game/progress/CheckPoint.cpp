/*
 * Finds its feedback children at creation, then waits for a live player to enter. An entry copies
 * three item counts to the store, enables the animator, passes a restart point to the player's
 * respawn component and starts a timed feedback sequence. A missing item source or respawn
 * component is logged and costs only its own step; the rest still runs.
 */
#include "game/progress/CheckPoint.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/ClassBuilder.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Store.h"
#include "game/common/Shared.h"
#include "game/progress/PlayerRespawn.h"
#include "game/common/SavedProgress.h"

namespace game {
void CheckPoint::Describe(engine::ClassBuilder<CheckPoint>& c) {
  c.Field("_hijoTexto", &CheckPoint::_hijoTexto)
      .Field("_hijoDisquete", &CheckPoint::_hijoDisquete)
      .Field("_hijoSonido", &CheckPoint::_hijoSonido)
      .Field("guardarItems", &CheckPoint::guardarItems)
      .Field("ScriptAd", &CheckPoint::ScriptAd)
      .Field("Anuncio", &CheckPoint::Anuncio)
      .Sequence("FeedBackSave", &CheckPoint::FeedBackSave);
}

void CheckPoint::OnCreated() {
  FindChild(_hijoSonido, 1, "sound");
  FindChild(_hijoTexto, 2, "text");
  FindChild(_hijoDisquete, 3, "diskette");
}

// Accepts whatever child sits at the index, so reordering the children gives the wrong object
// without an error. The error appears only when there is no child at that index.
void CheckPoint::FindChild(engine::Ref<engine::GameObject>& field, size_t index, const char* what) {
  if (field) return;
  field = Owner().Child(index);
  if (!field)
    engine::Log::Error("CheckPoint " + Owner().Path() + ": no child " + std::to_string(index) + " for its " + what +
                       " (children: 0 any, 1 sound, 2 text, 3 diskette)");
}

void CheckPoint::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& player = other.Owner();
  // Tested before anything is written: an object that fails leaves the store, the restart point
  // and the feedback untouched.
  if (!IsLivePlayer(player)) return;

  if (ScoreTienda* items = guardarItems.Get()) {
    engine::Store& store = engine::Store::Get();
    store.SetInt(SavedProgress::kConsumible1, items->cantidadItem1);
    store.SetInt(SavedProgress::kConsumible2, items->cantidadItem2);
    store.SetInt(SavedProgress::kConsumible3, items->cantidadItem3);
  } else {
    engine::Log::Error("CheckPoint " + Owner().Path() + ": guardarItems is not set; the consumables are not saved");
  }
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetEnabled(true);
  engine::Vec3 here = Owner().Position();
  // The restart point is the checkpoint's own position, not the spot where the player touched the
  // trigger; z is not passed on.
  if (auto* respawn = player.GetComponent<PlayerRespawn>()) respawn->ReachedCheckPoint(here.x, here.y);
  else engine::Log::Error("CheckPoint " + Owner().Path() + ": " + player.Path() + " has no PlayerRespawn");
  StartSequence(FeedBackSave());
}

engine::Sequence CheckPoint::FeedBackSave() {
  SetActive(_hijoSonido, true);
  SetActive(_hijoTexto, true);
  SetActive(_hijoDisquete, true);
  // The feedback gets a second on screen before an advertisement can start. The second wait
  // follows with or without one, so the children stay on for about two seconds.
  co_await engine::Wait(1);
  if (Anuncio) {
    if (AdInterstitial* ad = ScriptAd.Get()) ad->ShowAd();
    else engine::Log::Error("CheckPoint " + Owner().Path() + ": Anuncio is set but ScriptAd is not");
  }
  co_await engine::Wait(1);
  SetActive(_hijoTexto, false);
  SetActive(_hijoDisquete, false);
  SetActive(_hijoSonido, false);
}

}  // namespace game
