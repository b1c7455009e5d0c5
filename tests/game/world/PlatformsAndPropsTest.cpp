/*
 * Loads one scene of moving and crumbling platforms, a crane, a cart and loose props, and follows
 * them through simulated time. Positions are compared with speed times elapsed time, and the
 * tolerances absorb the frames in which a turn or a contact is noticed. Riding is read from the
 * hierarchy: a platform carries the player by becoming its parent and must hand it back before it
 * disappears or stops working.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Joints.h"
#include "game/player/BotonPress.h"
#include "game/world/Orbitar.h"
#include "game/world/PlatafromaMovil.h"
#include "tests/game/world/WorldBuild.h"

namespace {

using engine::LogLevel;
using Platform = game::PlatafromaMovil;

class Platforms : public game_tests::WorldBuild {
 protected:
  void SetUp() override {
    WorldBuild::SetUp();
    LoadPlatforms();
  }
  // Kept apart from SetUp so that a test can start over from a fresh scene between its cases. The
  // player is fetched again each time because a reload creates a new one.
  void LoadPlatforms() {
    Load("scenes/Plataformas.json");
    player = &world.Object("Player");
  }
  // The player, wherever it hangs in the hierarchy.
  engine::GameObject& Player() { return *player; }
  // Two frames give physics time to notice the new contact and the platform time to take the
  // player on or let it go.
  void PutPlayer(engine::Vec3 p) {
    Player().SetPosition(p);
    world.RunFrames(2);
  }
  engine::Vec3 At(const std::string& path) { return world.Object(path).Position(); }
  Platform& Moving(const std::string& path) { return *world.Object(path).GetComponent<Platform>(); }
  engine::GameObject* ParentOf(const std::string& path) { return world.Object(path).Parent(); }

  // Held by reference because riding changes the player's path from "Player" to one below the
  // platform. It also tells whether the player still exists after its platform is gone.
  engine::Ref<engine::GameObject> player;
};

TEST_F(Platforms, APlatformGoesRightAtItsSpeedAndTurnsBackAfterItsLeg) {
  Platform& platform = Moving("Plataforma");
  RunSeconds(10);
  EXPECT_NEAR(At("Plataforma").x, 3.0f, 0.02f);
  EXPECT_EQ(platform.SentidoH, Platform::DireccionH::Derecha);
  EXPECT_FLOAT_EQ(platform.WalkedDistanceV, 0);
  RunSeconds(7);  // 5 units at 0.3 units/s take 16.7 s
  EXPECT_EQ(platform.SentidoH, Platform::DireccionH::Izquierda);
  EXPECT_LT(platform.VelocidadH, 0);
  // 17 s have passed and the turn came at 16.7 s, so the platform has been coming back for 0.3 s
  // at 0.3 units/s: x is about 4.91.
  EXPECT_NEAR(At("Plataforma").x, 5.0f - 0.3f * 0.3f, 0.03f);
  RunSeconds(16.7f);
  EXPECT_EQ(platform.SentidoH, Platform::DireccionH::Derecha) << "and back again at its start";
  // Two legs take 33.3 s of the 33.7 s, which leaves about 0.37 s of the next trip: x is about
  // 0.11.
  EXPECT_NEAR(At("Plataforma").x, 0.3f * (33.7f - 100.0f / 3.0f), 0.03f);

  // Without a leg length it never turns; up and down follow SentidoV the same way.
  EXPECT_NEAR(At("NuncaVuelve").x, 3.0f * 33.7f, 0.2f);
  // One unit down per second from 30, so after 33.7 s it is at -3.7, while three units per second
  // sideways have taken it to 101.1.
  EXPECT_NEAR(At("NuncaVuelve").y, 30.0f - 33.7f, 0.2f);
  EXPECT_EQ(Moving("NuncaVuelve").SentidoH, Platform::DireccionH::Derecha);
  EXPECT_NEAR(At("Ascensor").y, 40.5f, 0.55f);
}

TEST_F(Platforms, ThePlayerRidesWhileOnItAndStaysWhereItIsWhenGettingOff) {
  PutPlayer({0.5f, 0.2f, 0});
  EXPECT_EQ(Player().Parent(), &world.Object("Plataforma"));
  EXPECT_NEAR(Player().Position().x, 0.5f, 0.01f) << "becoming a child keeps the place";
  const float start = Player().Position().x;
  RunSeconds(2);
  // Two seconds at the platform's 0.3 units/s. The player is not moved by the test here, so the
  // whole distance comes from its parent.
  EXPECT_NEAR(Player().Position().x - start, 0.6f, 0.02f);
  PutPlayer({-20, 0, 0});
  EXPECT_EQ(Player().Parent(), nullptr);
  EXPECT_NEAR(Player().Position().x, -20, 0.01f);

  // Only the object named "Player" rides.
  Put("Player (1)", At("Plataforma"), 2);
  EXPECT_EQ(ParentOf("Player (1)"), nullptr);
}

TEST_F(Platforms, APlatformLetsGoOfThePlayerBeforeItGoes) {
  struct Case {
    const char* platform;
    const char* how;
  } cases[] = {{"Fugaz", "crumbles"}, {"Balsa", "is switched off"}, {"Balsa", "is disabled"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.platform) + " " + c.how);
    // Each case destroys, hides or disables its platform, so the next one needs a new scene. Balsa
    // is even used twice.
    LoadPlatforms();
    PutPlayer(At(c.platform));
    ASSERT_EQ(Player().Parent(), &world.Object(c.platform));
    const engine::Vec3 riding = Player().Position();
    const std::string how = c.how;
    if (how == "is switched off") world.Object(c.platform).SetActive(false);
    if (how == "is disabled") Moving(c.platform).SetEnabled(false);
    // Crumbling takes 2 s from the touch. The other two must release the player straight away, and
    // half a second leaves time for a wrong move to show.
    RunSeconds(how == "crumbles" ? 2.1f : 0.5f);
    // An assertion, because the checks below go through this reference.
    ASSERT_TRUE(player) << "the player never goes with the platform";
    EXPECT_EQ(Player().Parent(), nullptr);
    EXPECT_TRUE(Player().ActiveInHierarchy());
    EXPECT_EQ(Exists(c.platform), how != "crumbles");
    // Let go where it was: after a ride to the platform's end, or at once.
    if (how == "crumbles") EXPECT_NEAR(Player().Position().x, riding.x + 2, 0.1f);
    else EXPECT_NEAR(Player().Position().x, riding.x, 0.02f);
  }
  // A platform disabled under the player carries it on once enabled again.
  Moving("Balsa").SetEnabled(true);
  // Relies on the last case, which left Balsa disabled with the player still standing on it. The
  // contact never ended, so one frame must be enough to take the player on again.
  world.RunOneFrame();
  EXPECT_EQ(Player().Parent(), &world.Object("Balsa"));
}

TEST_F(Platforms, ACrumblingPlatformGoesTwoSecondsAfterAnyTouch) {
  auto* animator = world.Object("Desmorona").GetComponent<engine::Animator>();
  PutPlayer({10, 0, 0});
  EXPECT_EQ(engine::NameText(animator->CurrentStateName()), "idle");
  Put("Lobo", {10, -10, 0});
  EXPECT_EQ(engine::NameText(world.Object("Desmorona2").GetComponent<engine::Animator>()->CurrentStateName()), "quieta")
      << "an enemy's touch plays nothing";
  // The two touches came a moment apart. 1.9 s is too early for both platforms, and the 0.2 s
  // after it cover the 2 s of each.
  RunSeconds(1.9f);
  EXPECT_TRUE(Exists("Desmorona"));
  EXPECT_TRUE(Exists("Desmorona2"));
  RunSeconds(0.2f);
  EXPECT_FALSE(Exists("Desmorona"));
  EXPECT_FALSE(Exists("Desmorona2"));
}

class Crane : public Platforms {
 protected:
  engine::WheelJoint& Joint() { return *world.Object("Grua").GetComponent<engine::WheelJoint>(); }
  // Sets the button's flag directly, which stands in for a finger resting on it.
  void Hold(bool held) { world.Object("HUD/Interactuar").GetComponent<game::BotonPress>()->_bottonPressed = held; }
  float Angle() { return world.Object("Grua").Rotation(); }
};

TEST_F(Crane, TurnsWhileInteractIsHeldStopsAtOnceAndSwingsBackAfterThePlayerLeaves) {
  // The motor stays on even at rest: speed 0 with a large torque holds the crane against its own
  // weight. Switched off, it would swing freely.
  EXPECT_TRUE(Joint().UseMotor());
  EXPECT_EQ(Joint().Motor().motorSpeed, 0) << "braked";
  EXPECT_EQ(Joint().Motor().maxMotorTorque, 10000);
  EXPECT_FALSE(Shown("HUD/Interactuar"));

  PutPlayer({50, 1, 0});
  EXPECT_TRUE(Shown("HUD/Interactuar"));
  EXPECT_FALSE(Shown("HUD/Atacar"));
  EXPECT_FALSE(Shown("Grua/Motor"));
  Hold(true);
  RunSeconds(2);
  EXPECT_EQ(Joint().Motor().motorSpeed, 10);
  EXPECT_TRUE(Shown("Grua/Motor"));
  // 10 degrees per second for 2 s, in the negative direction.
  EXPECT_NEAR(Angle(), -20, 1.5f) << "the crane turns against its fixed base";
  EXPECT_FALSE(Exists("Interrogacion")) << "the hint goes 2 s after the first visit";
  Hold(false);
  world.RunFrames(2);
  EXPECT_EQ(Joint().Motor().motorSpeed, 0);
  EXPECT_EQ(Joint().Motor().maxMotorTorque, 10000);
  EXPECT_FALSE(Shown("Grua/Motor"));
  const float held = Angle();
  RunSeconds(1);
  EXPECT_NEAR(Angle(), held, 0.2f);

  PutPlayer({-20, 0, 0});
  EXPECT_FALSE(Shown("HUD/Interactuar"));
  EXPECT_TRUE(Shown("HUD/Atacar"));
  // The wait counts from the moment the player leaves: nothing at 4.9 s, turning back by 5.1 s.
  RunSeconds(4.9f);
  EXPECT_NEAR(Angle(), held, 0.2f) << "five seconds before it swings back";
  RunSeconds(0.2f);
  EXPECT_TRUE(world.Object("Grua").GetComponent<game::Orbitar>()->_VolverAposicion);
  EXPECT_EQ(Joint().Motor().motorSpeed, -10);
  // About 20 degrees at 10 per second need 2 s. The crane stops once it has passed zero, so it
  // comes to rest slightly above it, and the third second shows that it stays there.
  RunSeconds(3);
  EXPECT_GT(Angle(), 0);
  EXPECT_LT(Angle(), 1);
  EXPECT_EQ(Joint().Motor().motorSpeed, 0);
  EXPECT_EQ(engine::Log::Count(LogLevel::Info, "Grua en su sitio"), 1u);
}

TEST_F(Platforms, TheCartStartsAllItsWheelsAtOnce) {
  auto* front = world.Object("Vagon/Eje/Rueda1").GetComponent<engine::WheelJoint>();
  auto* back = world.Object("Vagon/Eje/Rueda2").GetComponent<engine::WheelJoint>();
  EXPECT_FALSE(front->UseMotor());
  // The message goes to the cart itself, while the wheels hang two levels below it, so it has to
  // reach down through the children.
  world.Object("Vagon").SendMessage("Arrancar");
  EXPECT_TRUE(front->UseMotor());
  EXPECT_TRUE(back->UseMotor());
}

TEST_F(Platforms, PropsTakeTheirImpulseAtTheStartAndAJumperFreezesWhereItLands) {
  // Read straight after loading, before gravity and friction have changed the starting velocity
  // noticeably.
  EXPECT_NEAR(world.Object("Empujon").GetComponent<engine::PhysicsBody>()->Velocity().x, 1.5f, 0.01f);
  EXPECT_NEAR(world.Object("Empujon").GetComponent<engine::PhysicsBody>()->Velocity().y, 0.5f, 0.01f);
  auto* jumper = world.Object("Salto").GetComponent<engine::PhysicsBody>();
  world.RunFrames(3);
  EXPECT_GT(jumper->Velocity().y, 3);
  EXPECT_GT(At("Salto").y, -2);
  RunSeconds(1.5f);
  // Turning the body static is what freezes the jumper. It rests at -2.25, below the -2 it was
  // above during the jump.
  EXPECT_EQ(jumper->Type(), engine::PhysicsBody::BodyType::Static);
  EXPECT_FALSE(world.Object("Salto").GetComponent<engine::Animator>()->Enabled());
  EXPECT_NEAR(At("Salto").y, -2.25f, 0.05f);
}

}  // namespace
