/*
 * Writes the application's version after its prefix into the label once, on the first frame. With
 * no label set, it logs the owner's path so the object can be found.
 */
#include "game/shell/VersionDisplay.h"

#include <string>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace game {

void VersionDisplay::Describe(engine::ClassBuilder<VersionDisplay>& c) {
  c.Field("versionText", &VersionDisplay::versionText);
}

void VersionDisplay::OnFirstFrame() {
  engine::UIText* label = versionText.Get();
  if (!label) {
    engine::Log::Error(Owner().Path() + "#VersionDisplay: versionText is not set");
    return;
  }
  label->SetText(std::string("Versión: ") + engine::Application::Version());
}

}  // namespace game
