#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Shows one frame of a sprite sheet at its object's position, rotation and scale. Pure data:
// the renderer of the active backend reads it each frame; animators change its frame.
class SpriteRenderer : public Component {
 public:
  ENGINE_CLASS(SpriteRenderer, Component)

  const SpriteSheet* sprite = nullptr;  // content path of the sheet in data
  int frame = 0;
  Color color = Color::White();  // tint; alpha fades the sprite
  bool flipX = false;
  bool flipY = false;
  SortingLayer sortingLayer;
  int sortingOrder = 0;

  void SetFrame(SpriteFrame f) {
    sprite = f.sheet;
    frame = f.index;
  }
  SpriteFrame Frame() const { return {sprite, frame}; }
  // False when there is nothing to show (no sheet, a frame it does not have, or no alpha).
  bool HasVisibleFrame() const { return sprite && sprite->HasFrame(frame) && color.a > 0; }

  void SetColor(Color c) { color = c; }
  void SetFlipX(bool flip) { flipX = flip; }

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class RenderWorld;
  int renderSlot_ = -1;
};

}  // namespace engine
