#include <gtest/gtest.h>

#include "engine/physics/PhysicsBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/VirtualCamera.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Camera;
using engine::Vec3;
using engine::VirtualCamera;

struct CameraFixture : ::testing::Test {
  testing_support::TestWorld world;
  Camera* camera = nullptr;
  void SetUp() override {
    ASSERT_TRUE(world.Load("render_camera.json"));
    camera = Camera::Main(world.Scene());
    ASSERT_TRUE(camera);
  }
  Vec3 CameraPosition() { return camera->Owner().Position(); }
};

TEST_F(CameraFixture, AVirtualCameraTakesOverTheViewAndGivesItBack) {
  world.RunOneFrame();
  EXPECT_EQ(CameraPosition(), (Vec3{1, 2, -10}));

  world.Object("Shot").SetActive(true);
  world.RunOneFrame();
  EXPECT_EQ(CameraPosition(), (Vec3{0, 0, -10}));  // on the player; the camera keeps its depth
  EXPECT_FLOAT_EQ(camera->orthographicSize, 3);
  EXPECT_FLOAT_EQ(world.Object("Shot").GetComponent<VirtualCamera>()->GetLens().orthographicSize, 3);
  EXPECT_FLOAT_EQ(world.Object("Shot").GetComponent<VirtualCamera>()->GetLens().aspect, engine::Screen::Aspect());

  // A shot of higher priority wins while it is live; the other one gets the view back after.
  world.Object("CloseUp").SetActive(true);
  world.RunOneFrame();
  EXPECT_EQ(CameraPosition(), (Vec3{7, 1, -10}));
  EXPECT_FLOAT_EQ(camera->orthographicSize, 2);
  world.Object("CloseUp").SetActive(false);
  world.RunOneFrame();
  EXPECT_EQ(CameraPosition(), (Vec3{0, 0, -10}));

  world.Object("Shot").SetActive(false);
  EXPECT_EQ(CameraPosition(), (Vec3{1, 2, -10}));
  EXPECT_FLOAT_EQ(camera->orthographicSize, 5);
}

TEST_F(CameraFixture, TheShotFollowsOutsideTheDeadZoneAndStaysInsideItsBounds) {
  world.Object("Shot").SetActive(true);
  engine::GameObject& player = world.Object("Player");

  player.SetPosition({0.8f, 0.4f, 0});  // inside the dead zone: the view holds still
  world.RunOneFrame();
  EXPECT_EQ(CameraPosition(), (Vec3{0, 0, -10}));

  player.SetPosition({3, 0, 0});  // 2 beyond the zone's right edge
  world.RunOneFrame();
  EXPECT_FLOAT_EQ(CameraPosition().x, 2);

  // Near the bounds the view stops so that it never shows what lies outside them.
  player.SetPosition({30, 30, 0});
  world.RunOneFrame();
  float halfWidth = 3 * engine::Screen::Aspect();
  EXPECT_FLOAT_EQ(CameraPosition().x, 20 - halfWidth);
  EXPECT_FLOAT_EQ(CameraPosition().y, 5 - 3);
}

TEST_F(CameraFixture, DampingClosesTheDistanceGradually) {
  auto* shot = world.Object("Shot").GetComponent<VirtualCamera>();
  shot->damping = 0.5f;
  shot->deadZone = {};
  world.Object("Shot").SetActive(true);
  world.Object("Player").SetPosition({4, 0, 0});
  world.RunOneFrame();
  float afterOne = CameraPosition().x;
  EXPECT_GT(afterOne, 0);
  EXPECT_LT(afterOne, 4);
  // After 5 s (ten time constants) the remaining distance is 4·e^−10.
  world.RunFrames(299);
  EXPECT_NEAR(CameraPosition().x, 4, 1e-3);
}

TEST_F(CameraFixture, AShotWithABlendTimeEasesTheViewOver) {
  world.RunOneFrame();
  auto* closeUp = world.Object("CloseUp").GetComponent<VirtualCamera>();
  closeUp->blendTime = 0.5f;
  world.Object("CloseUp").SetActive(true);
  EXPECT_EQ(CameraPosition(), (Vec3{1, 2, -10}));  // the blend starts from what was shown
  world.RunSeconds(0.25);                          // a quarter of a second: half way
  EXPECT_NEAR(CameraPosition().x, 1 + (7 - 1) * 0.5f, 0.2f);
  EXPECT_NEAR(camera->orthographicSize, 5 + (2 - 5) * 0.5f, 0.1f);
  world.RunSeconds(0.25);
  EXPECT_EQ(CameraPosition(), (Vec3{7, 1, -10}));
  EXPECT_FLOAT_EQ(camera->orthographicSize, 2);
  // Giving the view back cuts to the camera's own.
  world.Object("CloseUp").SetActive(false);
  EXPECT_EQ(CameraPosition(), (Vec3{1, 2, -10}));
}

