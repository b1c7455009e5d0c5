#include "game/world/AbrirPortal.h"

#include "engine/core/ClassBuilder.h"
#include "game/common/Shared.h"

namespace game {

void AbrirPortal::Describe(engine::ClassBuilder<AbrirPortal>& c) {
  c.Field("_script1", &AbrirPortal::_script1)
      .Field("_script2", &AbrirPortal::_script2)
      .Field("_portal", &AbrirPortal::_portal)
      .Sequence("Wait", &AbrirPortal::Wait)
      .Check(&AbrirPortal::CheckData);
}

void AbrirPortal::CheckData(engine::DataCheck& check) const {
  check.Required(_script1, "_script1");
  check.Required(_script2, "_script2");
  check.Required(_portal, "_portal");
}

void AbrirPortal::OnFrame() {
  const InsertarGema* first = _script1.Get();
  const InsertarGema* second = _script2.Get();
  if (!first || !second || !first->_gema || !second->_gema) return;
  // Once open, the portal is opened again whenever something closed it.
  if (opened_) SetActive(_portal, true);
  else if (!waiting_) StartSequence(Wait());
}

// Deactivation ends the wait; the next frame on starts it again.
void AbrirPortal::OnDisabled() { waiting_ = false; }

engine::Sequence AbrirPortal::Wait() {
  waiting_ = true;
  co_await engine::Wait(2);
  SetActive(_portal, true);
  opened_ = true;
  waiting_ = false;
}

}  // namespace game
