/*
 * Checks which draw commands a composed scene yields, in what order and at which pixels. Most
 * cases start from a fixture that loads a scene, runs one frame and composes it; commands are then
 * found by the component that asked for them. Position in the list stands for depth, a later
 * command being in front of an earlier one. The list is a snapshot, so a test that changes the
 * scene composes again before it looks. The other cases set up their own object, project folder or
 * bare list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Assets.h"

#include "engine/physics/Colliders.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TileMap.h"
#include "engine/ui/FrameComposer.h"
#include "engine/ui/UIGraphic.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::DrawCommand;
using engine::DrawList;

struct ShowcaseFrame : ::testing::Test {
  testing_support::TestWorld world;
  DrawList frame;
  void SetUp() override {
    ASSERT_TRUE(world.Load("render_showcase.json"));
    world.RunOneFrame();
    engine::ComposeFrame(world.Scene(), frame);
  }
  // Drawing positions of the commands that an object's component asked for.
  std::vector<size_t> IndicesOf(const engine::Object* source) const {
    // Filled in ascending order, so front() is the source's rearmost command and back() its
    // foremost.
    std::vector<size_t> out;
    for (size_t i = 0; i < frame.Size(); ++i)
      if (frame[i].source == source) out.push_back(i);
    return out;
  }
  // Null when the source drew nothing. The pointer leads into the frame's own list, so fetch it
  // again after composing anew.
  const DrawCommand* First(const engine::Object* source) const {
    auto found = IndicesOf(source);
    return found.empty() ? nullptr : &frame[found[0]];
  }
};

TEST_F(ShowcaseFrame, SortingLayersThenOrdersDecideWhatIsInFront) {
  auto* ghost = world.Object("Ghost").GetComponent<engine::SpriteRenderer>();
  auto* level = world.Object("Level").GetComponent<engine::TileMap>();
  auto* hero = world.Object("Hero").GetComponent<engine::SpriteRenderer>();
  // Comparing with the first and the last tile places a sprite behind or in front of the whole
  // map, not just one tile.
  auto tiles = IndicesOf(level);
  ASSERT_FALSE(tiles.empty());
  ASSERT_TRUE(First(ghost) && First(hero));
  EXPECT_LT(IndicesOf(ghost)[0], tiles.front());  // "Background" is behind "Default"
  EXPECT_GT(IndicesOf(hero)[0], tiles.back());    // order 5 is in front of order 0
  EXPECT_FLOAT_EQ(First(ghost)->color.a, 0.4f);
}

TEST_F(ShowcaseFrame, SpritesSitOnTheirPivotAndMirrorWithANegativeScale) {
  // 16-pixel frames at 16 pixels per unit are one unit: 72 screen pixels with size 5 on 720.
  const DrawCommand* hero = First(world.Object("Hero").GetComponent<engine::SpriteRenderer>());
  ASSERT_TRUE(hero);
  EXPECT_FLOAT_EQ(hero->w, 72);
  EXPECT_FLOAT_EQ(hero->h, 72);
  // x and y are the top left corner in pixels, and (640, 360) is the middle of the screen. Here x
  // is 640 − 3.5 · 72 = 388. Screen y grows downwards, so world y −3 lands below the middle, at
  // 360 + 216 = 576.
  EXPECT_FLOAT_EQ(hero->x, 640 + (-3 - 0.5f) * 72);  // centred on x = −3
  EXPECT_FLOAT_EQ(hero->y + hero->h, 360 + 3 * 72);  // feet (pivot y 0) on y = −3
  EXPECT_FALSE(hero->flipX);
  const DrawCommand* rival = First(world.Object("Rival").GetComponent<engine::SpriteRenderer>());
  ASSERT_TRUE(rival);
  EXPECT_TRUE(rival->flipX);
  // Mirroring leaves the rectangle alone: x is still the left edge, 640 + 1.5 · 72 = 748, and only
  // flipX tells the two directions apart.
  EXPECT_FLOAT_EQ(rival->x, 640 + (2 - 0.5f) * 72);
  EXPECT_FLOAT_EQ(rival->color.g, 0.6f);
}

TEST(SpriteFrames, AFrameTheSheetDoesNotHaveIsReported) {
  testing_support::TestWorld world;
  ASSERT_TRUE(world.Load("render_camera.json"));
  engine::GameObject* o = world.Scene().CreateObject("Odd");
  // Kept inactive until the sprite and frame are set, so that activation meets the finished
  // settings. The error is expected straight after it, with no frame run in between.
  o->SetActive(false);
  auto* renderer = o->AddComponent<engine::SpriteRenderer>();
  renderer->sprite = engine::Assets::Get<engine::SpriteSheet>("render_coin.txt");
  // One past the end: the sheet's three frames are numbered 0 to 2.
  renderer->frame = 3;
  o->SetActive(true);
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error,
                                    "SpriteRenderer Odd: frame 3 is not in render_coin.txt (frames 0 to 2)"));
  EXPECT_FALSE(renderer->HasVisibleFrame());
}

TEST_F(ShowcaseFrame, InactiveObjectsAndDisabledRenderersDrawNothing) {
  EXPECT_FALSE(First(world.Object("Monedas/Moneda (2)").GetComponent<engine::SpriteRenderer>()));
  EXPECT_TRUE(First(world.Object("Monedas/Moneda (1)").GetComponent<engine::SpriteRenderer>()));

  auto* coin = world.Object("Monedas/Moneda").GetComponent<engine::SpriteRenderer>();
  coin->SetEnabled(false);
  world.Object("Monedas/Moneda (2)").SetActive(true);
  // No game frame runs between the changes and this call, so composing alone has to pick up the
  // enabled and active states.
  engine::ComposeFrame(world.Scene(), frame);
  EXPECT_FALSE(First(coin));
  EXPECT_TRUE(First(world.Object("Monedas/Moneda (2)").GetComponent<engine::SpriteRenderer>()));
}

TEST_F(ShowcaseFrame, TileMapsDrawOnlyTheCellsInView) {
  auto* level = world.Object("Level").GetComponent<engine::TileMap>();
  EXPECT_EQ(level->TileAt(12, 0), 2);  // 'B' is the third legend character
  EXPECT_EQ(level->TileAt(0, 0), -1);  // '.' is empty
  // Two ground rows of 18, the tower's 2 · 3 bricks and 4 planks: 46 commands, one for each filled
  // cell and none for empty ones.
  EXPECT_EQ(IndicesOf(level).size(), 18u * 2 + 6 + 4);
  // Tiles butt against each other on whole pixels.
  const DrawCommand& a = frame[IndicesOf(level)[0]];
  EXPECT_EQ(a.x, std::floor(a.x));
  EXPECT_EQ(a.w, std::floor(a.w));

  // Size 5 shows under 9 units to either side, so a move of 100 leaves the whole map out of view.
  world.Object("Main Camera").SetPosition({100, 0, -10});
  engine::ComposeFrame(world.Scene(), frame);
  EXPECT_TRUE(IndicesOf(level).empty());
}

TEST_F(ShowcaseFrame, SolidTilesAreCoveredByAsFewBoxesAsFit) {
  // The 2-wide brick tower, the grass row and the earth row: the two ground rows are one box;
  // the planks are not solid.
  engine::GameObject& holder = world.Object("Level/Colliders");
  std::vector<engine::BoxCollider*> boxes;
  holder.GetComponents(boxes);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0]->Size(), (engine::Vec2{2, 3}));
  // The offset is the box's centre. The tower spans x 12 to 14 and y −3 to 0; the ground spans x 0
  // to 18 and y −5 to −3, so the two meet at y −3 without overlapping.
  EXPECT_EQ(boxes[0]->Offset(), (engine::Vec2{13, -1.5f}));
  EXPECT_EQ(boxes[1]->Size(), (engine::Vec2{18, 2}));
  EXPECT_EQ(boxes[1]->Offset(), (engine::Vec2{9, -4}));
  // The hero stands on it: a point just under the ground's top is inside, one above is not.
  EXPECT_TRUE(boxes[1]->OverlapPoint({0, -3.05f}));
  EXPECT_FALSE(boxes[1]->OverlapPoint({0, -2.95f}));
}

TEST_F(ShowcaseFrame, TheUiDrawsAboveTheWorldWithItsBarsTextAndSlider) {
  const auto* fill = world.Object("HUD/BarraVida/Relleno").GetComponent<engine::UIImage>();
  const DrawCommand* bar = First(fill);
  ASSERT_TRUE(bar);
  // The inset is 4 pixels on each side, which leaves 312 of the 320, and half of that is 156. The
  // fill shrinks from the right, so its left edge stays at 24 + 4 = 28.
  EXPECT_FLOAT_EQ(bar->w, (320 - 8) * 0.5f);  // fill amount 0.5 of the inset rectangle
  EXPECT_FLOAT_EQ(bar->x, 24 + 4);
  EXPECT_GT(IndicesOf(fill)[0], IndicesOf(world.Object("Level").GetComponent<engine::TileMap>()).back());

  const DrawCommand* version = First(world.Object("HUD/Version").GetComponent<engine::UIText>());
  ASSERT_TRUE(version);
  EXPECT_EQ(version->text, "Versión: 1.0.0");
  EXPECT_EQ(version->align, engine::TextAlign::Right);

  // The slider at 0.75 puts its fill's right edge and its handle three quarters along.
  const DrawCommand* sliderFill = First(world.Object("HUD/Volumen/Relleno").GetComponent<engine::UIImage>());
  const DrawCommand* handle = First(world.Object("HUD/Volumen/Mando").GetComponent<engine::UIImage>());
  ASSERT_TRUE(sliderFill && handle);
  // The slider is 320 wide and ends 24 short of the right edge, so it starts at 936. The fill is
  // then 240 wide and the handle's centre sits at 1176.
  float left = 1280 - 24 - 320;
  EXPECT_FLOAT_EQ(sliderFill->w, 320 * 0.75f);
  EXPECT_FLOAT_EQ(handle->x + handle->w / 2, left + 320 * 0.75f);

  EXPECT_FALSE(First(world.Object("HUD/Panel").GetComponent<engine::UIImage>()));
}

TEST(SortingLayers, TheProjectNamesItsLayersAndDataMustUseThem) {
  auto dir = std::filesystem::temp_directory_path() / "render_layers_test";
  std::filesystem::create_directories(dir);
  // Each stream is a temporary that closes its file at the end of its statement, so the contents
  // are on disk before the world reads them.
  std::ofstream(dir / "render.json") << R"({ "sortingLayers": ["Back", "Default", "Front"] })";
  std::ofstream(dir / "dot.txt") << "color w #ffffff\nframe\nw\n";
  std::ofstream(dir / "layers.json") << R"({ "objects": [
    { "name": "Camera", "tag": "MainCamera", "components": [{ "type": "Camera" }] },
    { "name": "Near", "components": [{ "type": "SpriteRenderer", "sprite": "dot.txt", "sortingLayer": "Front" }] },
    { "name": "Far", "components": [{ "type": "SpriteRenderer", "sprite": "dot.txt", "sortingLayer": "Back",
                                      "sortingOrder": 100 }] } ] })";
  std::ofstream(dir / "wrong.json") << R"({ "objects": [
    { "name": "Odd", "components": [{ "type": "SpriteRenderer", "sortingLayer": "Foreground" }] } ] })";
  {
    // The inner block destroys the world before the folder it was given is removed.
    testing_support::TestWorld world(dir.string());
    ASSERT_TRUE(world.Load("layers.json"));
    DrawList frame;
    engine::ComposeFrame(world.Scene(), frame);
    ASSERT_EQ(frame.Size(), 2u);
    // The layer counts before the order: Far has order 100 yet comes first, because "Back" is
    // listed before "Front".
    EXPECT_EQ(frame[0].source, world.Object("Far").GetComponent<engine::SpriteRenderer>());
    EXPECT_FALSE(world.runtime.LoadNow("wrong.json"));
    bool reported = false;
    // The whole log is searched, since the message need not be the last line. It must give the
    // path to the bad value and the known layers in the project's order.
    for (const auto& line : engine::Log::Lines())
      reported = reported || line.text.find(
                                 "wrong.json: /objects/0/components/0/sortingLayer: unknown sorting layer "
                                 "\"Foreground\" (known: Back, Default, Front)") != std::string::npos;
    EXPECT_TRUE(reported);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace

// The texts of a frame land among other commands at places that change from frame to frame
// (a sign coming into view, a sprite culled): each keeps its own text, and once every text has
// had its room a frame allocates nothing.
TEST(DrawListTexts, TextsKeepTheirOwnRoomWhereverTheyLand) {
  engine::DrawList list;
  const std::string longText(200, 'x');
  // Refills the same list each time: the long text lands at index `sprites`, a rectangle after it
  // and the short text at `sprites` + 2. At 200 characters the long text is too big for a string's
  // inline storage, so it needs heap room.
  auto frame = [&](int sprites) {
    list.Begin({0, 0, 0, 1});
    for (int i = 0; i < sprites; ++i) list.Push(engine::DrawCommand::Kind::Sprite, nullptr);
    list.Push(engine::DrawCommand::Kind::Text, nullptr).text = longText;
    list.Push(engine::DrawCommand::Kind::Rect, nullptr);
    list.Push(engine::DrawCommand::Kind::Text, nullptr).text = "Monedas: 12";
  };
  // The largest frame goes first, 43 commands, so that the list and the texts have had their room
  // before the count is taken.
  frame(40);
  const uint64_t before = testing_support::AllocationCount();
  // Runs through 0 to 40 sprites and starts over, so the long text visits each index from 0 to 40
  // and no frame outgrows the first.
  for (int i = 0; i < 80; ++i) frame(i % 41);
  EXPECT_EQ(testing_support::AllocationCount(), before);
  frame(3);
  ASSERT_EQ(list.Size(), 6u);
  // Index 0 held the long text when there were no sprites, and index 4 held a text with two or
  // four. Both must now read as empty, with nothing left over from earlier frames.
  EXPECT_TRUE(list[0].text.empty());
  EXPECT_EQ(list[3].text, longText);
  EXPECT_TRUE(list[4].text.empty());
  EXPECT_EQ(list[5].text, "Monedas: 12");
}
