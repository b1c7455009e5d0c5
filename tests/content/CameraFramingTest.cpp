#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/Store.h"
#include "engine/render/Camera.h"
#include "tests/support/TestWorld.h"

// The levels' cameras frame the player: dropped from high above onto the ground at each
// checkpoint, the player lands and, within a second, is back in the lower middle of the view.

namespace {

struct Framing {
  float across;  // from the view's middle, in half widths (negative: left)
  float up;      // from the view's middle, in half heights (negative: below)
};

Framing InView(engine::Scene& scene, engine::GameObject& player) {
  engine::GameObject* eye = scene.FindWithTag("MainCamera");
  const engine::Camera* camera = eye ? eye->GetComponent<engine::Camera>() : nullptr;
  if (!camera) return {99, 99};
  const float halfHeight = camera->orthographicSize, halfWidth = halfHeight * 16.0f / 9.0f;
  return {(player.Position().x - eye->Position().x) / halfWidth,
          (player.Position().y - eye->Position().y) / halfHeight};
}

class CameraFraming : public ::testing::TestWithParam<const char*> {};

TEST_P(CameraFraming, ALandedPlayerIsInTheLowerMiddleWithinASecond) {
  const std::string level = GetParam();
  testing_support::TestWorld world{PLATFORMER_CONTENT_DIR};
  ASSERT_TRUE(world.runtime.LoadBuildList());
  engine::Store::Get().SetInt("Dormir", 1);  // the wake-up intro was seen
  ASSERT_TRUE(world.Load("scenes/" + level + ".json"));
  world.RunSeconds(10);  // past each level's arrival (the lair's portal lets the player go after a while)
  std::vector<engine::GameObject*> spots;
  world.Scene().VisitActive([&](engine::GameObject& o) {
    if (o.Name().rfind("CheckPoint", 0) == 0) spots.push_back(&o);
    return true;
  });
  ASSERT_FALSE(spots.empty()) << level << " has no checkpoint";
  engine::GameObject& player = world.Object("Player");
  for (engine::GameObject* spot : spots) {
    player.SetPosition({spot->Position().x, spot->Position().y + 6.0f, 0});
    // Landed: the height holds still for a tenth of a second.
    float last = player.Position().y;
    int still = 0, frames = 0;
    for (; frames < 240 && still < 6; ++frames) {
      world.RunOneFrame();
      still = std::abs(player.Position().y - last) < 1e-3f ? still + 1 : 0;
      last = player.Position().y;
    }
    ASSERT_LT(frames, 240) << level << ": the player never lands at " << spot->Path();
    world.RunSeconds(0.9);  // one second after touching down
    const Framing f = InView(world.Scene(), player);
    EXPECT_LT(std::abs(f.across), 0.3f) << level << " at " << spot->Path() << ": off to the side, " << f.across;
    EXPECT_LT(f.up, -0.1f) << level << " at " << spot->Path() << ": not below the middle, " << f.up;
    EXPECT_GT(f.up, -0.5f) << level << " at " << spot->Path() << ": low in the view, " << f.up;
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, CameraFraming, ::testing::Values("Pueblo", "Bosque", "Castillo", "Guarida"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
