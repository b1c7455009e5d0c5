#pragma once

#include <string_view>

#include "engine/core/Object.h"
#include "engine/ui/UIGraphic.h"

namespace game {

// Sets a label's text when it differs, so that labels refreshed every frame cost a compare.
// An unset label is skipped.
inline void SetLabel(const engine::Ref<engine::UIText>& label, std::string_view text) {
  engine::UIText* t = label.Get();
  if (t && t->text != text) t->text.assign(text);
}

}  // namespace game
