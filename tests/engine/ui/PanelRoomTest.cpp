#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/ui/FrameComposer.h"
#include "engine/ui/UIFocusScope.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UISystem.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestWorld.h"

// Panels that wait inactive in a scene (a dialogue box, a pause menu) are first shown in play:
// the scene's interface took their room when the scene was loaded, so showing them, typing a
// long sentence into them and steering their menu allocates nothing.

namespace {

bool Shows(const engine::DrawList& frame, const std::string& text) {
  return std::any_of(frame.begin(), frame.end(), [&](const engine::DrawCommand& c) {
    return c.kind == engine::DrawCommand::Kind::Text && c.text == text;
  });
}

TEST(PanelRoom, PanelsAndMenusFirstShownInPlayAllocateNothing) {
  engine::Input::Reset();
  testing_support::TestWorld world;
  ASSERT_TRUE(world.Load("ui_panels.json"));
  world.RunOneFrame();
  engine::DrawList frame;
  engine::ComposeFrame(world.Scene(), frame);  // the scene's first picture
  const std::string sentence(200, 'a');        // a long sentence, longer than any shown yet
  engine::GameObject& dialogue = world.Object("UI/Dialogo");
  engine::GameObject& pause = world.Object("Pausa");
  engine::UIText& name = *world.Object("UI/Dialogo/Nombre").GetComponent<engine::UIText>();
  engine::UIText& box = *world.Object("UI/Dialogo/Caja").GetComponent<engine::UIText>();
  const size_t commandsBefore = frame.Size();

  const uint64_t before = testing_support::AllocationCount();
  dialogue.SetActive(true);
  name.text.assign("El anciano del pueblo");
  box.text.assign(sentence);
  pause.SetActive(true);
  world.RunOneFrame();
  engine::ComposeFrame(world.Scene(), frame);
  EXPECT_EQ(testing_support::AllocationCount() - before, 0u);

  EXPECT_TRUE(Shows(frame, sentence));
  EXPECT_TRUE(Shows(frame, "El anciano del pueblo"));
  EXPECT_TRUE(Shows(frame, "Watch the whole ad to get your reward"));
  EXPECT_EQ(engine::UISystem::Of(world.Scene()).navigator.Top()->Name(), "Pausa");
  // The dialogue's image and three texts, the menu's two buttons and the focus frame round one.
  EXPECT_EQ(frame.Size(), commandsBefore + 4 + 2 + 4);
}

}  // namespace
