/*
 * Passes one shared draw list to the world, the canvases and the debug overlay in turn.
 */
#include "engine/ui/FrameComposer.h"

#include "engine/render/DebugOverlay.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/UISystem.h"

namespace engine {

void ComposeFrame(Scene& scene, DrawList& out) {
  RenderWorld::Of(scene).Build(out);
  UISystem::Of(scene).Build(out);
  DebugOverlay::Build(scene, out);
}

}  // namespace engine
