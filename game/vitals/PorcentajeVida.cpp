#include "game/vitals/PorcentajeVida.h"

#include <cmath>
#include <string>

#include "engine/core/ClassBuilder.h"
#include "game/player/PlayerMotion.h"
#include "game/vitals/PlayerHealth.h"

namespace game {
namespace {
long Percent(float totalhealth) { return std::lround(static_cast<double>(totalhealth) / 100.0 * 100.0); }
}  // namespace

std::string PorcentajeVida::Format(float totalhealth) { return std::to_string(Percent(totalhealth)) + "%"; }

void PorcentajeVida::OnFirstFrame() {
  _vidaPorciento = GetComponent<engine::UIText>();
  Require(*this, static_cast<bool>(_vidaPorciento), "the UIText on its object");
  Require(*this, static_cast<bool>(_scriptPlayerHealth), "_scriptPlayerHealth");
}

void PorcentajeVida::OnFrame() {
  if (!_vidaPorciento || !_scriptPlayerHealth) return;
  const long percent = Percent(_scriptPlayerHealth->totalhealth);
  if (percent == shown_) return;
  shown_ = percent;
  _vidaPorciento->SetText(Format(_scriptPlayerHealth->totalhealth));
}

void PorcentajeVida::Describe(engine::ClassBuilder<PorcentajeVida>& c) {
  c.Field("_vidaPorciento", &PorcentajeVida::_vidaPorciento)
      .Field("_scriptPlayerHealth", &PorcentajeVida::_scriptPlayerHealth);
}
ENGINE_REGISTER(PorcentajeVida);

}  // namespace game
