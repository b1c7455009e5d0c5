/*
 * Plays the first start of the real main menu with an empty store: the language image must stop
 * the game, and picking Spanish must close it, restart time, translate the labels and store the
 * choice. It uses the shipped content, so it also covers the wiring of the scene itself.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/platform/Localization.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGraphic.h"
#include "game/common/SavedProgress.h"
#include "tests/game/progress/StoreSandbox.h"
#include "tests/support/TestWorld.h"

namespace {

namespace saved = game::SavedProgress;

// The game's own main menu on a new install: the language choice comes first, and every label
// follows the language picked.
TEST(MenuLanguage, ANewGameStartsWithTheLanguageChoiceAndTheMenuFollowsIt) {
  testing_support::TestWorld world{PLATFORMER_CONTENT_DIR};
  game_tests::StoreSandbox sandbox;
  // The build list has to be loaded first, since the next call picks the scene by its index in
  // that list.
  ASSERT_TRUE(world.runtime.LoadBuildList());
  ASSERT_TRUE(world.runtime.LoadNow(0));
  world.RunFrames(2);
  // Looks the object up on each call and returns a copy of its text, so the labels can be compared
  // before and after the choice.
  auto label = [&](const char* path) { return world.Object(path).GetComponent<engine::UIText>()->Text(); };
  EXPECT_TRUE(world.Object("Idioma/ImagenIdioma").ActiveInHierarchy());
  EXPECT_EQ(engine::Time::Scale(), 0);
  EXPECT_EQ(label("Canvas/Jugar/Texto"), "Play");

  world.Object("Idioma/ImagenIdioma/Marco/Espanol").GetComponent<engine::UIButton>()->onClick.Invoke();
  world.RunFrames(10);
  EXPECT_FALSE(world.Object("Idioma/ImagenIdioma").ActiveInHierarchy());
  EXPECT_EQ(engine::Time::Scale(), 1);
  EXPECT_EQ(label("Canvas/Jugar/Texto"), "Jugar");
  EXPECT_EQ(label("Canvas/Titulo"), "Espada y Hachas");
  EXPECT_EQ(label("Canvas/Borrar/Texto"), "Borrar datos");
  EXPECT_EQ(sandbox.Store().GetInt(saved::kNumeroIdioma), 1);
  EXPECT_EQ(sandbox.Store().GetInt(saved::kImageShown), 1);
}

}  // namespace
