#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

namespace engine {

// What UI elements that draw share: a colour, and whether the element takes pointers. A hidden
// graphic is not drawn but still takes pointers (touch controls waiting for their first touch).
class UIGraphic : public Component {
 public:
  ENGINE_CLASS(UIGraphic, Component)

  Color color = Color::White();
  bool raycastTarget = true;

  void SetColor(Color c) { color = c; }
  void SetHidden(bool hidden) { hidden_ = hidden; }
  bool Hidden() const { return hidden_; }

 private:
  bool hidden_ = false;
};

enum class FillMethod { None, Horizontal };
ENGINE_ENUM(FillMethod, "None", "Horizontal")
enum class FillOrigin { Left, Right };
ENGINE_ENUM(FillOrigin, "Left", "Right")

// A picture or a plain coloured rectangle; bars fill horizontally by fillAmount.
class UIImage : public UIGraphic {
 public:
  ENGINE_CLASS(UIImage, UIGraphic)

  const SpriteSheet* sprite = nullptr;  // none: a rectangle of `color`
  int frame = 0;
  bool preserveAspect = false;
  FillMethod fillMethod = FillMethod::None;
  FillOrigin fillOrigin = FillOrigin::Left;
  float fillAmount = 1;

  void SetFillAmount(float amount);
  float FillAmount() const { return fillAmount; }
  void SetSprite(SpriteFrame f) {
    sprite = f.sheet;
    frame = f.index;
  }
  SpriteFrame Sprite() const { return {sprite, frame}; }

  void OnCreated() override;
};

// A text label in DejaVu Sans; UTF-8 throughout.
class UIText : public UIGraphic {
 public:
  ENGINE_CLASS(UIText, UIGraphic)

  UIText() { raycastTarget = false; }

  std::string text;
  float fontSize = 24;  // canvas units
  TextAlign alignment = TextAlign::Left;
  bool middle = true;  // centred vertically; otherwise from the top

  void SetText(std::string value) { text = std::move(value); }
  const std::string& Text() const { return text; }
};

}  // namespace engine
