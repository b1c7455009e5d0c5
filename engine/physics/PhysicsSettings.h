#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace engine {

// Project-wide physics settings from content/physics.json: the layer names, which layers
// collide with which, the default gravity and whether queries see trigger colliders.
class PhysicsSettings {
 public:
  // Collision masks: bit j of CollisionMask(i) is set when layers i and j collide.
  static uint32_t CollisionMask(int layer);
  static bool LayersCollide(int a, int b);
  // Game code may change the matrix at run time; colliders pick the change up before the
  // next physics step.
  static void SetLayersCollide(int a, int b, bool collide);
  // Bumped whenever the matrix changes, so that colliders know to refilter.
  static uint32_t MatrixVersion();

  // Gravity of a scene whose settings do not set one.
  static Vec2 DefaultGravity();
  // Overlap tests and ray casts report trigger colliders too when true.
  static bool QueriesHitTriggers();

  // Everything collides, gravity (0, -9.81), queries hit triggers.
  static void Reset();

 private:
  friend bool LoadPhysicsSettings(const std::filesystem::path&, std::vector<std::string>&);
};

// Reads the settings file and installs its layer names (Layers::SetNames). Problems become
// one line each in `errors` ("FILE: POINTER: what"); on errors nothing changes. Called once
// at start-up, before any scene loads.
bool LoadPhysicsSettings(const std::filesystem::path& file, std::vector<std::string>& errors);

}  // namespace engine