TEST_F(CameraFixture, ScreenAndWorldPointsMapBothWays) {
  // Orthographic size 5 on a 720-pixel-high screen: 72 pixels per unit, camera at (1, 2).
  engine::Vec2 centre = camera->WorldToScreen({1, 2});
  EXPECT_FLOAT_EQ(centre.x, engine::Screen::Width() / 2.0f);
  EXPECT_FLOAT_EQ(centre.y, engine::Screen::Height() / 2.0f);
  engine::Vec2 up = camera->WorldToScreen({2, 3});
  EXPECT_FLOAT_EQ(up.x - centre.x, 72);
  EXPECT_FLOAT_EQ(up.y - centre.y, -72);
  engine::Vec2 back = camera->ScreenToWorld(up);
  EXPECT_NEAR(back.x, 2, 1e-4);
  EXPECT_NEAR(back.y, 3, 1e-4);
}

}  // namespace

namespace {

using engine::PhysicsBody;

// A player-like body that walks off a ledge ten units up and lands on the ground, followed by a
// shot with a dead zone, a lead and a recentre time.
struct FollowFixture : ::testing::Test {
  testing_support::TestWorld world;
  Camera* camera = nullptr;
  PhysicsBody* body = nullptr;
  void SetUp() override {
    ASSERT_TRUE(world.Load("render_follow.json"));
    world.RunOneFrame();
    camera = Camera::Main(world.Scene());
    body = world.Object("Player").GetComponent<PhysicsBody>();
    ASSERT_TRUE(camera && body);
  }
  // Where the player stands on the screen, 0 at the bottom edge and 1 at the top.
  float ScreenHeightOfPlayer() {
    float bottom = camera->Owner().Position().y - camera->orthographicSize;
    return (world.Object("Player").Position().y - bottom) / (2 * camera->orthographicSize);
  }
  float PlayerX() { return world.Object("Player").Position().x; }
  float CameraX() { return camera->Owner().Position().x; }
  // Walks at this speed, keeping whatever vertical speed gravity gives, for some frames.
  void Walk(float speed, int frames) {
    for (int i = 0; i < frames; ++i) {
      body->SetVelocity({speed, body->Velocity().y});
      world.RunOneFrame();
    }
  }
};

TEST_F(FollowFixture, AfterADropThePlayerSettlesInTheLowerMiddleThirdWithinASecond) {
  ASSERT_GT(ScreenHeightOfPlayer(), 1.0f / 3) << "standing on the ledge";
  // Off the ledge and down: the view follows the fall and never loses the player.
  int frames = 0;
  Walk(3, 60);
  while (world.Object("Player").Position().y > 0.6f && frames < 600) {
    body->SetVelocity({0, body->Velocity().y});
    world.RunOneFrame();
    ++frames;
    ASSERT_GE(ScreenHeightOfPlayer(), 0.249f) << "frame " << frames << " of the fall";
  }
  ASSERT_LT(frames, 600) << "the player lands";
  world.RunSeconds(1);  // a second after landing
  const float height = ScreenHeightOfPlayer();
  EXPECT_GE(height, 1.0f / 3);
  EXPECT_LE(height, 1.0f / 2);
  // The ground the player stands on is in view, with room below it.
  float bottom = camera->Owner().Position().y - camera->orthographicSize;
  EXPECT_LT(bottom, -1.0f);
}

TEST_F(FollowFixture, TheViewLeadsTheWayThePlayerLastWalked) {
  // From the ledge's middle: one way, stop, then the other.
  world.Object("Player").SetPosition({0, 0.55f, 0});
  world.RunSeconds(0.5);
  Walk(3, 90);
  EXPECT_GT(CameraX(), PlayerX() + 0.8f) << "walking right, more is seen to the right";
  Walk(0, 60);
  EXPECT_GT(CameraX(), PlayerX() + 0.8f) << "standing, the lead stays on the side last walked";
  Walk(-3, 120);
  EXPECT_LT(CameraX(), PlayerX() - 0.8f) << "walking left, the lead has swung over";
}

}  // namespace
