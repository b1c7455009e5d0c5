/*
 * Runs saved scenes and checks how a level is left: through an exit that plays a transition, a
 * button operation, an end-of-level trigger or one of two portals. A test seeds the store, loads a
 * scene, moves a body into the trigger with Put and lets time run in pieces that end just before
 * and just after the expected change. The scene name, the stored level and the checkpoint keys
 * then show which path was taken. Seeding comes before Load, so the scene starts with the saved
 * progress already there.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Joints.h"
#include "engine/render/SpriteRenderer.h"
#include "game/common/SavedProgress.h"
#include "game/world/Portal.h"
#include "game/world/Portal2.h"
#include "tests/game/world/WorldBuild.h"

namespace {

using engine::LogLevel;
namespace saved = game::SavedProgress;

class Exits : public game_tests::WorldBuild {
 protected:
  // Writes both coordinates, so a test that later finds no checkpoint knows that something removed
  // it.
  void StoreCheckpoint() {
    Store().SetFloat(saved::kCheckPointX, 4);
    Store().SetFloat(saved::kCheckPointY, 2);
  }
  // True while either key is left, so a false result proves that both are gone. A half-cleared
  // checkpoint still counts as stored.
  bool CheckpointStored() { return Store().HasKey(saved::kCheckPointX) || Store().HasKey(saved::kCheckPointY); }
};

TEST_F(Exits, TheTouchClearsTheLevelAndPlaysTheTransitionWhoseEventLeaves) {
  Store().SetInt(saved::kNumEscena, 1);
  StoreCheckpoint();
  // The list has a hole on purpose: "Moneda (3)" is missing, so "Moneda (4)" lies behind the point
  // where the sweep stops. "Gema" without a number is missing too, yet its copies (1) and (2) must
  // go, so a missing first name does not end the sweep.
  for (const char* flag : {"Moneda", "Moneda (1)", "Moneda (2)", "Moneda (4)", "Gema (1)", "Gema (2)", "Cofre 1",
                           "Cofre 1 (1)", "Cofre 2", "Goblin", "Lobo (1)"})
    Store().SetString(flag, "true");
  Load("scenes/Salida.json");

  Put("Caja", {0, 0, 0});  // anything but the player passes through
  EXPECT_TRUE(Exists("Salida"));
  EXPECT_TRUE(CheckpointStored());

  Put("Player", {0, 0, 0});
  EXPECT_FALSE(Exists("Salida"));
  // Checked before the transition has run: the checkpoint and the collectable flags go at the
  // touch, while the level number waits for the clip's event.
  EXPECT_FALSE(CheckpointStored());
  for (const char* gone : {"Moneda", "Moneda (1)", "Moneda (2)", "Gema (1)", "Gema (2)", "Cofre 1", "Cofre 1 (1)"})
    EXPECT_FALSE(Store().HasKey(gone)) << gone;
  // The sweep stops at the first missing copy, and other kinds of flag stay.
  for (const char* kept : {"Moneda (4)", "Cofre 2", "Goblin", "Lobo (1)"}) EXPECT_TRUE(Store().HasKey(kept)) << kept;
  EXPECT_EQ(Store().GetInt(saved::kNumEscena), 1) << "the touch itself stores nothing";
  auto* transition = world.Object("TransicionEsbirroEscena").GetComponent<engine::Animator>();
  EXPECT_EQ(engine::NameText(transition->CurrentStateName()), "Sale");

  RunSeconds(0.6f);  // the clip's last frame calls CambiarAEscenaX
  EXPECT_EQ(world.Scene().Name(), "Nivel2");
  EXPECT_EQ(Store().GetInt(saved::kNumEscena), 2);
  // Exactly one load: the event at the end of the clip must not ask for the level again.
  EXPECT_EQ(Loads("Nivel2"), 1u);
  EXPECT_EQ(engine::Log::ErrorCount(), 0u);
}

TEST_F(Exits, WithoutTheTransitionObjectTheExitSaysSoAndStillLeaves) {
  StoreCheckpoint();
  Store().SetString("Moneda", "true");
  Load("scenes/SinTransicion.json");
  EXPECT_EQ(engine::Log::ErrorCount(), 0u) << "nothing to say until the exit is used";
  // With no clip to wait for, contact and load both fit into this one call, so the checks below
  // follow without any RunSeconds.
  Put("Player", {0, 0, 0}, 2);
  EXPECT_EQ(engine::Log::ErrorCount(), 1u);
  EXPECT_TRUE(engine::Log::Contains(LogLevel::Error,
                                    "PasoDeEscenas on Salida: no object named \"TransicionEsbirroEscena\" with an "
                                    "Animator to play the exit; leaving for build index 3 at once"));
  EXPECT_FALSE(Store().HasKey("Moneda"));
  EXPECT_FALSE(CheckpointStored());
  EXPECT_EQ(world.Scene().Name(), "Nivel3");
  EXPECT_EQ(Store().GetInt(saved::kNumEscena), 3);
}

TEST_F(Exits, EveryOperationStoresItsLevelAndLoadsItFreshWhateverTheSpeedWas) {
  // One operation and what it must leave behind. The expected numEscena also picks the other
  // expectations: 1 is the value seeded before the call, so it stands for the refused load, with
  // the checkpoint kept and one error logged.
  struct Case {
    const char* call;
    float seconds;      // of game time before the load
    int numEscena;      // stored afterwards (1: unchanged)
    const char* scene;  // loaded
  } cases[] = {
      {"CambiarAEscenaX", 0, 3, "Nivel3"},
      {"CambiarAEscena2", 0, 2, "Nivel2"},
      {"CambiarAEscena3", 0, 3, "Nivel3"},
      {"CambiarAEscena4", 0, 4, "Nivel4"},
      {"Wait", 2, 3, "Nivel3"},
      // Outside the build list: the menu instead, and nothing stored.
      {"CambiarAEscena5", 0, 1, "MenuPrincipal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    // Cleared on every pass, because the error count below is meant for this case alone.
    engine::Log::Clear();
    Store().SetInt(saved::kNumEscena, 1);
    StoreCheckpoint();
    Load("scenes/Salida.json");
    // Half speed and an unusual physics step are left in place on purpose. Both are global, so the
    // next level would inherit them unless leaving puts them back to 1 and the default.
    engine::Time::SetScale(0.5f);
    engine::Time::SetPhysicsStep(0.01f);
    engine::GameObject& buttons = world.Object("Botones");
    // Wait spreads over time, so it is started as a sequence on the object's first component. The
    // other operations are plain calls that a message reaches by name.
    if (std::string(c.call) == "Wait") buttons.Components().front()->StartSequence("Wait");
    else buttons.SendMessage(c.call);
    // The table holds game time and the game runs at half speed, so the 2 s of Wait take 4 s here:
    // 3.9 s must not be enough, and the 0.2 s that follow must be. For the immediate operations
    // this comes to -0.1, and the scene must still be the old one.
    RunSeconds(c.seconds / 0.5f - 0.1f);
    EXPECT_EQ(world.Scene().Name(), "Salida") << "not before its time";
    RunSeconds(0.2f);
    EXPECT_EQ(world.Scene().Name(), c.scene);
    EXPECT_EQ(Store().GetInt(saved::kNumEscena), c.numEscena);
    EXPECT_EQ(CheckpointStored(), c.numEscena == 1) << "the next level starts at its own beginning";
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_EQ(engine::Time::PhysicsStep(), engine::Time::kDefaultPhysicsStep);
    EXPECT_EQ(engine::Log::ErrorCount(), c.numEscena == 1 ? 1u : 0u);
  }
  // Can be checked after the loop because the refused operation is the last case. A case added
  // behind it would clear this line from the log.
  EXPECT_TRUE(engine::Log::Contains(LogLevel::Error,
                                    "PasoDeEscenas on Botones: build index 5 is outside the build list (0..4); "
                                    "loading the main menu instead"));
}

TEST_F(Exits, TheEndOfLevelTriggerLeavesAfterATenthOfASecondAndKeepsTheStoredLevel) {
  Store().SetInt(saved::kNumEscena, 1);
  StoreCheckpoint();
  Load("scenes/Salida.json");
  // The time spent in this call is still short of the tenth of a second, so the old scene stands.
  // The four frames that follow carry it past the limit.
  Put("Player", {10, 0, 0}, 4);
  EXPECT_EQ(world.Scene().Name(), "Salida");
  world.RunFrames(4);
  EXPECT_EQ(world.Scene().Name(), "Nivel4");
  EXPECT_EQ(Store().GetInt(saved::kNumEscena), 1) << "play from the menu resumes the level that was left";
  EXPECT_FALSE(CheckpointStored());
  EXPECT_EQ(Loads("Nivel4"), 1u);
}

class Portals : public game_tests::WorldBuild {
 protected:
  float Rotation(const std::string& path) { return world.Object(path).Rotation(); }
  engine::Vec3 Scale(const std::string& path) { return world.Object(path).LocalScale(); }
};

TEST_F(Portals, TheSwallowedPlayerSpinsShrinksAndArrivesInTheLevelAfterTheStoredOne) {
  // The portal leads to the stored level plus one, so 3 must end in Nivel4 with 4 stored.
  Store().SetInt(saved::kNumEscena, 3);
  Store().SetFloat(saved::kCheckPointX, 4);
  Store().SetString("Gema", "true");
  Load("scenes/PortalJugador.json");
  Put("Player", {0, 0, 0}, 1);  // contact (the first stay comes one step later)
  world.RunOneFrame();
  // In this scene the component sits on the player, while the joint that catches the player is on
  // the portal object. The sequence count further down is therefore asked of the player's
  // component.
  auto* portal = world.Object("Player").GetComponent<game::Portal>();
  EXPECT_EQ(portal->_escena, 3);
  EXPECT_FALSE(Store().HasKey(saved::kCheckPointX));
  EXPECT_FALSE(Store().HasKey("Gema"));
  auto* joint = world.Object("Portal").GetComponent<engine::FixedJoint>();
  EXPECT_TRUE(joint->Enabled());
  EXPECT_EQ(joint->ConnectedBody(), world.Object("Player").GetComponent<engine::PhysicsBody>());

  RunSeconds(0.45f);  // five eighths of a turn by now
  EXPECT_EQ(world.Scene().Sequences().Count(portal), 1u) << "one swallow, however many steps the contact lasts";
  EXPECT_FLOAT_EQ(Rotation("Player"), 225);
  EXPECT_EQ(Scale("Player"), (engine::Vec3{0.4f, 0.4f, 0}));
  // About 1.15 s after the catch the shrinking has ended at a tenth of the size, not at zero, and
  // it is the disabled renderer that makes the player vanish.
  RunSeconds(0.7f);
  EXPECT_FALSE(world.Object("Player").GetComponent<engine::SpriteRenderer>()->Enabled());
  EXPECT_EQ(Scale("Player"), (engine::Vec3{0.1f, 0.1f, 0}));
  // Together with the waits above this makes a little over 3 s, and the level has not changed yet.
  // It must do so within the next 0.2 s, long after the player has disappeared.
  RunSeconds(1.9f);
  EXPECT_EQ(world.Scene().Name(), "PortalJugador");
  RunSeconds(0.2f);
  EXPECT_EQ(world.Scene().Name(), "Nivel4");
  EXPECT_EQ(Store().GetInt(saved::kNumEscena), 4);
  EXPECT_EQ(Loads("Nivel4"), 1u);
}

TEST_F(Portals, ThePortalTakesThePlayerOnHalfASecondLater) {
  Store().SetInt(saved::kNumEscena, 3);
  Load("scenes/PortalDos.json");
  Put("Player", {0, 0, 0}, 2);
  auto* portal = world.Object("Portal").GetComponent<game::Portal2>();
  EXPECT_EQ(portal->_escena, 3);
  // The joint's other end is the player's own body, which shows who was caught and not just that
  // something was.
  EXPECT_EQ(portal->_joint->ConnectedBody(), world.Object("Player").GetComponent<engine::PhysicsBody>());
  RunSeconds(0.35f);
  EXPECT_EQ(world.Scene().Sequences().Count(portal), 2u) << "one spin and one departure";
  // Here the swirl, a child of the portal, does the turning. The portal that sits on the player
  // turns the player instead.
  EXPECT_FLOAT_EQ(world.Object("Portal/Remolino").Rotation(), 180);
  // Put has already used up a little time since the contact, so 0.35 s and 0.15 s are enough to
  // complete the half second.
  RunSeconds(0.15f);
  EXPECT_EQ(world.Scene().Name(), "Nivel4");
  EXPECT_EQ(Store().GetInt(saved::kNumEscena), 4);
}

TEST_F(Portals, AnUntaggedPropIsSwallowedAndThePortalClosesWithoutLeaving) {
  Store().SetInt(saved::kNumEscena, 3);
  Load("scenes/PortalDos.json");
  Put("Enemigo", {0, 0, 0});  // neither the player nor untagged: ignored
  // An enabled joint is the sign of a catch, so a disabled one proves that the enemy was passed
  // over.
  EXPECT_FALSE(world.Object("Portal").GetComponent<engine::FixedJoint>()->Enabled());
  Put("Enemigo", {-10, -10, 0});
  engine::Log::Clear();

  Put("Caja", {0, 0, 0}, 2);
  EXPECT_EQ(world.Object("Portal").GetComponent<engine::FixedJoint>()->ConnectedBody(),
            world.Object("Caja").GetComponent<engine::PhysicsBody>());
  // The closing goes in stages after the catch: the portal's sprite goes out between 1.0 and 1.2
  // s, the box is destroyed by 2.0 s, and the portal object is switched off by 2.2 s. Exists and
  // Shown keep a destroyed object apart from one that is merely inactive.
  RunSeconds(1.0f);
  EXPECT_TRUE(world.Object("Portal").GetComponent<engine::SpriteRenderer>()->Enabled());
  RunSeconds(0.2f);
  EXPECT_FALSE(world.Object("Portal").GetComponent<engine::SpriteRenderer>()->Enabled());
  RunSeconds(0.8f);
  EXPECT_FALSE(Exists("Caja"));
  EXPECT_TRUE(Shown("Portal"));
  RunSeconds(0.2f);
  EXPECT_FALSE(Shown("Portal"));
  // Far longer than the half second a caught player needs to leave, so a departure started by the
  // box would have shown by now.
  RunSeconds(2);
  EXPECT_EQ(world.Scene().Name(), "PortalDos");
  EXPECT_EQ(Loads(""), 0u);
  EXPECT_EQ(Store().GetInt(saved::kNumEscena), 3);
}

// The sword is an untagged hit box, but it is the player's: a swing into the portal takes the
// player along instead of destroying the sword and closing the way out.
TEST_F(Portals, TheSwordReachingInTakesThePlayerAlongAndStaysWhole) {
  Store().SetInt(saved::kNumEscena, 3);
  Load("scenes/PortalDos.json");
  Put("Player", {-1.7f, 0, 0}, 2);  // the body outside the portal, the sword inside
  auto* portal = world.Object("Portal").GetComponent<game::Portal2>();
  EXPECT_EQ(portal->_joint->ConnectedBody(), world.Object("Player").GetComponent<engine::PhysicsBody>());
  RunSeconds(0.4f);
  // Has to be checked before the half second is over, since the load replaces the scene and the
  // sword with it.
  EXPECT_TRUE(Exists("Player/Espada"));
  EXPECT_TRUE(Shown("Portal"));
  RunSeconds(0.1f);
  EXPECT_EQ(world.Scene().Name(), "Nivel4");
  EXPECT_EQ(Store().GetInt(saved::kNumEscena), 4);
}

TEST_F(Portals, ALevelPastTheEndOfTheBuildListIsTheMainMenuAndNothingIsStored) {
  // 4 is the last index of the build list, so the level after it would be 5. The store must keep 4
  // and not the index that was refused.
  Store().SetInt(saved::kNumEscena, 4);
  Load("scenes/PortalDos.json");
  Put("Player", {0, 0, 0}, 2);
  RunSeconds(0.5f);
  EXPECT_EQ(world.Scene().Name(), "MenuPrincipal");
  EXPECT_EQ(Store().GetInt(saved::kNumEscena), 4);
  EXPECT_TRUE(engine::Log::Contains(LogLevel::Error,
                                    "Portal2 on Portal: build index 5 is outside the build list (0..4); loading the "
                                    "main menu instead"));
}

}  // namespace
