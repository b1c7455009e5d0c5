/*
 * Compares the touch state with the last one shown each frame and passes a change on to the
 * graphics below.
 */
#include "engine/ui/TouchOnly.h"

#include "engine/core/ClassBuilder.h"
#include "engine/input/Input.h"

namespace engine {

void TouchOnly::Describe(ClassBuilder<TouchOnly>&) {}

void TouchOnly::OnEnabled() { Show(Input::TouchInUse()); }

void TouchOnly::OnFrame() {
  if (Input::TouchInUse() != shown_) Show(!shown_);
}

void TouchOnly::Show(bool shown) {
  shown_ = shown;
  graphics_.clear();
  // Gathered anew at each change, so graphics added since the last one are included.
  Owner().GetComponentsInChildren(graphics_, true);
  for (UIGraphic* graphic : graphics_) graphic->SetHidden(!shown);
  graphics_.clear();  // only the storage is kept, never the pointers
}

}  // namespace engine
