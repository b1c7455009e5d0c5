#pragma once

namespace engine {

// Adds collider outlines to the debug overlay (F1): solid colliders green, triggers orange,
// colliders of bodies that are not simulated grey. Registers once, however often it is called.
void AddColliderOverlay();

}  // namespace engine
