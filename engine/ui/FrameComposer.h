#pragma once

namespace engine {

class Scene;
class DrawList;

// The whole frame of a scene, as every backend shows it: the world through the main camera,
// then the canvases, then the debug overlay when it is on.
void ComposeFrame(Scene& scene, DrawList& out);

}  // namespace engine
