#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A screen overlay for UI: its children are laid out in reference-resolution units and scaled
// to the screen. Canvases draw above the world, lower sortingOrder first. A click on any of its
// buttons (except silent ones) plays `clickSound` through the mixer group `clickOutput`.
class Canvas : public Component {
 public:
  ENGINE_CLASS(Canvas, Component)

  Vec2 referenceResolution{1280, 720};
  // 0 scales with the screen's width, 1 with its height, between them a blend of both.
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;
  const AudioClip* clickSound = nullptr;
  MixerGroupRef clickOutput;

  // Screen pixels per canvas unit.
  float ScaleFactor() const;
  // The canvas size in canvas units (the screen divided by the scale factor).
  Vec2 Size() const;
  // Logical screen pixels (origin top-left, y down) ↔ canvas units (origin bottom-left, y up).
  Vec2 ScreenToCanvas(Vec2 screen) const;
  Vec2 CanvasToScreen(Vec2 canvas) const;
  // The canvas an element belongs to, or nullptr.
  static Canvas* Of(const GameObject& element) { return element.GetComponentInParent<Canvas>(); }
  // The click of one of its buttons; nothing without a click sound.
  void PlayClick();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  int uiSlot_ = -1;
};

}  // namespace engine
