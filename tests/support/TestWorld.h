#pragma once

#include <string>

#include "engine/core/Scene.h"
#include "engine/scene/Runtime.h"

namespace testing_support {

// A runtime whose content root is tests/fixtures, for tests that load small scenes.
class TestWorld {
  // The scene goes before the assets it uses: components still talk to their data assets
  // (event listeners unregister) while the scene is torn down.
  struct ClearAssetsLast {
    ~ClearAssetsLast();
  } clearAssetsLast_;

 public:
  explicit TestWorld(const std::string& contentRoot = PLATFORMER_FIXTURES_DIR);

  // Loads a content-relative scene file at once; the test fails when it has errors.
  bool Load(const std::string& scenePath);
  void Run(int frames, float dt = 1.0f / 60.0f);
  engine::Scene& Scene() { return *runtime.CurrentScene(); }
  engine::GameObject& Object(const std::string& path);

  engine::Runtime runtime;
};

}  // namespace testing_support
