/*
 * Reads a stored integer each frame and writes it to the label as decimal text, so a change made
 * elsewhere shows up without any notification.
 */
#include "game/progress/BUGVIDASESCENAS.h"

#include <cstdio>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Log.h"
#include "engine/platform/Store.h"
#include "game/progress/LabelText.h"
#include "game/common/SavedProgress.h"

namespace game {

void BUGVIDASESCENAS::Describe(engine::ClassBuilder<BUGVIDASESCENAS>& c) {
  c.State("vidassss", &BUGVIDASESCENAS::vidassss).Field("_text", &BUGVIDASESCENAS::_text);
}

void BUGVIDASESCENAS::OnFirstFrame() {
  _text = GetComponent<engine::UIText>();
  if (!_text) engine::Log::Error("BUGVIDASESCENAS on " + Owner().Path() + ": no UIText on the same object");
}

void BUGVIDASESCENAS::OnFrame() {
  vidassss = engine::Store::Get().GetInt(SavedProgress::kVidas);
  // Enough for a 32-bit int: the longest, -2147483648, takes 11 characters plus the terminator.
  char text[16];
  std::snprintf(text, sizeof text, "%d", vidassss);
  SetLabel(_text, text);
}

}  // namespace game
