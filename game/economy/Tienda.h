#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/ui/UIGraphic.h"
#include "game/economy/ScoreMonedas.h"

namespace game {

// The shop panel: five purchases paid in coins, one per button. Each price label shows its
// price as the shop charges it (beside a coin icon in the panel), and a refused purchase says
// why on the panel's notice line for a few seconds.
class Tienda : public engine::Component {
  ENGINE_CLASS(Tienda, engine::Component)

 public:
  int _cantidaditems = 1;                   // consumables per purchase
  engine::Ref<ScoreMonedas> escoremonedas;  // the scene's coin counter, found before the first frame
  int _precioManzana = 0;
  int _precioPocionMenor = 0;
  int _precioPocionMayor = 0;
  int _precioGema = 0;
  int _precioHachas = 0;                          // for five axes
  engine::Ref<engine::AudioSource> _audioSource;  // the first among the shop and its children
  const engine::AudioClip* _audioClipOk = nullptr;
  const engine::AudioClip* _audioClipError = nullptr;
  engine::Ref<engine::UIText> _textoPrecioManzana;
  engine::Ref<engine::UIText> _textoPrecioPocionMenor;
  engine::Ref<engine::UIText> _textoPrecioPocionMayor;
  engine::Ref<engine::UIText> _textoPrecioGema;
  engine::Ref<engine::UIText> _textoPrecioHachas;
  engine::Ref<engine::UIText> _aviso;  // why the last purchase was refused
  float _segundosAviso = 3;

  void CompraItemManzana();
  void CompraItemPocionMenor();
  void CompraItemPocionMayor();
  void CompraItemGema();
  void CompraItemHachas();

  void OnFirstFrame() override;
  engine::Sequence OcultarAviso();

 private:
  // Charges `price` when the coins suffice and `give` could hand the item over.
  template <class Give>
  void Buy(int price, Give give);
  void PlayOnce(const engine::AudioClip* clip);
  void Refuse(int missing);
  void ShowPrices();
};

}  // namespace game
