#pragma once

#include "engine/core/Component.h"

namespace game {

// The three consumable buttons of the playing interface: each heals the player by its amount
// and spends one unit of its consumable, only while the player is hurt and alive.
class Pociones : public engine::Component {
  ENGINE_CLASS(Pociones, engine::Component)
 public:
  float fruta = 10;
  float pocionMenor = 30;
  float pocionMayor = 80;
  engine::Ref<engine::GameObject> Player;

  void Fruta();
  void PocionMenor();
  void PocionMayor();

 private:
  enum class Consumable { Fruta, PocionMenor, PocionMayor };
  void Use(float amount, Consumable consumable, const char* message);
};

}  // namespace game
