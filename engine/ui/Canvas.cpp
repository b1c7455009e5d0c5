#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioEngine.h"
#include "engine/core/ClassBuilder.h"
#include "engine/render/Screen.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Canvas::Describe(ClassBuilder<Canvas>& c) {
  c.Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("clickSound", &Canvas::clickSound)
      .Field("clickOutput", &Canvas::clickOutput);
}

void Canvas::PlayClick() {
  if (clickSound) AudioEngine::Play(clickSound, 1, false, clickOutput.EngineGroup());
}

void Canvas::OnEnabled() { UISystem::Of(GetScene()).canvases.Add(this, uiSlot_); }
void Canvas::OnDisabled() {
  if (auto* ui = GetScene().System<UISystem>()) ui->canvases.Remove(uiSlot_);
}

// The scale is the one of the designed screen: a screen grown wider or taller makes the
// canvas larger, so elements anchored to its edges sit at the window's edges at their size.
// Blending in log space keeps a canvas that matches halfway equally fair to both directions.
float Canvas::ScaleFactor() const {
  float rw = std::max(referenceResolution.x, 1.0f), rh = std::max(referenceResolution.y, 1.0f);
  float byWidth = std::log2(Screen::DesignedWidth() / rw), byHeight = std::log2(Screen::DesignedHeight() / rh);
  float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::exp2(byWidth + (byHeight - byWidth) * match);
}

Vec2 Canvas::Size() const {
  float s = ScaleFactor();
  return {Screen::Width() / s, Screen::Height() / s};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
  float s = ScaleFactor();
  return {screen.x / s, (Screen::Height() - screen.y) / s};
}

Vec2 Canvas::CanvasToScreen(Vec2 canvas) const {
  float s = ScaleFactor();
  return {canvas.x * s, Screen::Height() - canvas.y * s};
}

}  // namespace engine
