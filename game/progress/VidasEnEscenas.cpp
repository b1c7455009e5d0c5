/*
 * Mirrors the stored life count into the label on its own object. OnCreated runs one refresh
 * itself, so the label does not wait for a frame to get its text; OnFrame rereads the store to
 * follow changes made elsewhere.
 */
#include "game/progress/VidasEnEscenas.h"

#include <cstdio>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Log.h"
#include "engine/platform/Store.h"
#include "game/progress/LabelText.h"
#include "game/common/SavedProgress.h"

namespace game {

void VidasEnEscenas::Describe(engine::ClassBuilder<VidasEnEscenas>& c) {
  c.Field("_text", &VidasEnEscenas::_text).State("_vidas", &VidasEnEscenas::_vidas);
}

void VidasEnEscenas::OnCreated() {
  _text = GetComponent<engine::UIText>();
  if (!_text) engine::Log::Error("VidasEnEscenas on " + Owner().Path() + ": no UIText on the same object");
  OnFrame();
}

void VidasEnEscenas::OnFrame() {
  _vidas = engine::Store::Get().GetInt(SavedProgress::kVidas);
  char text[16];
  std::snprintf(text, sizeof text, "/%d", _vidas);
  SetLabel(_text, text);
}

}  // namespace game
