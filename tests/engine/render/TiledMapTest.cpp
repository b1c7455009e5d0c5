/*
 * Loads maps through a scene's TileMap component and checks what they turn into: drawn tiles,
 * merged colliders, placed templates and repeating images. The MapScene tests share one fixture
 * that loads a good map and runs a frame before each test body. The error test instead breaks a
 * copy of that map in one place per case, writes it to a temporary folder and loads it through a
 * small scene built in memory. Since those cases reuse one file name, loaded assets are cleared
 * between them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/physics/Colliders.h"
#include "engine/render/DrawList.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/TileMap.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/FrameComposer.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using nlohmann::json;

// tests/fixtures/maps/level.tmj, a 10x6 map of 4-pixel tiles placed with its top-left corner
// at (0, 6): a repeating sky image at half parallax, a ground layer with a gap, flowers (one
// mirrored) at half opacity, three coins and a rectangle zone.
struct MapScene : ::testing::Test {
  testing_support::TestWorld world;
  void SetUp() override {
    ASSERT_TRUE(world.Load("render_map.json"));
    world.RunOneFrame();
  }
  // Each tile or image layer asked for here is a child of "Mapa" named after the layer. It must
  // exist and carry a TileMap, because the result is dereferenced at once.
  engine::TileMap& Layer(const std::string& name) {
    return *world.Object("Mapa/" + name).GetComponent<engine::TileMap>();
  }
  Vec3 At(const std::string& path) { return world.Object(path).Position(); }
};

TEST_F(MapScene, TileLayersDrawTheirTilesAndCollideWhereTilesAreSolid) {
  engine::TileMap& ground = Layer("Suelo");
  EXPECT_EQ(ground.Columns(), 10);
  EXPECT_EQ(ground.Rows(), 6);
  // TileAt takes column and row, with row 0 at the top, and returns a zero-based index into the
  // tile set; -1 means an empty cell.
  EXPECT_EQ(ground.TileAt(0, 4), 1);  // grass, the tile set's second tile
  EXPECT_EQ(ground.TileAt(0, 5), 0);
  EXPECT_EQ(ground.TileAt(6, 4), -1);
  std::vector<engine::BoxCollider*> boxes;
  world.Object("Mapa/Suelo/Colliders").GetComponents(boxes);
  // Neighbouring solid tiles are merged into one box per run instead of one box per tile. The gap
  // at columns 6 and 7 splits the ground in two.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0]->Size(), (Vec2{6, 2}));
  // Offsets are box centres measured from the map's top-left corner, with y pointing up. Columns 0
  // to 5 centre on x = 3, and rows 4 and 5 span y from -4 to -6, which centres on -5.
  EXPECT_EQ(boxes[0]->Offset(), (Vec2{3, -5}));
  EXPECT_EQ(boxes[1]->Size(), (Vec2{2, 2}));
  EXPECT_EQ(boxes[1]->Offset(), (Vec2{9, -5}));

  engine::TileMap& flowers = Layer("Adornos");
  EXPECT_EQ(flowers.TileAt(2, 3), 2);
  // This is the mirrored flower: its index equals its neighbour's because the flip bit is not part
  // of what TileAt returns.
  EXPECT_EQ(flowers.TileAt(3, 3), 2);
  EXPECT_FALSE(world.Scene().FindPath("Mapa/Adornos/Colliders")) << "flowers are not solid";
  EXPECT_FLOAT_EQ(flowers.color.a, 0.5f);
  EXPECT_EQ(engine::SortingLayers::Order(flowers.sortingLayer),
            engine::SortingLayers::Order(engine::FindName("Foreground")));

  engine::DrawList frame;
  engine::ComposeFrame(world.Scene(), frame);
  // Holds pointers into frame, so frame must not be composed again while they are in use.
  std::vector<const engine::DrawCommand*> drawn;
  for (size_t i = 0; i < frame.Size(); ++i)
    if (frame[i].source == &flowers) drawn.push_back(&frame[i]);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_FALSE(drawn[0]->flipX);
  EXPECT_TRUE(drawn[1]->flipX) << "the flip bit of a tile id mirrors the tile";
}

TEST_F(MapScene, ObjectLayersPlaceTheirTemplatesNamedAndChangedByTheirProperties) {
  // A point sits at the point; unnamed objects take the template's name, numbered around the
  // names written in the map.
  EXPECT_EQ(At("Mapa/Monedas/Coin"), (Vec3{1.5f, 3.5f, 0}));
  // The map's third coin is itself named "Coin (1)", so the second unnamed coin skips that number
  // and becomes "Coin (2)".
  EXPECT_EQ(At("Mapa/Monedas/Coin (2)"), (Vec3{2.5f, 3.5f, 0}));
  EXPECT_EQ(At("Mapa/Monedas/Coin (1)"), (Vec3{3.5f, 3.5f, 0}));
  // A property of the placed object changes this instance alone; the first coin still reads 1.
  EXPECT_EQ(world.Object("Mapa/Monedas/Coin (2)").GetComponent<testing_support::Probe>()->count, 5);
  EXPECT_EQ(world.Object("Mapa/Monedas/Coin").GetComponent<testing_support::Probe>()->count, 1);
  EXPECT_TRUE(world.Object("Mapa/Monedas/Coin").CompareTag("Monedas"));

  // A rectangle sits at its centre and sizes the template's box; the template came from a file
  // property; JSON text, an object and a colour reached the zone's fields.
  engine::GameObject& zone = world.Object("Mapa/Zonas/Charca");
  // The rectangle covers x from 6 to 8 and y from 2 to 6, so its centre is (7, 4) and the box
  // below measures 2 by 4.
  EXPECT_EQ(zone.Position(), (Vec3{7, 4, 0}));
  EXPECT_EQ(zone.GetComponent<engine::BoxCollider>()->Size(), (Vec2{2, 4}));
  auto* probe = zone.GetComponent<testing_support::Probe>();
  EXPECT_EQ(probe->label, "zone");
  EXPECT_EQ(probe->offset, (Vec3{1, 2, 3}));
  // The map refers to another object by its id, which has to end up as a reference to the object
  // placed for that id.
  EXPECT_EQ(probe->target.Get(), &world.Object("Mapa/Monedas/Coin (2)"));
  EXPECT_EQ(probe->tint, (engine::Color{0, 1, 0, 1}));
}

TEST_F(MapScene, ImageLayersRepeatAcrossTheViewAndLagBehindTheCameraByTheirParallax) {
  engine::TileMap& sky = Layer("Cielo");
  const Vec2 placed = sky.DrawOrigin({0, 0});
  EXPECT_EQ(placed, (Vec2{0, 6}));
  // The argument is the camera's position: 10 along x moves the image by 10 × 0.5 = 5, while the 4
  // along y moves it by nothing.
  EXPECT_EQ(sky.DrawOrigin({10, 4}), (Vec2{5, 6})) << "half the camera's way along x, all of it along y";

  // At x = 40 the image's origin has moved only to 20, far left of a view about 10.7 units wide,
  // so nothing but repeated copies can fill the screen.
  world.Object("Main Camera").SetPosition({40, 3, -10});
  engine::DrawList frame;
  engine::ComposeFrame(world.Scene(), frame);
  // The starting values lie beyond the screen on the wrong sides, so if no copy is drawn the edge
  // checks fail too.
  float left = 1e9f, right = -1e9f;
  int copies = 0;
  for (size_t i = 0; i < frame.Size(); ++i)
    if (frame[i].source == &sky) {
      ++copies;
      left = std::min(left, frame[i].x);
      right = std::max(right, frame[i].x + frame[i].w);
    }
  EXPECT_GE(copies, 5);  // 2-unit copies across a view 10.7 units wide
  EXPECT_LE(left, 0);
  EXPECT_GE(right, 1280);
}

// Every kind of designer mistake in a map is one error line naming the map and the place.
TEST(MapErrors, EachProblemIsOneLineWithTheFileAndPointer) {
  testing_support::TempDir dir;
  namespace fs = std::filesystem;
  const fs::path fixtures = PLATFORMER_FIXTURES_DIR;
  fs::create_directories(dir.Path() / "maps");
  fs::create_directories(dir.Path() / "templates");
  // The broken map is written beside these files, so what it refers to still resolves and the one
  // change made by the case is the only mistake.
  for (const char* f : {"tiles.tsj", "tiles.png", "sky.png", "zone.json"})
    fs::copy(fixtures / "maps" / f, dir.Path() / "maps" / f);
  fs::copy(fixtures / "templates/coin.json", dir.Path() / "templates/coin.json");
  json base;
  std::ifstream(fixtures / "maps/level.tmj") >> base;

  struct Case {
    const char* what;
    std::function<void(json&)> change;
    // Compared with the start of the first error, so a case may stop early, as the one ending in
    // "expected" does.
    const char* line;
  };
  // The explicit json& return type lets a case edit the document itself; a plain auto return would
  // hand back a copy and the edit would be lost.
  auto object = [](json& m, int layer, int index) -> json& { return m["layers"][layer]["objects"][index]; };
  // Numbers in the pointers count from zero. In the "same name" case object 0 takes the name
  // object 2 already has, and the error names the later of the two.
  const Case cases[] = {
      {"infinite", [](json& m) { m["infinite"] = true; }, "maps/bad.tmj: /infinite: infinite maps are not supported"},
      {"encoding", [](json& m) { m["layers"][1]["encoding"] = "base64"; },
       "maps/bad.tmj: /layers/1/encoding: tile data must be CSV"},
      {"tile id", [](json& m) { m["layers"][1]["data"][7] = 9; },
       "maps/bad.tmj: /layers/1/data/7: tile id 9 is in no tile set of the map"},
      {"rotation", [](json& m) { m["layers"][1]["data"][7] = 0x20000001u; },
       "maps/bad.tmj: /layers/1/data/7: rotated tiles are not supported"},
      {"tile set", [](json& m) { m["tilesets"][0]["source"] = "gone.tsj"; },
       "maps/bad.tmj: /tilesets/0/source: missing asset file \"maps/gone.tsj\""},
      {"layer property",
       [](json& m) {
         m["layers"][0]["properties"][2] = {{"name", "sortingLayer"}, {"type", "string"}, {"value", "Nowhere"}};
       },
       "maps/bad.tmj: /layers/0/properties/2/value: expected a sorting layer of render.json"},
      {"no type", [&](json& m) { object(m, 3, 0)["type"] = ""; },
       "maps/bad.tmj: /layers/3/objects/0/type: the object places no template"},
      {"unknown type", [&](json& m) { object(m, 3, 0)["type"] = "nope"; },
       "maps/bad.tmj: /layers/3/objects/0/type: no template \"templates/nope.json\""},
      {"same name", [&](json& m) { object(m, 3, 0)["name"] = "Coin (1)"; },
       "maps/bad.tmj: /layers/3/objects/2/name: two objects of the map are named \"Coin (1)\""},
      {"shape", [&](json& m) { object(m, 3, 0)["polygon"] = json::array(); },
       "maps/bad.tmj: /layers/3/objects/0/polygon: a polygon object cannot place a template"},
      {"property name", [&](json& m) { object(m, 3, 1)["properties"][0]["name"] = "count"; },
       "maps/bad.tmj: /layers/3/objects/1/properties/0/name: a property of a placed object changes one field"},
      {"unknown field", [&](json& m) { object(m, 3, 1)["properties"][0]["name"] = "Probe.cuont"; },
       "maps/bad.tmj: /layers/3/objects/1/properties/0/value: unknown field \"cuont\" of Probe"},
      {"bad value",
       [&](json& m) {
         // Replaces the whole property, type included, so that text reaches a field that holds a
         // number.
         object(m, 3, 1)["properties"][0] = {{"name", "Probe.count"}, {"type", "string"}, {"value", "five"}};
       },
       "maps/bad.tmj: /layers/3/objects/1/properties/0/value: expected"},
      {"missing object", [&](json& m) { object(m, 4, 0)["properties"][1]["value"] = 42; },
       "maps/bad.tmj: /layers/4/objects/0/properties/1/value: no object with the id 42 in the map"},
  };
  testing_support::TestWorld world(dir.Path().string());
  const json scene = {
      {"objects", json::array({{{"name", "Mapa"},
                                {"components", json::array({{{"type", "TileMap"}, {"map", "maps/bad.tmj"}}})}}})}};
  for (const Case& c : cases) {
    // Each case starts from a fresh copy, so changes do not pile up.
    json broken = base;
    c.change(broken);
    std::ofstream(dir.Path() / "maps/bad.tmj") << broken.dump(1);
    // The path is the same in each round, so a map kept from the round before must be dropped for
    // the new text to be read.
    engine::Assets::Clear();
    std::vector<std::string> errors;
    EXPECT_FALSE(engine::LoadSceneJson(scene, "scenes/Test.json", -1, errors)) << c.what;
    ASSERT_FALSE(errors.empty()) << c.what;
    // rfind with position 0 can match only at the very start, which makes this a "starts with"
    // test.
    EXPECT_EQ(errors[0].rfind(c.line, 0), 0u) << c.what << ": " << errors[0];
  }
}

}  // namespace
