#pragma once

#include "engine/core/Component.h"
#include "engine/scene/EventHook.h"
#include "engine/ui/UIDrag.h"

namespace engine {

// A horizontal slider. Setting the value (by dragging, from code or from a script) keeps it in
// minValue..maxValue and notifies onValueChanged with the new value only when it changes.
// The fill's right anchor and the handle's anchors follow the value.
class UISlider : public Component, public UIDragHandler {
 public:
  ENGINE_CLASS(UISlider, Component)

  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  float value = 0;
  EventHook onValueChanged;
  Ref<GameObject> fillRect;
  Ref<GameObject> handleRect;

  float Value() const { return value; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float NormalizedValue() const;

  void OnCreated() override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerDrag(const PointerEvent& event) override;

 private:
  float Constrained(float v) const;
  void UpdateVisuals();
};

}  // namespace engine
