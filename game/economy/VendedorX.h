#pragma once

#include "engine/core/Component.h"

namespace game {

// The shop's vendor: faces the player, pops up a speech bubble for 10 s when the player comes
// near and closes the shop panel when the player walks away.
class VendedorX : public engine::Component {
  ENGINE_CLASS(VendedorX, engine::Component)

 public:
  engine::Ref<engine::GameObject> canvasTienda;       // the shop panel; may be empty
  engine::Ref<engine::GameObject> bocadilloVendedor;  // the speech bubble
  engine::Ref<engine::GameObject> target;             // the player, found by its tag

  engine::Sequence CerrarBocadillo();

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
