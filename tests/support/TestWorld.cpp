#include "TestWorld.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Assets.h"

namespace testing_support {

TestWorld::TestWorld(const std::string& contentRoot) {
  engine::Assets::Clear();
  engine::Assets::SetContentRoot(contentRoot);
  engine::Log::Clear();
}

TestWorld::~TestWorld() { engine::Assets::Clear(); }

bool TestWorld::Load(const std::string& scenePath) {
  bool ok = runtime.LoadNow(scenePath);
  EXPECT_TRUE(ok) << "scene " << scenePath << " did not load; last log line: "
                  << (engine::Log::Lines().empty() ? "" : engine::Log::Lines().back().text);
  return ok;
}

void TestWorld::Run(int frames, float dt) {
  for (int i = 0; i < frames; ++i) runtime.Frame(dt);
}

engine::GameObject& TestWorld::Object(const std::string& path) {
  engine::GameObject* o = Scene().FindPath(path);
  if (!o) ADD_FAILURE() << "no object " << path;
  return *o;
}

}  // namespace testing_support
