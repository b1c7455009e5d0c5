/*
 * Checks how progress is kept in the store: flags for collected objects, the checkpoint, the table
 * of fixed keys and the full wipe. Most tests write entries straight into a sandboxed store, call
 * the code under test and compare the complete list of keys left, so a key removed by mistake
 * shows as well as one left behind. The wipe test goes further and runs it from a level scene,
 * follows the jump back to the menu and reopens the store file to see what lasted.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "game/economy/ScoreManager.h"
#include "game/economy/ScoreMonedas.h"
#include "game/common/SavedProgress.h"
#include "tests/game/progress/StoreSandbox.h"
#include "tests/support/TestWorld.h"

namespace {

namespace saved = game::SavedProgress;

// Gives the keys in the store's own order, and the expected lists depend on it. They are sorted by
// character: "Moneda (4)" comes before "Moneda(5)", because a space sorts before a parenthesis,
// and "Monedas" follows both.
std::vector<std::string> Keys(const engine::Store& store) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : store.Entries()) keys.push_back(key);
  return keys;
}

// Writes the same text that MarkCollected writes, without needing a scene object for each name.
void Flag(engine::Store& store, std::initializer_list<const char*> names) {
  for (const char* name : names) store.SetString(name, "true");
}

// The coin sweep removes the bare name, (1) and (2), then stops at the missing (3), so "Moneda
// (4)" stays. A missing bare name is not a gap: the three numbered gems go although "Gema" was
// never there. The chest family is built on "Cofre 1", which leaves "Cofre 2" alone.
TEST(SavedProgress, TheSweepClearsEachFamilyUpToItsFirstGap) {
  game_tests::StoreSandbox sandbox;
  engine::Store& store = sandbox.Store();
  Flag(store, {"Moneda", "Moneda (1)", "Moneda (2)", "Moneda (4)"});
  Flag(store, {"Gema (1)", "Gema (2)", "Gema (3)"});  // no "Gema" itself
  Flag(store, {"Cofre 1", "Cofre 1 (1)", "Cofre 1 (2)", "Cofre 2"});
  Flag(store, {"Monedas", "Moneda(5)", "Enemigo", "Goblin", "PocionMapa"});  // never swept
  store.SetInt(saved::kMonedas, 12);

  saved::SweepCollectedFlags(saved::kCoinBase);
  // "Moneda(5)" has no space before its number and "Monedas" is another name, so neither belongs
  // to the family. "MonedasSave" is the coin total, which must outlive the sweep.
  EXPECT_EQ(Keys(store), (std::vector<std::string>{"Cofre 1", "Cofre 1 (1)", "Cofre 1 (2)", "Cofre 2", "Enemigo",
                                                   "Gema (1)", "Gema (2)", "Gema (3)", "Goblin", "Moneda (4)",
                                                   "Moneda(5)", "Monedas", "MonedasSave", "PocionMapa"}));
  saved::SweepCollectedFlags(saved::kGemBase);
  saved::SweepCollectedFlags(saved::kChestBase);
  EXPECT_EQ(Keys(store), (std::vector<std::string>{"Cofre 2", "Enemigo", "Goblin", "Moneda (4)", "Moneda(5)", "Monedas",
                                                   "MonedasSave", "PocionMapa"}));
}

TEST(SavedProgress, LeavingALevelClearsTheCheckpointAndTheThreeFamiliesOnly) {
  game_tests::StoreSandbox sandbox;
  engine::Store& store = sandbox.Store();
  store.SetFloat(saved::kCheckPointX, 12.5f);
  store.SetFloat(saved::kCheckPointY, -3);
  Flag(store, {"Moneda", "Gema", "Gema (1)", "Cofre 1 (1)", "Enemigo (1)"});
  store.SetInt(saved::kVidas, 2);

  saved::ClearCheckpoint();
  EXPECT_FALSE(store.HasKey(saved::kCheckPointX));
  EXPECT_FALSE(store.HasKey(saved::kCheckPointY));
  EXPECT_TRUE(store.HasKey("Moneda"));

  // Only X is put back, which shows that ClearLevelProgress clears the checkpoint itself and copes
  // with a missing Y.
  store.SetFloat(saved::kCheckPointX, 1);
  saved::ClearLevelProgress();
  EXPECT_EQ(Keys(store), (std::vector<std::string>{"Enemigo (1)", "Vidas"}));
}

// The object's name is the whole key, so two objects with one name share a flag, and renaming an
// object loses its flag.
TEST(SavedProgress, CollectedFlagsAreTheTextTrueUnderTheObjectsName) {
  game_tests::StoreSandbox sandbox;
  engine::Scene scene;
  engine::GameObject* coin = scene.CreateObject("Moneda (3)");
  EXPECT_FALSE(saved::IsCollected("Moneda (3)"));
  saved::MarkCollected(*coin);
  EXPECT_EQ(sandbox.Store().GetString("Moneda (3)"), "true");
  EXPECT_TRUE(saved::IsCollected("Moneda (3)"));
  sandbox.Store().SetInt("Dormir", 1);  // an integer under an object's name is not a flag
  EXPECT_FALSE(saved::IsCollected("Dormir"));
}

TEST(SavedProgress, TheFixedKeysAreDistinctAndTyped) {
  std::set<std::string_view> seen;
  for (const auto& k : saved::FixedKeys()) EXPECT_TRUE(seen.insert(k.key).second) << k.key;
  // Counts the distinct keys. A new fixed key needs this number raised, which is a prompt to check
  // its type too.
  EXPECT_EQ(seen.size(), 17u);
  auto typeOf = [](std::string_view key) {
    for (const auto& k : saved::FixedKeys())
      if (k.key == key) return k.type;
    // The lambda returns a value, so a fatal assertion can't be used in it. The failure is
    // recorded first, and the type returned after it only satisfies the signature.
    ADD_FAILURE() << key;
    return engine::Store::Type::Int;
  };
  EXPECT_EQ(typeOf("LastLifeTime"), engine::Store::Type::Text);
  EXPECT_EQ(typeOf("checkPointPositionY"), engine::Store::Type::Float);
  EXPECT_EQ(typeOf("volumenSonidos"), engine::Store::Type::Float);
  EXPECT_EQ(typeOf("MonedasSave"), engine::Store::Type::Int);
}

// A store from elsewhere (another tool, a damaged file) may hold a fixed key with another
// type: each reads as absent, with one line naming it, and the store keeps it untouched.
TEST(SavedProgress, AFixedKeyHoldingAnotherTypeReadsAsAbsent) {
  // Gives each key a type other than its declared one: text keys get 5, int keys 57.5 and float
  // keys "tres".
  game_tests::StoreSandbox sandbox;
  for (const auto& k : saved::FixedKeys()) {
    if (k.type == engine::Store::Type::Text) sandbox.Store().SetInt(k.key, 5);
    else if (k.type == engine::Store::Type::Int) sandbox.Store().SetFloat(k.key, 57.5f);
    else sandbox.Store().SetString(k.key, "tres");
  }
  sandbox.Reopen();
  // Cleared after the reopening, so that the counts below cover the reads alone.
  engine::Log::Clear();
  const engine::Store& store = engine::Store::Get();
  for (const auto& k : saved::FixedKeys()) {
    SCOPED_TRACE(std::string(k.key));
    EXPECT_FALSE(store.HasKey(k.key));
    // The getter that fits the held value must fail too: an int 5 under a text key still reads as
    // -1 here. The declared type of the key decides, not the getter called.
    EXPECT_EQ(store.GetInt(k.key, -1), -1);
    EXPECT_EQ(store.GetFloat(k.key, -1), -1);
    EXPECT_EQ(store.GetString(k.key, "absent"), "absent");
    const char* held = k.type == engine::Store::Type::Text  ? "an int (5), but the game keeps a text"
                       : k.type == engine::Store::Type::Int ? "a float (57.5), but the game keeps an int"
                                                            : "a text (\"tres\"), but the game keeps a float";
    // Four reads of the key above, yet one line: the mismatch is reported once per key and not
    // once per read.
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "store: the key \"" + std::string(k.key) + "\" holds " +
                                                              held + " there; it reads as absent"),
              1u);
  }
  // Equal totals mean that nothing else was logged as an error.
  EXPECT_EQ(engine::Log::ErrorCount(), saved::FixedKeys().size());
  EXPECT_EQ(store.Entries().size(), saved::FixedKeys().size());
}

// Both counters carry the wipe; it empties the store for good and restarts at build index 0.
class DeleteAll : public ::testing::TestWithParam<const char*> {};

TEST_P(DeleteAll, EmptiesTheStoreDurablyLogsAndLoadsTheFirstScene) {
  testing_support::TestWorld world(std::string(PLATFORMER_FIXTURES_DIR) + "/progress_build");
  game_tests::StoreSandbox sandbox;
  ASSERT_TRUE(world.runtime.LoadBuildList());
  engine::Store& store = sandbox.Store();
  store.SetInt(saved::kVidas, 1);
  store.SetInt(saved::kMonedas, 30);
  store.SetInt(saved::kGemas, 4);
  store.SetFloat(saved::kVolumen, 0.1f);
  Flag(store, {"Moneda (1)", "Enemigo"});
  // Starts in the level, so that the return to index 0 is a real change of scene.
  ASSERT_TRUE(world.runtime.LoadNow(1));
  world.RunOneFrame();
  EXPECT_EQ(world.Object("HUD/Monedas").GetComponent<engine::UIText>()->Text(), "30");

  world.Object(GetParam()).SendMessage("BorrarDatosGuardados");  // as its menu button does
  EXPECT_TRUE(store.Entries().empty());
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Info, "Datos borrados"), 1u);
  // The store is emptied within the call, but the scene changes on the next frame.
  world.RunOneFrame();
  EXPECT_EQ(world.Scene().BuildIndex(), 0);
  // The wipe is durable; the menu's lives then start afresh: 3 lives, an interval from now.
  sandbox.Reopen();
  // The two keys are those the menu wrote when it loaded after the wipe; any older key here would
  // mean the wipe never reached the file.
  EXPECT_EQ(Keys(engine::Store::Get()), (std::vector<std::string>{"LastLifeTime", "Vidas"}));
  EXPECT_EQ(engine::Store::Get().GetInt(saved::kVidas), 3);

  // Every reader starts from its default.
  ASSERT_TRUE(world.runtime.LoadNow(1));
  world.RunOneFrame();
  EXPECT_EQ(world.Object("HUD/Monedas").GetComponent<engine::UIText>()->Text(), "0");
  EXPECT_EQ(world.Object("HUD/Gemas").GetComponent<engine::UIText>()->Text(), "0");
  // The stored 0.1 is gone, so the default passed by the reader comes back.
  EXPECT_FLOAT_EQ(engine::Store::Get().GetFloat(saved::kVolumen, 0.5f), 0.5f);
}

// The values are paths of objects in the level scene, each holding a counter that answers the same
// message. GoogleTest puts slashes into the names of these tests, which the sandbox replaces
// before naming its folder.
INSTANTIATE_TEST_SUITE_P(FromEitherCounter, DeleteAll, ::testing::Values("HUD/Monedas", "HUD/Gemas"));

}  // namespace
