#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UIGraphic.h"

namespace game {

// The consumables of the heads-up display: apples, lesser and greater potions, each with a
// label and a use button that is shown only while the count is not zero.
//
// Only rises are stored at once; a use is stored by the next checkpoint, so a consumable used
// after the last checkpoint is back when the level is played again.
class ScoreTienda : public engine::Component {
  ENGINE_CLASS(ScoreTienda, engine::Component)

 public:
  static engine::Ref<ScoreTienda> instance;

  engine::Ref<engine::UIText> text1;
  engine::Ref<engine::UIText> text2;
  engine::Ref<engine::UIText> text3;
  int cantidadItem1 = 0;  // apples
  int cantidadItem2 = 0;  // lesser potions
  int cantidadItem3 = 0;  // greater potions
  engine::Ref<engine::GameObject> BotonConsumible1;
  engine::Ref<engine::GameObject> BotonConsumible2;
  engine::Ref<engine::GameObject> BotonConsumible3;

  // Each adds a (possibly negative) amount to its count.
  void Consumible1(int _cantidaditems);
  void Consumible2(int _cantidaditems);
  void Consumible3(int _cantidaditems);

  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace game
