#pragma once

#include "engine/core/Component.h"
#include "game/economy/ScoreTienda.h"
#include "game/shell/AdInterstitial.h"

namespace game {

// A checkpoint: when the player walks through it, it stores the player's restart position and
// the consumables, and plays a short save feedback (sound, text and a diskette), with an
// interstitial advertisement in between when it is marked for one.
//
// Its children, in order: 0 (free for the designer, the flag sprite say), 1 the sound,
// 2 the text, 3 the diskette.
class CheckPoint : public engine::Component {
  ENGINE_CLASS(CheckPoint, engine::Component)

 public:
  engine::Ref<engine::GameObject> _hijoTexto;     // child 2 unless set
  engine::Ref<engine::GameObject> _hijoDisquete;  // child 3 unless set
  engine::Ref<engine::GameObject> _hijoSonido;    // child 1 unless set
  engine::Ref<ScoreTienda> guardarItems;
  engine::Ref<AdInterstitial> ScriptAd;
  bool Anuncio = false;

  engine::Sequence FeedBackSave();

  void OnCreated() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void FindChild(engine::Ref<engine::GameObject>& field, size_t index, const char* what);
};

}  // namespace game
