/*
 * Covers what surrounds the player: parallax layers, drifting scenery and the camera confiner,
 * then zones for music, a bell, signs, switches and an ambush. Scenery tests move the virtual
 * camera and compare each layer with the fraction it should follow. Zone tests move the player or
 * an axe in and out of triggers and read sounds, text and visibility. Screen size, time scale and
 * the store outlast a single scene, so the order in which they are set matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/render/TextMesh.h"
#include "game/economy/PeajeGoblin.h"
#include "game/world/ConfinarPlayerCamara.h"
#include "game/world/MasterMusica.h"
#include "tests/game/world/WorldBuild.h"

namespace {

using engine::LogLevel;
using engine::Vec3;

class Scenery : public game_tests::WorldBuild {
 protected:
  void SetUp() override {
    WorldBuild::SetUp();
    // Set before the scene loads, because the confiner measures its view at the start and takes
    // the 16:9 shape from here.
    engine::Screen::SetSize(1280, 720);
    Load("scenes/Camara.json");
  }
  // The screen size is global, so it is put back for the tests that follow.
  void TearDown() override { engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight); }
  Vec3 At(const std::string& path) { return world.Object(path).Position(); }
  // The live virtual camera places the main camera.
  void MoveCamera(Vec3 to) {
    // Moves the virtual camera and not the main one, which is placed from it. Two frames let the
    // main camera arrive and the layers react, and the depth is left out of the comparison.
    world.Object("Vista").SetPosition(to);
    world.RunFrames(2);
    EXPECT_EQ(At("Camara").XY(), to.XY());
  }
};

TEST_F(Scenery, ParallaxLayersFollowAFractionOfTheCamera) {
  MoveCamera({10, 4, 0});
  EXPECT_EQ(At("Fondo"), (Vec3{5, 2, 0}));
  // Follows sideways by half like the first layer, but keeps its own height of 7.
  EXPECT_EQ(At("FondoFijo"), (Vec3{5, 7, 0}));
  EXPECT_EQ(At("FondoSuelto"), (Vec3{3, 7, 0})) << "no camera, no movement";
  EXPECT_FLOAT_EQ(At("Montes").x, 5) << "half of the camera's sideways movement";
  EXPECT_FLOAT_EQ(At("Montes").y, 2);
}

TEST_F(Scenery, AFrozenGameStopsEverythingButTheLayerThatFollowsCameraMovement) {
  const Vec3 clouds = At("Nubes"), trailer = At("Trailer"), hills = At("Montes");
  RunSeconds(1);
  EXPECT_NEAR(At("Nubes").x - clouds.x, 2, 0.05f);
  EXPECT_NEAR(At("Trailer").y - trailer.y, 2, 0.05f);
  // This layer reacts to camera movement alone, so a second of running time leaves it where it
  // was.
  EXPECT_EQ(At("Montes"), hills);

  engine::Time::SetScale(0);
  const Vec3 frozenClouds = At("Nubes"), frozenTrailer = At("Trailer"), background = At("Fondo");
  MoveCamera({-6, 0, 0});
  world.RunSeconds(0.5);
  EXPECT_EQ(At("Nubes"), frozenClouds);
  EXPECT_EQ(At("Trailer"), frozenTrailer);
  EXPECT_EQ(At("Fondo"), background);
  // The camera went 6 units to the left and the layer follows by half, even at time scale 0.
  EXPECT_FLOAT_EQ(At("Montes").x, hills.x - 3);
}

TEST_F(Scenery, TheConfinerKeepsThePlayerAndTheEnemyInsideTheViewItMeasuredAtTheStart) {
  auto* confiner = world.Object("Vista").GetComponent<game::ConfinarPlayerCamara>();
  EXPECT_FLOAT_EQ(confiner->cameraHeight, 4);
  // The half height of 4 times 16/9 gives a half width of about 7.11. The enemy, which starts
  // outside, is moved to exactly that edge.
  EXPECT_FLOAT_EQ(confiner->cameraWidth, 4 * 16.0f / 9.0f);
  EXPECT_EQ(At("Player"), (Vec3{1, 1, 0})) << "inside: untouched";
  EXPECT_FLOAT_EQ(At("Jefe").x, -confiner->cameraWidth);

  // If the view were measured again, the width would now be 4. The player still stops at 7.11, so
  // the bounds are those from the start, and its depth of 2 is left alone.
  engine::Screen::SetSize(720, 720);  // a square screen now
  world.Object("Player").SetPosition({confiner->cameraWidth + 3, -9, 2});
  world.RunOneFrame();
  EXPECT_EQ(At("Player"), (Vec3{4 * 16.0f / 9.0f, -4, 2}));
}

TEST(SceneryWithoutCamera, TheLayerThatNeedsTheMainCameraSaysSoAndStaysPut) {
  testing_support::TestWorld world(std::string(PLATFORMER_FIXTURES_DIR) + "/world_build");
  ASSERT_TRUE(world.Load("scenes/SinCamara.json"));
  world.RunFrames(3);
  // Three frames but one error: the missing camera is reported once and not on every frame.
  EXPECT_EQ(engine::Log::ErrorCount(), 1u);
  EXPECT_TRUE(engine::Log::Contains(LogLevel::Error,
                                    "No se ha asignado la cámara principal. Asegúrate de que haya una cámara "
                                    "etiquetada como 'MainCamera' en la escena."));
  EXPECT_EQ(world.Object("Montes").Position(), (Vec3{0, 0, 0}));
}

class Zones : public game_tests::WorldBuild {
 protected:
  void SetUp() override {
    WorldBuild::SetUp();
    Load("scenes/Zonas.json");
  }
  engine::AudioSource& Source(const std::string& path) {
    return *world.Object(path).GetComponent<engine::AudioSource>();
  }
};

TEST_F(Zones, AMusicZoneStartsItsPieceFadesItInAndFadesItOut) {
  engine::AudioSource& music = Source("Zona");
  EXPECT_FALSE(music.IsPlaying());
  Put("Player", {0, 0, 0}, 2);
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_EQ(music.Clip()->Path(), "audio/musica.song.json");
  RunSeconds(1);
  // Half volume after one second, so the full fade takes two.
  EXPECT_NEAR(music.Volume(), 0.5f, 0.03f);
  RunSeconds(1.1f);
  EXPECT_FLOAT_EQ(music.Volume(), 1);

  Put("Player", {-20, 0, 0}, 2);
  RunSeconds(1);
  EXPECT_TRUE(music.IsPlaying()) << "the music plays on while it fades";
  const float faded = music.Volume();
  EXPECT_NEAR(faded, 0.5f, 0.05f);
  // Coming back mid-fade restarts the piece but keeps the volume it had reached, which avoids a
  // jump in loudness.
  Put("Player", {0, 0, 0}, 1);  // back before the fade ends: the piece starts over from there
  EXPECT_NEAR(music.Volume(), faded, 0.02f);
  RunSeconds(0.5f);
  EXPECT_GT(music.Volume(), faded + 0.2f);
  Put("Player", {-20, 0, 0}, 2);
  RunSeconds(3);
  EXPECT_FLOAT_EQ(music.Volume(), 0);

  // A zone with a lower target stops within one frame's step of it.
  Put("Player", {0, 10, 0}, 2);
  RunSeconds(2);
  // The fade moves in steps of one frame, so it may pass its target of 0.5 by at most one step,
  // 0.5/60. The last term allows for rounding.
  EXPECT_GE(Source("ZonaMedia").Volume(), 0.5f);
  EXPECT_LE(Source("ZonaMedia").Volume(), 0.5f + 0.5f / 60 + 1e-4f);
}

TEST_F(Zones, TheBellRingsForThePlayerAndForAThrownAxe) {
  Put("Hacha", {10, 0, 0});
  EXPECT_TRUE(Source("Campana").IsPlaying());
  // Silenced between the two visitors, so the second check cannot pass on the first ring.
  Source("Campana").Stop();
  Put("Hacha", {-20, 10, 0});
  Put("Player", {10, 0, 0});
  EXPECT_TRUE(Source("Campana").IsPlaying());
  // The axe sets off nothing else.
  Put("Hacha", {20, 0, 0});
  EXPECT_FALSE(world.Object("Letrero/Texto").GetComponent<engine::TextMesh>()->Enabled());
  Put("Hacha", {30, 0, 0});
  EXPECT_TRUE(Exists("Interruptor"));
  EXPECT_FALSE(Shown("Puente"));
}

TEST_F(Zones, ASignShowsItsTextOnlyWhileThePlayerIsNear) {
  auto* text = world.Object("Letrero/Texto").GetComponent<engine::TextMesh>();
  EXPECT_FALSE(text->Enabled());
  Put("Player", {20, 0, 0});
  EXPECT_TRUE(text->Enabled());
  EXPECT_TRUE(engine::Log::Contains(LogLevel::Info, "Letrero"));
  Put("Player", {-20, 0, 0});
  EXPECT_FALSE(text->Enabled());
}

TEST_F(Zones, ASwitchFiresOnceAndGoesWhenThePlayerLeaves) {
  Put("Player", {30, 0, 0});
  EXPECT_TRUE(Shown("Puente"));
  EXPECT_FALSE(Shown("Muro"));
  Put("Player", {-20, 0, 0});
  EXPECT_FALSE(Exists("Interruptor"));
  Put("Player", {30, 10, 0});
  Put("Player", {-20, 0, 0});
  // This second switch stands 10 units higher and has nothing attached. It must be removed all the
  // same when the player leaves.
  EXPECT_FALSE(Exists("InterruptorVacio")) << "a switch with nothing to show still goes";
}

TEST_F(Zones, TheAmbushStartsUnlessTheTollWasPaid) {
  struct Case {
    const char* when;
    bool attacks;
  } cases[] = {{"unpaid", true}, {"paid", false}, {"paid on an earlier visit", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    const std::string when = c.when;
    // The store keeps this flag across loads, so the case comes last. Earlier in the list it would
    // make the other cases look paid as well.
    if (when == "paid on an earlier visit") Store().SetString("Goblin", "true");
    Load("scenes/Zonas.json");
    if (when == "paid") world.Object("Goblins/Goblin").GetComponent<game::PeajeGoblin>()->_pagado = true;
    // The collectables sweep removes a toll keeper that was paid before.
    if (when == "paid on an earlier visit") world.Scene().Destroy(&world.Object("Goblins/Goblin"));
    // Gives the scene one frame to act on the flag or the removal before the player arrives.
    world.RunOneFrame();
    Put("Player", {40, 0, 0});
    EXPECT_TRUE(Source("Emboscada").IsPlaying());
    EXPECT_TRUE(Source("Emboscada/Grito").IsPlaying());
    // The sounds play in all three cases. Whether the toll was paid decides only if the skeletons
    // are enabled.
    EXPECT_EQ(world.Object("Esqueletos/Esqueleto1").Components().front()->Enabled(), c.attacks);
    EXPECT_EQ(world.Object("Esqueletos/Esqueleto2").Components().front()->Enabled(), c.attacks);
  }
}

TEST_F(Zones, DestroyThisRemovesItsObject) {
  world.Object("Destruible").SendMessage("DestroyThis");
  // The check waits one frame, which gives the removal time to take effect.
  world.RunOneFrame();
  EXPECT_FALSE(Exists("Destruible"));
}

}  // namespace
