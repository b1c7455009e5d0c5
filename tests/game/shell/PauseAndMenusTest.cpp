/*
 * Plays the shipped scenes through scripted keys to check the pause menu, the main menu, their
 * options and the movement of focus between them. Load() marks the language as chosen, loads a
 * scene and runs two frames; the tests then tap keys and compare the focused path, the visible
 * panels and the time scale. A pause holds time separately from the scale that a slow motion sets,
 * so the two can overlap. Input, time and services are global, and the fixture resets them around
 * each test. The last test checks that steady menu frames allocate no memory.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/platform/services/Services.h"
#include "engine/render/DrawList.h"
#include "engine/ui/FrameComposer.h"
#include "engine/ui/UIFocusScope.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISystem.h"
#include "game/bosses/SlowMotion.h"
#include "game/shell/PauseMenu.h"
#include "game/shell/PreferencesSystem.h"
#include "tests/game/progress/StoreSandbox.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/ScriptedKeys.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Time;

// The game's own scenes, steered from the keyboard.
class ShellMenus : public ::testing::Test {
 protected:
  // Clears input left by an earlier test and loads the build list, through which menus can change
  // scene.
  ShellMenus() : previous_(engine::Services::Install(std::make_unique<engine::Services>())) {
    engine::Input::Reset();
    world.runtime.LoadBuildList();
  }
  // Runs before the members are destroyed, so the world goes away with input, time and services
  // already reset.
  ~ShellMenus() override {
    engine::Input::Reset();
    Time::SetScale(1);
    engine::Services::Install(std::move(previous_));
  }

  void Load(const char* scene) {
    // The language was picked on an earlier start: the menu does not ask again.
    sandbox.Store().SetInt("ImageShown", 1);
    ASSERT_TRUE(world.Load(scene));
    keys.RunFrames(2);
  }
  bool Shown(const char* path) { return world.Object(path).ActiveInHierarchy(); }
  game::PauseMenu& Pause() { return *world.Object("Pausa").GetComponent<game::PauseMenu>(); }
  // Gives the path of the focused object in the topmost focus scope, the one that receives the
  // keys, or "(none)" when there is no scope or nothing in it has focus.
  std::string Focused() {
    engine::UIFocusScope* top = engine::UISystem::Of(world.Scene()).navigator.Top();
    engine::GameObject* f = top ? top->Focused() : nullptr;
    return f ? f->Path() : "(none)";
  }
  float PlayerX() { return world.Object("Player").Position().x; }

  testing_support::TestWorld world{PLATFORMER_CONTENT_DIR};
  game_tests::StoreSandbox sandbox;
  // Must stay below world, since members are built in order and this one takes the world's
  // runtime.
  testing_support::ScriptedKeys keys{world.runtime};

 private:
  std::unique_ptr<engine::Services> previous_;
};

TEST_F(ShellMenus, ThePauseHoldsTheGameAndGivesBackTheScaleASlowMotionSet) {
  Load("scenes/Playground.json");
  engine::GameObject* area = world.Scene().CreateObject("Camara lenta");
  auto* slow = area->AddComponent<game::SlowMotion>();
  slow->_velocidad = 0.3f;
  // Sets the scale to 0.3 before the pause, the value that resuming has to bring back.
  slow->PararTiempo();
  keys.Tap("Pause");
  ASSERT_TRUE(Pause().IsPaused());
  EXPECT_TRUE(Shown("Pausa/Panel"));
  EXPECT_FALSE(Shown("Pausa/Boton"));
  EXPECT_EQ(Focused(), "Pausa/Panel/Ventana/Seguir");

  // Nothing moves under the menu, whatever the player presses.
  const float x = PlayerX();
  const double gameTime = Time::Now();
  keys.Hold("Horizontal", 1);
  keys.Tap("Jump");
  keys.RunSeconds(0.5);
  // Exact equality on purpose: even a tiny step under the menu would be a fault.
  EXPECT_EQ(PlayerX(), x);
  EXPECT_EQ(Time::Now(), gameTime);
  EXPECT_EQ(Time::Scale(), 0);
  // Released before resuming, so that the held direction does not carry on into the game.
  keys.Let("Horizontal");

  keys.Tap("Cancel");
  EXPECT_FALSE(Pause().IsPaused());
  EXPECT_FALSE(Shown("Pausa/Panel"));
  EXPECT_FLOAT_EQ(Time::Scale(), 0.3f) << "the slow motion goes on where it was";
  // Two more frames with no new key press would reveal a closing press that is read a second time
  // as a request to pause.
  keys.RunFrames(2);
  EXPECT_FALSE(Pause().IsPaused()) << "the key that closed the menu does not open it again";
  EXPECT_TRUE(Shown("Pausa/Boton"));

  // A slow motion that ends while the game is paused ends for good, and the pause still holds.
  keys.Tap("Pause");
  // Ending the slow motion changes the scale to return to, not the pause: it reads 0 until the
  // menu closes and then 1, not the earlier 0.3.
  slow->VolverTiempo();
  EXPECT_EQ(Time::Scale(), 0);
  keys.Tap("Cancel");
  EXPECT_FLOAT_EQ(Time::Scale(), 1.0f);
}

TEST_F(ShellMenus, EscapeStartAndTheTouchButtonPauseAndEachClosesWhatIsOnTop) {
  Load("scenes/Playground.json");
  // The touch button is pressed through a pointer event; the rest of the test uses keys.
  world.Scene().DeliverPointer(world.Object("Pausa/Boton"), engine::PointerPhase::Click, {});
  ASSERT_TRUE(Pause().IsPaused());
  keys.Tap("Vertical", -1);
  EXPECT_EQ(Focused(), "Pausa/Panel/Ventana/Opciones");
  keys.Tap("Submit");
  EXPECT_TRUE(Shown("Pausa/Opciones/Panel"));
  EXPECT_EQ(Focused(), "Pausa/Opciones/Panel/Ventana/Musica");
  // Back acts on the topmost panel only, so leaving the options and then the pause takes two
  // presses.
  keys.Tap("Cancel");
  EXPECT_FALSE(Shown("Pausa/Opciones/Panel"));
  EXPECT_TRUE(Pause().IsPaused()) << "back closes the options only";
  // Focus returns to the button that opened the options, not to the first one in the menu.
  EXPECT_EQ(Focused(), "Pausa/Panel/Ventana/Opciones");
  keys.Tap("Cancel");
  EXPECT_FALSE(Pause().IsPaused());
  EXPECT_FALSE(Time::IsHeld());
}

TEST_F(ShellMenus, NoPauseOverTheGameOverPanel) {
  Load("scenes/Playground.json");
  world.Object("HUD/GameOver").SetActive(true);
  // One frame lets the pause menu notice the panel and hide its button.
  keys.RunOneFrame();
  EXPECT_FALSE(Shown("Pausa/Boton"));
  keys.Tap("Pause");
  EXPECT_FALSE(Pause().IsPaused());
  EXPECT_EQ(Focused(), "HUD/GameOver/Reintentar");
  // Called directly because the button is now hidden: Pause() itself has to refuse, whatever the
  // button shows.
  Pause().Pause();  // a late tap on the button
  EXPECT_FALSE(Pause().IsPaused());
}

TEST_F(ShellMenus, BackToTheMainMenuLeavesGameTimeRunning) {
  Load("scenes/Playground.json");
  keys.Tap("Pause");
  // Two steps down from the first entry: Seguir, Opciones, Menu.
  keys.Tap("Vertical", -1);
  keys.Tap("Vertical", -1);
  EXPECT_EQ(Focused(), "Pausa/Panel/Ventana/Menu");
  keys.Tap("Submit");
  keys.RunOneFrame();
  EXPECT_EQ(world.Scene().Name(), "MenuPrincipal");
  // Leaving through the menu has to release the hold, or the main menu would load with time
  // stopped.
  EXPECT_FALSE(Time::IsHeld());
  EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(ShellMenus, TheMainMenuAndItsOptionsWorkWithTheKeyboardAlone) {
  Load("scenes/MenuPrincipal.json");
  EXPECT_EQ(Focused(), "Canvas/Jugar");
  keys.Tap("Vertical", -1);  // with every life there is no ad offer between them
  EXPECT_EQ(Focused(), "Canvas/Opciones");
  keys.Tap("Submit");
  ASSERT_TRUE(Shown("Canvas/Ajustes/Panel"));
  EXPECT_EQ(Focused(), "Canvas/Ajustes/Panel/Ventana/Musica");
  // One step on the music slider stores 0.55 under its own key. The sounds key stays absent
  // because that slider was not touched.
  keys.Tap("Horizontal", 1);
  EXPECT_FLOAT_EQ(sandbox.Store().GetFloat(game::PreferencesSystem::VOLUMEN_KEY), 0.55f);
  EXPECT_FALSE(sandbox.Store().HasKey(game::PreferencesSystem::VOLUMEN_KEY_SONIDOS));
  keys.Tap("Cancel");
  EXPECT_FALSE(Shown("Canvas/Ajustes/Panel"));
  EXPECT_EQ(Focused(), "Canvas/Opciones");

  // Down from the options reaches the row of links, then along it to the quit button.
  keys.Tap("Vertical", -1);
  EXPECT_EQ(Focused(), "Canvas/Web");
  keys.Tap("Horizontal", 1);
  keys.Tap("Horizontal", 1);
  EXPECT_EQ(Focused(), "Canvas/Salir");

  // Clearing the saved data asks first, and the safe answer has the focus.
  keys.Tap("Horizontal", -1);
  // Three steps left from the quit button cross the whole row, past the web link, to the button
  // that clears the data.
  keys.Tap("Horizontal", -1);
  keys.Tap("Horizontal", -1);
  EXPECT_EQ(Focused(), "Canvas/Borrar");
  keys.Tap("Submit");
  EXPECT_TRUE(Shown("Canvas/Confirmar"));
  EXPECT_EQ(Focused(), "Canvas/Confirmar/No");
  // Cancel must act like No: the panel closes, and the volume stored earlier is still there.
  keys.Tap("Cancel");
  EXPECT_FALSE(Shown("Canvas/Confirmar"));
  EXPECT_FLOAT_EQ(sandbox.Store().GetFloat(game::PreferencesSystem::VOLUMEN_KEY), 0.55f) << "nothing was cleared";

  // Up to play: a life is spent and the first level loads.
  for (int i = 0; i < 4; ++i) keys.Tap("Vertical", 1);
  EXPECT_EQ(Focused(), "Canvas/Jugar");
  keys.Tap("Submit");
  // Gives the change of scene time to finish before the name is read.
  keys.RunFrames(40);
  EXPECT_EQ(world.Scene().Name(), "Pueblo");
  EXPECT_EQ(sandbox.Store().GetInt("Vidas"), 2);
}

}  // namespace

namespace {

// A menu in charge with its focus frame drawn, and the pause menu over a level: steady frames
// allocate nothing.
TEST_F(ShellMenus, MenusWithTheirFocusAllocateNothingFrameByFrame) {
  // Shared by the warm-up and the measured frames, so the storage it gained earlier is used again
  // and does not count as new allocations.
  engine::DrawList frame;
  auto allocationsOver = [&](int frames) {
    // Two seconds let the scene settle, so that first-time work is done before counting starts.
    keys.RunSeconds(2);
    // Composed once before the count is read, which lets the draw list grow to the size this scene
    // needs.
    engine::ComposeFrame(world.Scene(), frame);
    const uint64_t before = testing_support::AllocationCount();
    for (int i = 0; i < frames; ++i) {
      keys.RunOneFrame();
      engine::ComposeFrame(world.Scene(), frame);
    }
    // The difference covers both running the frames and composing them; a single allocation in any
    // of the frames makes it non-zero.
    return testing_support::AllocationCount() - before;
  };
  Load("scenes/MenuPrincipal.json");
  EXPECT_EQ(allocationsOver(300), 0u);
  Load("scenes/Playground.json");
  keys.Tap("Pause");
  ASSERT_TRUE(Pause().IsPaused());
  EXPECT_EQ(allocationsOver(300), 0u);
}

}  // namespace
