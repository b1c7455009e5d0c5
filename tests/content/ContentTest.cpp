#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ContentCheck.h"
#include "engine/scene/Runtime.h"
#include "tests/support/TestWorld.h"

// The game's own content: everything loads without a problem, and every scene of the build
// list starts and runs for a few seconds without an error line.

TEST(Content, EveryFileLoadsClean) {
  testing_support::TestWorld world(PLATFORMER_CONTENT_DIR);  // the game's layers
  auto problems = engine::CheckContent();
  for (const auto& p : problems) ADD_FAILURE() << p;
}

TEST(Content, EverySceneOfTheBuildListRunsClean) {
  testing_support::TestWorld world(PLATFORMER_CONTENT_DIR);
  ASSERT_TRUE(world.runtime.LoadBuildList());
  const size_t count = world.runtime.Build().Count();
  ASSERT_GE(count, 2u);
  EXPECT_EQ(world.runtime.Build().Name(0), "MenuPrincipal");
  for (size_t i = 0; i < count; ++i) {
    engine::Log::Clear();
    ASSERT_TRUE(world.runtime.LoadNow(static_cast<int>(i))) << world.runtime.Build().Name(i);
    world.RunSeconds(3);
    for (const auto& line : engine::Log::Lines())
      if (line.level == engine::LogLevel::Error) ADD_FAILURE() << world.runtime.Build().Name(i) << ": " << line.text;
  }
}
