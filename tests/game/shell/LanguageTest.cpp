/*
 * Tests how the language choice is asked for, stored and applied in a small scene. Each test
 * prepares the sandboxed store, loads the scene with Start() and then clicks a language button or
 * calls CambiarIdioma(), comparing the store, the selected locale and the label on screen. The
 * choice image stops game time while it is shown, and the stored language is applied by a delayed
 * call that runs on game time, so the two depend on each other. Store values must be set before
 * Start() to count as left by an earlier run.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Localization.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGraphic.h"
#include "game/common/SavedProgress.h"
#include "game/shell/CargarDatos.h"
#include "game/shell/InicioIdioma.h"
#include "tests/game/progress/StoreSandbox.h"
#include "tests/support/TestWorld.h"

namespace {

namespace saved = game::SavedProgress;
using engine::Localization;

class Language : public ::testing::Test {
 protected:
  // The time scale is global, and a test that ends with the image open leaves it at 0.
  void TearDown() override { engine::Time::SetScale(1); }
  void Start() {
    ASSERT_TRUE(world.Load("shell_language.json"));
    world.RunOneFrame();
  }
  game::CargarDatos& Datos() { return *world.Object("Datos").GetComponent<game::CargarDatos>(); }
  bool ImageShown() { return world.Object("Canvas/Imagen").ActiveSelf(); }
  const std::string& Play() { return world.Object("Canvas/Jugar").GetComponent<engine::UIText>()->Text(); }
  // Invokes the button's handlers directly, without a pointer event.
  void Click(const std::string& path) { world.Object(path).GetComponent<engine::UIButton>()->onClick.Invoke(); }
  // Everything written so far is in the store file itself, not only in its write-ahead log.
  bool Durable() {
    std::filesystem::path wal = sandbox.Store().File().string() + "-wal";
    // A checkpoint may leave the log file in place but empty, so an empty file counts the same as
    // an absent one.
    return !std::filesystem::exists(wal) || std::filesystem::file_size(wal) == 0;
  }

  testing_support::TestWorld world;
  game_tests::StoreSandbox sandbox;
};

TEST_F(Language, TheFirstRunHoldsTheGameUntilALanguageIsPicked) {
  Start();
  EXPECT_TRUE(ImageShown());
  EXPECT_EQ(engine::Time::Scale(), 0);
  EXPECT_EQ(Datos()._idioma, 0);
  EXPECT_EQ(Play(), "Play");
  // With the scale at 0 these two seconds add no game time, so the delayed call is still pending.
  world.RunSeconds(2);  // the selection waits for game time
  EXPECT_TRUE(Datos().IsInvoking("InicioIdioma"));

  sandbox.Store().SetInt(saved::kMonedas, 4);  // an earlier write not yet made durable
  Click("Canvas/Imagen/Espanol");
  EXPECT_EQ(Localization::Get().SelectedIndex(), 1);
  EXPECT_EQ(Play(), "Jugar");
  EXPECT_EQ(Datos()._idioma, 1);
  EXPECT_EQ(sandbox.Store().GetInt(saved::kNumeroIdioma), 1);
  EXPECT_EQ(sandbox.Store().GetInt(saved::kImageShown), 1);
  EXPECT_TRUE(Durable());
  EXPECT_EQ(engine::Time::Scale(), 1);
  EXPECT_FALSE(ImageShown());

  world.RunFrames(10);  // the pending selection picks the language just chosen
  EXPECT_FALSE(Datos().IsInvoking("InicioIdioma"));
  EXPECT_EQ(Localization::Get().SelectedIndex(), 1);
}

// Picking a language writes it to disk at once, whatever else changed the store before.
TEST_F(Language, CambiarIdiomaStoresTheChoiceDurably) {
  sandbox.Store().SetInt(saved::kImageShown, 1);
  Start();
  sandbox.Store().SetInt(saved::kMonedas, 4);
  Datos().CambiarIdioma(1);
  EXPECT_EQ(sandbox.Store().GetInt(saved::kNumeroIdioma), 1);
  EXPECT_TRUE(Durable());
}

// Only the value 1 counts as answered. Absent, 0 and 2 each bring the image back and stop the
// game.
TEST_F(Language, OnlyAnAnsweredImageStaysHidden) {
  struct Case {
    const char* stored;  // nullptr: absent
    bool shown;
  };
  for (Case c : {Case{nullptr, true}, Case{"0", true}, Case{"2", true}, Case{"1", false}}) {
    SCOPED_TRACE(c.stored ? c.stored : "absent");
    // The case before may have left the scale at 0, which would spoil the last case, where no
    // image is shown and 1 is expected.
    engine::Time::SetScale(1);
    sandbox.Store().DeleteAll();
    if (c.stored) sandbox.Store().SetInt(saved::kImageShown, std::stoi(c.stored));
    Start();
    EXPECT_EQ(ImageShown(), c.shown);
    EXPECT_EQ(engine::Time::Scale(), c.shown ? 0 : 1);
  }
}

TEST_F(Language, ALaterStartSelectsTheStoredLanguageATenthOfASecondIn) {
  sandbox.Store().SetInt(saved::kImageShown, 1);
  sandbox.Store().SetInt(saved::kNumeroIdioma, 1);
  Start();
  EXPECT_EQ(Datos()._idioma, 1);
  // The stored index is already in _idioma, but the label changes only when the delayed selection
  // runs.
  EXPECT_EQ(Play(), "Play");
  world.RunSeconds(0.1);
  EXPECT_EQ(Localization::Get().SelectedIndex(), 1);
  EXPECT_EQ(Play(), "Jugar");
}

// The scene's list has indexes 0 and 1, so 2 and -1 lie just outside it. A bad index is tried both
// from the store at start and through CambiarIdioma().
TEST_F(Language, AnIndexOutsideTheListIsNotSelected) {
  sandbox.Store().SetInt(saved::kImageShown, 1);
  sandbox.Store().SetInt(saved::kNumeroIdioma, 2);
  Start();
  engine::Log::Clear();
  world.RunFrames(10);
  EXPECT_EQ(engine::Log::ErrorCount(), 1u);
  EXPECT_EQ(Localization::Get().SelectedIndex(), 0);
  EXPECT_EQ(Datos()._idioma, 0);  // conversations follow the language on screen
  // The refused value stays in the store as it was; only the index in use falls back to 0.
  EXPECT_EQ(sandbox.Store().GetInt(saved::kNumeroIdioma), 2);

  // Starting from 1 tells a refused call, which keeps 1, from one that falls back to 0.
  Datos().CambiarIdioma(1);
  for (int bad : {2, -1}) {
    SCOPED_TRACE(bad);
    engine::Log::Clear();
    Datos().CambiarIdioma(bad);
    EXPECT_EQ(engine::Log::ErrorCount(), 1u);
    EXPECT_EQ(Localization::Get().SelectedIndex(), 1);
    EXPECT_EQ(Datos()._idioma, 1);
    EXPECT_EQ(sandbox.Store().GetInt(saved::kNumeroIdioma), 1);
  }
}

// The image may come to life while something else holds the game: answering it must not
// hand back a stopped game.
TEST_F(Language, AnImageMadeWhileTheGameWasStoppedResumesAtFullSpeed) {
  engine::Time::SetScale(0);
  Start();
  Click("Canvas/Imagen/Ingles");
  EXPECT_EQ(engine::Time::Scale(), 1);
  EXPECT_GT(engine::Time::PhysicsStep(), 0);
}

}  // namespace
