#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/sdl/ColliderOverlay.h"
#include "engine/render/DebugOverlay.h"
#include "engine/render/DrawList.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/FrameComposer.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::DrawCommand;
using engine::ParticleEffect;

struct Effects : ::testing::Test {
  testing_support::TestWorld world;
  engine::DrawList frame;
  void SetUp() override { ASSERT_TRUE(world.Load("render_effects.json")); }
  void TearDown() override { engine::DebugOverlay::SetVisible(false); }
  size_t Count(DrawCommand::Kind kind) {
    engine::ComposeFrame(world.Scene(), frame);
    return std::count_if(frame.begin(), frame.end(), [kind](const DrawCommand& c) { return c.kind == kind; });
  }
};

TEST_F(Effects, ABurstPlaysWhenSwitchedOnFallsAndDiesOut) {
  world.Object("Polvo").SetActive(true);
  auto* dust = world.Object("Polvo").GetComponent<ParticleEffect>();
  EXPECT_EQ(dust->AliveCount(), 12);
  EXPECT_EQ(Count(DrawCommand::Kind::Rect), 12u);
  world.RunSeconds(0.25);  // 0.25 s: gravity has pulled every particle below where it started
  for (const ParticleEffect::Particle& p : dust->Particles()) EXPECT_LT(p.velocity.y, 1 - 9.8f * 0.2f);
  EXPECT_TRUE(dust->IsPlaying());
  world.RunSeconds(0.5);  // past the longest lifetime (0.5 × 1.2)
  EXPECT_EQ(dust->AliveCount(), 0);
  EXPECT_FALSE(dust->IsPlaying());
}

TEST_F(Effects, ARateEmitsSteadilyWithinItsPoolUntilStopped) {
  world.Object("Chispas").SetActive(true);
  auto* sparks = world.Object("Chispas").GetComponent<ParticleEffect>();
  EXPECT_FALSE(sparks->IsPlaying());  // playOnEnable is off
  sparks->Play();
  world.RunSeconds(0.5);  // half a second at 30 a second
  EXPECT_EQ(sparks->AliveCount(), 15);
  world.RunSeconds(1);                  // none has lived its 1.6 s or more yet
  EXPECT_EQ(sparks->AliveCount(), 20);  // the pool's size
  sparks->Stop();
  EXPECT_TRUE(sparks->IsPlaying());  // what is out lives on
  world.RunSeconds(2.5);             // past the longest lifetime (2 × 1.2)
  EXPECT_FALSE(sparks->IsPlaying());
  // Switching the object off clears it at once.
  sparks->Play();
  world.RunFrames(10);
  world.Object("Chispas").SetActive(false);
  EXPECT_EQ(sparks->AliveCount(), 0);
}

TEST_F(Effects, ATrailKeepsTheRecentPathOnlyAndRestartsWhenSwitchedOn) {
  auto* trail = world.Object("Hacha").GetComponent<engine::TrailRenderer>();
  for (int i = 0; i < 30; ++i) {
    world.Object("Hacha").SetPosition({i * 0.1f, 0, 0});
    world.RunOneFrame();
  }
  // A quarter of a second at 60 frames a second: about 16 points, never the whole path.
  EXPECT_GE(trail->PointCount(), 14);
  EXPECT_LE(trail->PointCount(), 17);
  EXPECT_FLOAT_EQ(trail->PointAt(0).position.x, 2.9f);
  EXPECT_GT(Count(DrawCommand::Kind::Quad), 10u);

  trail->SetEnabled(false);
  world.Object("Hacha").SetPosition({-5, 0, 0});
  trail->SetEnabled(true);
  world.RunOneFrame();
  EXPECT_EQ(trail->PointCount(), 1);
}

TEST_F(Effects, TheDebugOverlayOutlinesCameraBoundsOnlyWhenShown) {
  world.RunOneFrame();
  EXPECT_EQ(Count(DrawCommand::Kind::Line), 0u);
  engine::DebugOverlay::SetVisible(true);
  EXPECT_EQ(Count(DrawCommand::Kind::Line), 8u);  // the bounds and the dead zone
  int providerCalls = 0;
  int id = engine::DebugOverlay::AddProvider([&providerCalls](engine::Scene&, engine::DebugDraw& draw) {
    ++providerCalls;
    draw.Circle({0, 0}, 1, {0, 1, 0, 1});
  });
  EXPECT_EQ(Count(DrawCommand::Kind::Line), 8u + 24u);
  EXPECT_EQ(providerCalls, 1);
  engine::DebugOverlay::RemoveProvider(id);
  EXPECT_EQ(Count(DrawCommand::Kind::Line), 8u);
}

TEST(ColliderOverlay, OutlinesSolidCollidersAndTriggersInTheirOwnColours) {
  testing_support::TestWorld world;
  ASSERT_TRUE(world.Load("render_colliders.json"));
  world.RunOneFrame();
  engine::AddColliderOverlay();
  engine::AddColliderOverlay();  // registering twice still draws each outline once
  engine::DebugOverlay::SetVisible(true);
  engine::DrawList frame;
  engine::ComposeFrame(world.Scene(), frame);
  engine::DebugOverlay::SetVisible(false);
  int solid = 0, trigger = 0;
  for (const DrawCommand& c : frame) {
    if (c.kind != DrawCommand::Kind::Line) continue;
    if (c.color.g == 1) ++solid;
    else ++trigger;
  }
  EXPECT_EQ(solid, 4);     // the ground's box
  EXPECT_EQ(trigger, 24);  // the zone's circle
  // The box's top edge is at y = −2.5: 360 + 2.5 × 72 pixels down the screen.
  bool top = false;
  for (const DrawCommand& c : frame)
    if (c.kind == DrawCommand::Kind::Line && c.h == 0 && std::abs(c.y - (360 + 2.5f * 72)) < 0.01f) top = true;
  EXPECT_TRUE(top);
}

}  // namespace
