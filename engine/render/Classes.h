#pragma once

namespace engine {

// Makes every class of engine/render known by name to data and tools. Called once at start-up, before
// anything is loaded (app::RegisterAllClasses); calling it again changes nothing.
void RegisterRenderClasses();

}  // namespace engine
