/*
 * Keeps a slider's value inside its range and mirrors it in the fill's and handle's anchors, which
 * the next layout turns into boxes. A drag becomes a fraction of the slider's own box, then a
 * value passed to SetValue, so it obeys the same limits and notification as a call from code.
 */
#include "engine/ui/UISlider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ClassBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"

namespace engine {

void UISlider::Describe(ClassBuilder<UISlider>& c) {
  c.Implements<UIDragHandler>()
      .Field("minValue", &UISlider::minValue)
      .Field("maxValue", &UISlider::maxValue)
      .Field("wholeNumbers", &UISlider::wholeNumbers)
      .Field("interactable", &UISlider::interactable)
      .Field("value", &UISlider::value)
      .Field("onValueChanged", &UISlider::onValueChanged)
      .Field("fillRect", &UISlider::fillRect)
      .Field("handleRect", &UISlider::handleRect)
      .Method<&UISlider::SetValue>("SetValue")
      .Method<&UISlider::SetValueWithoutNotify>("SetValueWithoutNotify");
}

// The value set in data is shown as it is, without notifying anyone.
void UISlider::OnCreated() { SetValueWithoutNotify(value); }

float UISlider::Constrained(float v) const {
  // The bounds may be given in either order; std::clamp needs the lower one first.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void UISlider::SetValue(float v) {
  float next = Constrained(v);
  // Compared after constraining, so dragging on past an end notifies nobody.
  if (next == value) return;
  value = next;
  UpdateVisuals();
  // Comes last, so listeners see the new value and visuals. The engine:: is needed because the
  // member Value() hides that name here.
  onValueChanged.Invoke(engine::Value(value));
}

void UISlider::SetValueWithoutNotify(float v) {
  value = Constrained(v);
  UpdateVisuals();
}

float UISlider::NormalizedValue() const {
  // Equal bounds would divide by zero. A reversed range works: from 10 to 0, value 7.5 gives -2.5
  // / -10 = 0.25.
  return maxValue == minValue ? 0.0f : std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void UISlider::UpdateVisuals() {
  float t = NormalizedValue();
  if (GameObject* fill = fillRect.Get())
    if (UIRect* r = fill->GetComponent<UIRect>()) r->anchorMax.x = t;
  if (GameObject* handle = handleRect.Get())
    if (UIRect* r = handle->GetComponent<UIRect>()) r->anchorMin.x = r->anchorMax.x = t;
}

void UISlider::OnPointerDown(const PointerEvent& event) { OnPointerDrag(event); }

void UISlider::OnPointerDrag(const PointerEvent& event) {
  const UIRect* rect = GetComponent<UIRect>();
  const Canvas* canvas = Canvas::Of(Owner());
  if (!interactable || !rect || !canvas || rect->Box().w <= 0) return;
  float t = (canvas->ScreenToCanvas(event.screenPosition).x - rect->Box().x) / rect->Box().w;
  SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

}  // namespace engine
