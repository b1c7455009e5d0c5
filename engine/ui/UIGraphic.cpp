/*
 * Describes the fields of the UI graphics and keeps an image's fill within 0 to 1. Loaded values
 * are checked once, in OnCreated.
 */
#include "engine/ui/UIGraphic.h"

#include <algorithm>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Log.h"

namespace engine {

void UIGraphic::Describe(ClassBuilder<UIGraphic>& c) {
  c.Abstract().Field("color", &UIGraphic::color).Field("raycastTarget", &UIGraphic::raycastTarget);
}

void UIImage::Describe(ClassBuilder<UIImage>& c) {
  c.Field("sprite", &UIImage::sprite)
      .Field("frame", &UIImage::frame)
      .Field("preserveAspect", &UIImage::preserveAspect)
      .Field("fillMethod", &UIImage::fillMethod)
      .Field("fillOrigin", &UIImage::fillOrigin)
      .Field("fillAmount", &UIImage::fillAmount)
      .Method<&UIImage::SetFillAmount>("SetFillAmount");
}

void UIImage::OnCreated() {
  // Sends the loaded value through the clamp, so 1.5 from a scene file becomes 1.
  SetFillAmount(fillAmount);
  // A wrong frame is only logged and `frame` stays as loaded. With 4 frames the message gives the
  // range 0 to 3.
  if (sprite && !sprite->HasFrame(frame))
    Log::Error("UIImage " + Owner().Path() + ": frame " + std::to_string(frame) + " is not in " + sprite->Path() +
               " (frames 0 to " + std::to_string(sprite->FrameCount() - 1) + ")");
}

// Code that writes fillAmount directly bypasses this clamp.
void UIImage::SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void UIText::Describe(ClassBuilder<UIText>& c) {
  c.Field("text", &UIText::text)
      .Field("fontSize", &UIText::fontSize)
      .Field("alignment", &UIText::alignment)
      .Field("middle", &UIText::middle)
      .Method<&UIText::SetText>("SetText");
}

}  // namespace engine
