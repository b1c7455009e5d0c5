/*
 * Reacts to the player in two independent ways. Each frame it turns toward the object found by tag
 * at the start, while its trigger area drives the bubble and the shop panel. Entering shows the
 * bubble and starts the sequence that hides it; leaving closes only the panel, so the bubble keeps
 * its own timer.
 */
#include "game/economy/VendedorX.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/common/Shared.h"

namespace game {
namespace {

const engine::NameId& PlayerTag() {
  static const engine::NameId tag = engine::Intern("Player");
  return tag;
}

}  // namespace

void VendedorX::Describe(engine::ClassBuilder<VendedorX>& c) {
  c.Field("canvasTienda", &VendedorX::canvasTienda)
      .Field("bocadilloVendedor", &VendedorX::bocadilloVendedor)
      .Field("target", &VendedorX::target)
      .Sequence("CerrarBocadillo", &VendedorX::CerrarBocadillo);
}

void VendedorX::OnFirstFrame() { target = GetScene().FindWithTag(PlayerTag()); }

void VendedorX::OnFrame() {
  engine::GameObject* player = target.Get();
  if (!player) return;
  float dx = player->Position().x - Owner().Position().x;
  // The sprite is mirrored through its x scale: player at 5 and vendor at 3 give dx = 2 and scale
  // -1. With dx = 0 the last facing stays.
  if (dx > 0) Owner().SetLocalScale({-1, 1, 1});
  else if (dx < 0) Owner().SetLocalScale({1, 1, 1});
}

void VendedorX::OnTriggerEnter(engine::Collider& other) {
  if (!IsLivePlayer(other.Owner())) return;
  if (engine::GameObject* bubble = bocadilloVendedor.Get()) bubble->SetActive(true);
  StartSequence(CerrarBocadillo());
}

void VendedorX::OnTriggerExit(engine::Collider& other) {
  if (!other.Owner().CompareTag(PlayerTag())) return;
  if (engine::GameObject* shop = canvasTienda.Get()) shop->SetActive(false);
}

engine::Sequence VendedorX::CerrarBocadillo() {
  co_await engine::Wait(10);
  // The reference is resolved after the wait, since the bubble may have gone meanwhile.
  if (engine::GameObject* bubble = bocadilloVendedor.Get()) bubble->SetActive(false);
}

}  // namespace game
