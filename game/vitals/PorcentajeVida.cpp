/*
 * Polls the player's health each frame and rewrites the label only when the rounded number differs
 * from the last one shown. The remembered number doubles as a refresh flag: health from 0 to 100
 * can't round to -1, so setting it to -1 forces a rewrite on the next frame. Enabling the label
 * and changing the language both do that.
 */
#include "game/vitals/PorcentajeVida.h"

#include <cmath>
#include <string>

#include "engine/core/ClassBuilder.h"
#include "game/player/PlayerMotion.h"
#include "game/vitals/PlayerHealth.h"

namespace game {
namespace {
// Halves round away from zero: 62.5 gives 63, and 62.4 gives 62.
long Percent(float totalhealth) { return std::lround(static_cast<double>(totalhealth) / 100.0 * 100.0); }

const engine::NameId kPercentFormat = engine::Localization::CodeKey("format.percent");
}  // namespace

std::string PorcentajeVida::Format(float totalhealth) {
  const std::string number = std::to_string(Percent(totalhealth));
  const engine::Localization& languages = engine::Localization::Get();
  if (!languages.Has(languages.SelectedIndex(), kPercentFormat)) return number + "%";
  const std::string& pattern = languages.Text(kPercentFormat);
  // A pattern without the placeholder would show text but no number, so it falls back to the plain
  // form as well.
  if (pattern.find("{0}") == std::string::npos) return number + "%";
  return engine::Localization::Fill(pattern, number);
}

void PorcentajeVida::OnEnabled() {
  engine::Localization::AddListener(this);
  shown_ = -1;
}
void PorcentajeVida::OnDisabled() { engine::Localization::RemoveListener(this); }
// Removal is repeated here so that no pointer to a destroyed label stays registered.
void PorcentajeVida::OnDestroyed() { engine::Localization::RemoveListener(this); }

void PorcentajeVida::OnFirstFrame() {
  // Replaces a reference set in the data: the label used is the one on this same object.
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

}  // namespace game
