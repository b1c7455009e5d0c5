/*
 * Runs the Playground scene from the game's own content directory and checks its tutorial area and
 * its talking villager. The player is placed on an object's position to set it off, and buttons
 * are pressed by invoking their onClick, so the scene's own wiring between button, panel and
 * dialogue is under test as well.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGraphic.h"
#include "game/dialogue/DialogueUI.h"
#include "tests/game/progress/StoreSandbox.h"
#include "tests/support/TestWorld.h"

namespace {

// The playground's dialogue corner, built from the game's own templates.
class PlaygroundDialogue : public ::testing::Test {
 protected:
  // A failed ASSERT here makes googletest skip the test body, so no test runs on a scene that did
  // not load.
  void SetUp() override {
    ASSERT_TRUE(world.runtime.LoadBuildList());
    ASSERT_TRUE(world.runtime.LoadNow("Playground"));
    world.RunFrames(10);
  }
  // The time scale is shared state that outlives the world, and the tutorial sets it to 0; a test
  // that stops before resuming would leave later tests frozen.
  void TearDown() override { engine::Time::SetScale(1); }
  void Put(engine::Vec3 p) {
    world.Object("Player").SetPosition(p);
    world.RunFrames(3);
  }
  const std::string& Text(const char* path) { return world.Object(path).GetComponent<engine::UIText>()->Text(); }

  testing_support::TestWorld world{PLATFORMER_CONTENT_DIR};
  game_tests::StoreSandbox sandbox;
};

TEST_F(PlaygroundDialogue, TheTutorialAreaHoldsTheGameAndLeavesNothingBehindWhenResumed) {
  Put(world.Object("Tutorial salto").Position());
  EXPECT_EQ(engine::Time::Scale(), 0);
  // The button appears only after a delay, which has to pass in real time because the game's scale
  // is 0 here.
  world.RunSeconds(1);
  ASSERT_TRUE(world.Object("Tutorial salto/Panel/Boton").ActiveInHierarchy());
  EXPECT_NE(Text("Tutorial salto/Panel/Padre/Texto").find("jump"), std::string::npos);
  world.Object("Tutorial salto/Panel/Boton").GetComponent<engine::UIButton>()->onClick.Invoke();
  world.RunOneFrame();
  EXPECT_EQ(engine::Time::Scale(), 1);
  EXPECT_EQ(world.Scene().FindPath("Tutorial salto"), nullptr);
  EXPECT_EQ(world.Scene().FindPath("Tutorial salto/Panel/Boton"), nullptr);
}

TEST_F(PlaygroundDialogue, TheVillagerTalksThroughTheSharedPanelAndItsButtonMovesOn) {
  Put(world.Object("Aldeana").Position());
  ASSERT_TRUE(world.Object("Dialogos/Panel").ActiveInHierarchy());
  EXPECT_EQ(Text("Dialogos/Panel/Derecha/Nombre"), "Lucía");
  auto* panel = world.Object("Dialogos/Panel").GetComponent<game::DialogueUI>();
  auto& next = world.Object("Dialogos/Panel/Siguiente").GetComponent<engine::UIButton>()->onClick;
  next.Invoke();  // completes the first sentence
  EXPECT_EQ(Text("Dialogos/Panel/Texto"), "Good morning! Did the elder wake you again?");
  // The first press of a pass moves to the next sentence and the second completes it if it is
  // still typing. The limit of six passes lets the check below fail, rather than the loop run
  // forever, if the panel never closes.
  for (int i = 0; i < 6 && world.Object("Dialogos/Panel").ActiveSelf(); ++i) {
    next.Invoke();
    if (panel->IsSentenceInProcess()) next.Invoke();
  }
  EXPECT_FALSE(world.Object("Dialogos/Panel").ActiveSelf());
}

}  // namespace
