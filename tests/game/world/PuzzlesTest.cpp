/*
 * Exercises the castle's puzzles in one scene: a wall that rises and falls, rune stones with their
 * checker, gem sockets, a dropping door and a bridge that breaks. Bodies are moved into triggers
 * with Put, or a flag is set directly, and time then runs to either side of each delay. Much of it
 * concerns chains, where one object's state switches on another: stones enable the checker, and
 * the checker's touch enables a platform and a riser.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Joints.h"
#include "engine/render/SpriteRenderer.h"
#include "game/economy/InsertarGema.h"
#include "game/world/PlatafromaMovil.h"
#include "game/world/Puzzle2Muros.h"
#include "game/world/PuzzleCastillo1.h"
#include "game/world/Runas.h"
#include "tests/game/world/WorldBuild.h"

namespace {

class Puzzles : public game_tests::WorldBuild {
 protected:
  void SetUp() override {
    WorldBuild::SetUp();
    Load("scenes/Puzzles.json");
  }
  // The untagged rock brushes a rune stone, and leaves it again.
  void Touch(const std::string& stone) {
    // The rock is taken away again at once, because only a new contact turns the stone, not one
    // that lasts.
    Put("Roca", world.Object(stone).Position());
    Put("Roca", {-20, 10, 0});
  }
  int Frame(const std::string& path) { return world.Object(path).GetComponent<engine::SpriteRenderer>()->frame; }
  // Dereferences without a check, so the object at that path must have the component.
  template <class T>
  T& Get(const std::string& path) {
    return *world.Object(path).GetComponent<T>();
  }
};

TEST_F(Puzzles, TheWallRisesStandsFallsAndShowsItsSpikesDuringTheBottomPause) {
  auto& wall = Get<game::Puzzle2Muros>("Muro");
  EXPECT_FALSE(Shown("Muro/Pinchos")) << "hidden before the first frame";
  EXPECT_FLOAT_EQ(wall.rb->Velocity().y, 1);
  // At 2.3 s the wall is still below 2.4, and at 2.5 s it has arrived. The pause therefore starts
  // at about 2.4 s, which the waits below build on.
  RunSeconds(2.3f);  // rising 1 unit/s; the ray of 1.1 meets the ceiling at y = 2.4
  EXPECT_FALSE(wall.enPausa);
  RunSeconds(0.2f);
  ASSERT_TRUE(wall.enPausa);
  EXPECT_FLOAT_EQ(wall.tiempoPausaConfigurado, 2);
  EXPECT_EQ(wall.rb->Velocity().y, 0);
  const float top = world.Object("Muro").Position().y;
  EXPECT_NEAR(top, 2.4f, 0.05f);
  // The pause at the top lasts 2 s from about 2.4 s, so at 4.5 s the wall is already falling, at
  // twice its rising speed.
  RunSeconds(2.0f);
  EXPECT_FALSE(wall.enPausa);
  EXPECT_TRUE(wall.colisionBajando);
  EXPECT_FLOAT_EQ(wall.rb->Velocity().y, -2);
  EXPECT_FALSE(Shown("Muro/Pinchos"));
  // From 2.4 down to -1.4 is 3.8 units, or 1.9 s at 2 units/s.
  RunSeconds(1.9f);  // falling 2 units/s down to y = -1.4
  ASSERT_TRUE(wall.enPausa);
  EXPECT_FLOAT_EQ(wall.tiempoPausaConfigurado, 1);
  EXPECT_NEAR(world.Object("Muro").Position().y, -1.4f, 0.1f);
  EXPECT_TRUE(Shown("Muro/Pinchos"));
  EXPECT_TRUE(Shown("Muro/Sonido"));

  // A frozen game holds the pause.
  engine::Time::SetScale(0);
  // Five seconds are far more than the 1 s pause at the bottom. It would be over if it counted
  // anything but game time.
  world.RunSeconds(5);
  EXPECT_TRUE(wall.enPausa);
  EXPECT_TRUE(Shown("Muro/Pinchos"));
  engine::Time::SetScale(1);
  // The pause goes on from where it was frozen, and just over its full length is enough to end it.
  RunSeconds(1.1f);
  EXPECT_FALSE(wall.enPausa);
  EXPECT_FALSE(Shown("Muro/Pinchos"));
  EXPECT_FALSE(Shown("Muro/Sonido"));
  EXPECT_FLOAT_EQ(wall.rb->Velocity().y, 1) << "and up again";
}

TEST_F(Puzzles, ARuneStepsRoundItsSpritesOnEachUntaggedTouch) {
  EXPECT_EQ(Frame("Piedra1"), 0);
  Put("Player", world.Object("Piedra1").Position());
  Put("Player", {-20, 0, 0});
  EXPECT_EQ(Frame("Piedra1"), 0) << "the player is not untagged";
  int seen[4];
  for (int& frame : seen) {
    Touch("Piedra1");
    frame = Frame("Piedra1");
  }
  // Three sprites, so the index runs 1, 2, and back to 0 before it starts again.
  EXPECT_EQ((std::vector<int>(seen, seen + 4)), (std::vector<int>{1, 2, 0, 1}));
  // A stone without sprites keeps what it shows.
  Touch("RunaVacia");
  EXPECT_EQ(Frame("RunaVacia"), 1);
  EXPECT_EQ(Get<game::Runas>("RunaVacia").spriteIndex, 0);
  EXPECT_EQ(engine::Log::ErrorCount(), 0u);
}

TEST_F(Puzzles, MatchingStonesOpenTheCheckerWhoseTouchStartsThePlatformAndTheRiser) {
  auto& platform = Get<game::PlatafromaMovil>("Plataforma");
  auto& riser = Get<game::PuzzleCastillo1>("Elevador");
  auto* area = world.Object("Verificador").GetComponent<engine::BoxCollider>();
  Put("Player", {30, 0, 0});  // closed: nothing happens
  EXPECT_FALSE(platform.Enabled());
  Put("Player", {-20, 0, 0});

  // Two touches bring the first stone to sprite 2, and one brings the second to sprite 1. The next
  // touch makes both show 2, which opens the checker.
  for (const char* stone : {"Piedra1", "Piedra1", "Piedra2"}) Touch(stone);
  EXPECT_EQ(Frame("Verificador"), 0) << "one stone is not enough";
  EXPECT_FALSE(area->Enabled());
  Touch("Piedra2");
  EXPECT_EQ(Frame("Verificador"), 2);
  EXPECT_TRUE(area->Enabled());
  EXPECT_TRUE(Shown("Verificador/Luz"));

  Put("Player", {30, 0, 0});
  EXPECT_TRUE(platform.Enabled());
  EXPECT_TRUE(riser.Enabled());
  EXPECT_TRUE(Shown("Elevador/Polvo"));
  EXPECT_TRUE(Shown("Elevador/Sonido"));
  RunSeconds(0.6f);
  EXPECT_FALSE(Exists("Verificador/Luz"));
  // The light and the touch area are both removed after the first use, so the player cannot set
  // off the checker a second time. From here on only the stones decide.
  EXPECT_EQ(world.Object("Verificador").GetComponent<engine::BoxCollider>(), nullptr);
  const float riserY = world.Object("Elevador").Position().y;
  EXPECT_GT(riserY, 0.5f);

  // A stone turned away stops the platform but not the riser...
  Touch("Piedra1");
  // One more touch takes the first stone from 2 round to 0, which breaks the match.
  EXPECT_EQ(Frame("Verificador"), 0);
  EXPECT_FALSE(platform.Enabled());
  EXPECT_TRUE(riser.Enabled());
  const float stoppedAt = world.Object("Plataforma").Position().x;
  RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(world.Object("Plataforma").Position().x, stoppedAt);
  EXPECT_GT(world.Object("Elevador").Position().y, riserY);
  // ...and turned back, the platform goes on: the puzzle never locks.
  Touch("Piedra1");
  // Two touches, 0 to 1 to 2, restore the match. The platform has to start again without the
  // player, since the area it would touch is gone.
  Touch("Piedra1");
  EXPECT_EQ(Frame("Verificador"), 2);
  EXPECT_TRUE(platform.Enabled());
  RunSeconds(0.5f);
  EXPECT_GT(world.Object("Plataforma").Position().x, stoppedAt);
  EXPECT_EQ(engine::Log::ErrorCount(), 0u);
}

TEST_F(Puzzles, ThePortalOpensTwoSecondsAfterTheSecondGem) {
  Get<game::InsertarGema>("Zocalo1")._gema = true;
  // Longer than the 2 s delay, so a wait that began with the first gem would already have opened
  // the portal.
  RunSeconds(3);
  EXPECT_FALSE(Shown("PortalGemas")) << "one socket is not enough";
  Get<game::InsertarGema>("Zocalo2")._gema = true;
  RunSeconds(1.9f);
  EXPECT_FALSE(Shown("PortalGemas"));
  RunSeconds(0.2f);
  EXPECT_TRUE(Shown("PortalGemas"));
  // Both gems stay in place frame after frame, and this must not start a new wait each time.
  EXPECT_LE(world.Scene().Sequences().Count(world.Object("AbrePortal").Components().front().get()), 1u);
  // Once open it stays open, even if something closes it.
  world.Object("PortalGemas").SetActive(false);
  world.RunOneFrame();
  EXPECT_TRUE(Shown("PortalGemas"));
}

TEST_F(Puzzles, TheDoorDropsAndTwentyOneAndAHalfSecondsLaterItsPoolComesOut) {
  Put("Player", {60, 5, 0}, 2);
  auto* body = world.Object("Puerta").GetComponent<engine::PhysicsBody>();
  // The door hangs as a kinematic body until about half a second after the touch. Becoming dynamic
  // lets gravity pull it down, and the dust appears with it.
  RunSeconds(0.45f);
  EXPECT_FALSE(Shown("Puerta/Polvo"));
  EXPECT_EQ(body->Type(), engine::PhysicsBody::BodyType::Kinematic);
  RunSeconds(0.1f);
  EXPECT_TRUE(Shown("Puerta/Polvo"));
  EXPECT_EQ(body->Type(), engine::PhysicsBody::BodyType::Dynamic);
  RunSeconds(1.0f);
  EXPECT_TRUE(Shown("Puerta/Golpe"));
  EXPECT_FALSE(Shown("Puerta/Polvo"));
  // The waits so far add up to 21.45 s, just short of 21.5. The next 0.2 s cross it.
  RunSeconds(19.9f);
  EXPECT_FALSE(Shown("Pool"));
  RunSeconds(0.2f);
  EXPECT_TRUE(Shown("Pool"));
}

TEST_F(Puzzles, LeavingTheDoorEarlyTakesThePoolAwayForGood) {
  Put("Player", {60, 5, 0}, 2);
  RunSeconds(10);
  Put("Player", {-20, 0, 0}, 2);
  EXPECT_FALSE(Shown("Pool"));
  RunSeconds(2.1f);
  // Hidden and gone are different here: the pool is not shown in either case, but after 2 s it no
  // longer exists.
  EXPECT_FALSE(Exists("Pool"));
  // Brings the total past 22 s, beyond the door's 21.5. The wait still ends, and the missing pool
  // must not cause an error.
  RunSeconds(10);  // the door's own wait runs out with nothing to show
  EXPECT_FALSE(Exists("Pool"));
  EXPECT_EQ(engine::Log::ErrorCount(), 0u);
}

TEST_F(Puzzles, TheBridgeBreaksUnderThePlayersStep) {
  RunSeconds(1);
  // A joint that breaks is removed from its object, so a lookup that finds nothing means broken.
  // This first check shows that the bridge bears its own weight.
  EXPECT_NE(world.Object("Puente/Tabla").GetComponent<engine::FixedJoint>(), nullptr) << "holds on its own";
  const float held = world.Object("Puente/Tabla").Position().y;
  Put("Player", {70, 0, 0}, 2);
  RunSeconds(0.5f);
  EXPECT_EQ(world.Object("Puente/Tabla").GetComponent<engine::FixedJoint>(), nullptr);
  EXPECT_LT(world.Object("Puente/Tabla").Position().y, held - 0.5f);
  EXPECT_TRUE(Exists("Restos"));
  // The debris lives for a limited time: still there half a second after the step, gone by about
  // 1.1 s.
  RunSeconds(0.6f);
  EXPECT_FALSE(Exists("Restos"));
}

}  // namespace
