/*
 * Keeps four places in step: the two volumes in the preferences asset, the sliders of the options
 * panel, the decibel parameters of the mixer and the keys in the store. The Preferences tests load
 * a scene, run a frame, then move a slider or call the asset and read the other places back. The
 * Sweep tests put flags in the store before the load and check which scene paths survive it. Store
 * contents set before a load therefore act as the player's earlier run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/scene/Assets.h"
#include "engine/ui/UISlider.h"
#include "game/shell/PreferencesSystem.h"
#include "tests/game/progress/StoreSandbox.h"
#include "tests/support/TestWorld.h"

namespace {

using game::PreferencesSystem;

class Preferences : public ::testing::Test {
 protected:
  // ASSERT_TRUE returns from this helper alone, so a test goes on after a failed load. The frame
  // gives the scene's components a chance to act before the checks.
  void Load(const char* scene = "shell_preferences.json") {
    ASSERT_TRUE(world.Load(scene));
    world.RunOneFrame();
  }
  PreferencesSystem& Prefs(const char* path = "shell_prefs.json") {
    return *engine::Assets::Get<PreferencesSystem>(path);
  }
  float Decibels(const char* parameter) {
    // A parameter that GetFloat does not fill in comes back as 1234, far from the volumes expected
    // here.
    float db = 1234;
    EXPECT_TRUE(engine::Assets::Get<engine::AudioMixer>("audio_mixer.json")->GetFloat(parameter, db));
    return db;
  }
  engine::UISlider& Slider(const char* path) { return *world.Object(path).GetComponent<engine::UISlider>(); }
  engine::Store& Store() { return sandbox.Store(); }
  // Size of SQLite's write-ahead log beside the database, which holds changes not yet moved into
  // the main file. A log that is missing counts as 0, the same as an emptied one.
  std::uintmax_t UnsavedBytes() {
    std::error_code ec;
    auto size = std::filesystem::file_size(sandbox.Dir() / "store.db-wal", ec);
    return ec ? 0 : size;
  }

  testing_support::TestWorld world;
  game_tests::StoreSandbox sandbox;
};

TEST_F(Preferences, AFirstStartHearsBothVolumesAtHalfAndStoresNothing) {
  Load();
  EXPECT_FLOAT_EQ(Prefs().volumen, 0.5f);
  EXPECT_FLOAT_EQ(Prefs().volumenSonidos, 0.5f);
  // Decibels are 20 * log10(volume): 20 * log10(0.5) = -6.0206.
  EXPECT_NEAR(Decibels("MusicaVolumen"), -6.0206f, 1e-4f);
  EXPECT_NEAR(Decibels("VolumenSonidos"), -6.0206f, 1e-4f);
  EXPECT_FLOAT_EQ(Slider("Opciones/Musica").Value(), 0.5f);
  EXPECT_FLOAT_EQ(Slider("Opciones/Sonidos").Value(), 0.5f);
  // Showing the default must not write it, or a first start would look like a choice by the
  // player.
  EXPECT_FALSE(Store().HasKey(PreferencesSystem::VOLUMEN_KEY));
  EXPECT_FALSE(Store().HasKey(PreferencesSystem::VOLUMEN_KEY_SONIDOS));
}

TEST_F(Preferences, OneSliderWritesOnlyItsOwnKeyFlushesAndSetsBothMixersFromTheStore) {
  Load();
  // The unrelated key makes the log non-empty, so the 0 bytes checked after the slider moves prove
  // a flush.
  Store().SetInt("Vidas", 2);  // something not yet made durable
  ASSERT_GT(UnsavedBytes(), 0u);
  // A value stored behind the asset's back shows that both mixers are set from the store again.
  Store().SetFloat(PreferencesSystem::VOLUMEN_KEY_SONIDOS, 0.0001f);

  Slider("Opciones/Musica").SetValue(0.25f);
  EXPECT_FLOAT_EQ(Store().GetFloat(PreferencesSystem::VOLUMEN_KEY), 0.25f);
  EXPECT_EQ(UnsavedBytes(), 0u) << "the store is written to disk at once";
  // 20 * log10(0.25) = -12.0412 for the moved slider, and 20 * log10(0.0001) = -80 for the value
  // put in the store by hand.
  EXPECT_NEAR(Decibels("MusicaVolumen"), -12.0412f, 1e-3f);
  EXPECT_NEAR(Decibels("VolumenSonidos"), -80.0f, 1e-3f);
  EXPECT_FLOAT_EQ(Prefs().volumenSonidos, 0.0001f);

  sandbox.Reopen();
  EXPECT_FLOAT_EQ(Store().GetFloat(PreferencesSystem::VOLUMEN_KEY), 0.25f);
  EXPECT_EQ(Store().GetFloat(PreferencesSystem::VOLUMEN_KEY_SONIDOS), 0.0001f);
  // Vidas and the two volume keys, nothing more.
  EXPECT_EQ(Store().Entries().size(), 3u);
}

TEST_F(Preferences, ASoundSliderAtZeroIsSilence) {
  Load();
  Slider("Opciones/Sonidos").SetValue(1.0f);
  EXPECT_NEAR(Decibels("VolumenSonidos"), 0.0f, 1e-6f);
  Prefs().VolumenChangedSonidos(0.0f);
  // The music key may be absent or hold the default 0.5; another value would mean the sound change
  // leaked into it.
  EXPECT_FALSE(Store().HasKey(PreferencesSystem::VOLUMEN_KEY) &&
               Store().GetFloat(PreferencesSystem::VOLUMEN_KEY) != 0.5f);
  // log10(0) is minus infinity. std::isinf accepts both signs, so the sign is checked too.
  EXPECT_TRUE(std::isinf(Decibels("VolumenSonidos")) && Decibels("VolumenSonidos") < 0);
}

TEST_F(Preferences, WithoutAMusicMixerTheMusicVolumeIsStillReadStoredAndKept) {
  PreferencesSystem& prefs = Prefs("shell_prefs_nomixer.json");
  Store().SetFloat(PreferencesSystem::VOLUMEN_KEY, 0.8f);
  prefs.LoadVolumen();
  EXPECT_FLOAT_EQ(prefs.volumen, 0.8f);
  prefs.VolumenChanged(0.3f);
  EXPECT_FLOAT_EQ(prefs.volumen, 0.3f);
  EXPECT_FLOAT_EQ(Store().GetFloat(PreferencesSystem::VOLUMEN_KEY), 0.3f);
  EXPECT_NEAR(Decibels("VolumenSonidos"), -6.0206f, 1e-4f);
  EXPECT_EQ(engine::Log::ErrorCount(), 0u);
}

// The options panel comes before the scene's LoadPrefs here, while the asset still holds the
// volume of its file: putting that on the slider as a change would save it over the player's.
TEST_F(Preferences, TheOptionsPanelNeverSavesTheAssetsStaleVolumeOverTheStoredOne) {
  Store().SetFloat(PreferencesSystem::VOLUMEN_KEY, 0.2f);
  Store().SetFloat(PreferencesSystem::VOLUMEN_KEY_SONIDOS, 0.7f);
  // Getting the asset before the scene loads makes sure it holds the stale 0.5 when the panel
  // starts.
  ASSERT_FLOAT_EQ(Prefs().volumen, 0.5f);
  Load();
  EXPECT_FLOAT_EQ(Store().GetFloat(PreferencesSystem::VOLUMEN_KEY), 0.2f);
  EXPECT_FLOAT_EQ(Store().GetFloat(PreferencesSystem::VOLUMEN_KEY_SONIDOS), 0.7f);
  EXPECT_FLOAT_EQ(Slider("Opciones/Musica").Value(), 0.2f);
  EXPECT_FLOAT_EQ(Slider("Opciones/Sonidos").Value(), 0.7f);
  EXPECT_NEAR(Decibels("MusicaVolumen"), 20 * std::log10(0.2f), 1e-4f);
}

class Sweep : public Preferences {
 protected:
  bool Present(const char* path) { return world.Scene().FindPath(path) != nullptr; }
};

TEST_F(Sweep, FlaggedCollectablesAndDefeatedEnemiesOfTheirGroupsLeaveTheLevel) {
  for (const char* name : {"Moneda", "Moneda (2)", "Moneda (3)", "Moneda (4)", "Moneda (5)", "Gema (1)", "Manzana",
                           "Cofre 1 (1)", "Goblin", "Lobo", "Esqueleto (2)", "Warrior", "Baba"})
    Store().SetString(name, "true");
  Store().SetString("Cofre 1", "false");
  Load("shell_sweep.json");

  for (const char* gone :
       {"Monedas/Moneda", "Monedas/Bolsa/Moneda (4)", "Gemas/Gema (1)", "Manzanas/Manzana", "Cofres/Cofre 1 (1)",
        "Goblins/Goblin", "Lobos/Lobo", "Esqueletos/Esqueleto (2)", "Warriors/Warrior", "Babas/Baba"})
    EXPECT_FALSE(Present(gone)) << gone;
  // A flag alone does not remove an object: Moneda (5) is flagged but lies outside the Monedas
  // group, and Cofre 1 has the value "false".
  for (const char* kept : {"Monedas/Moneda (1)", "Monedas/Moneda (2)", "Monedas/Moneda (3)", "Cofres/Cofre 1",
                           "Moneda (5)", "Monedas", "Monedas/Bolsa"})
    EXPECT_TRUE(Present(kept)) << kept;
  // rfind with position 0 is a starts-with test, so one line of another kind fails it.
  for (const auto& line : engine::Log::Lines())
    EXPECT_EQ(line.text.rfind("scene loaded: ", 0), 0u) << "a missing group (Esporas) is skipped silently";
}

// The player starts on a coin it picked up in an earlier run: the coin must not pay again in
// the frame before it is gone.
TEST_F(Sweep, ACollectedCoinUnderThePlayerIsNotCountedAgain) {
  Store().SetString("Moneda", "true");
  Store().SetInt("MonedasSave", 5);
  ASSERT_TRUE(world.Load("shell_sweep.json"));
  world.RunOneFrame(0.05f);  // a long first frame: physics steps before the frame's destroys
  world.RunFrames(5);
  EXPECT_FALSE(Present("Monedas/Moneda"));
  EXPECT_EQ(Store().GetInt("MonedasSave"), 5);

  Store().DeleteKey("Moneda");
  ASSERT_TRUE(world.Load("shell_sweep.json"));
  world.RunOneFrame(0.05f);
  world.RunFrames(5);
  // The store still holds 5 from the first half, and the coin adds 5 more.
  EXPECT_EQ(Store().GetInt("MonedasSave"), 10) << "without its flag the coin pays";
}

TEST_F(Sweep, AContainerWithoutFlagsLosesNothing) {
  Load("shell_sweep.json");
  // Direct children only: Moneda, Moneda (1) to (3) and Bolsa. Moneda (4) sits inside Bolsa and is
  // not counted.
  EXPECT_EQ(world.Scene().FindPath("Monedas")->ChildCount(), 5u);
  EXPECT_EQ(world.Scene().FindPath("Cofres")->ChildCount(), 2u);
}

}  // namespace
