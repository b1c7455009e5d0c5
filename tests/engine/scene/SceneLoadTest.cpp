/*
 * Checks how scene and template JSON turns into live objects: field values, references, event
 * hooks, template copies with overrides, and the error lines that bad data produces. The SceneLoad
 * tests build a TestWorld, load a scene by file, build index or parsed JSON, and read the outcome
 * back from Probe components, the log or the journal that the hooks write to. The journal, the log
 * and the time settings are reached through global calls, so a test clears the journal just before
 * the step whose entries it compares. The BadData tests point the asset system at a temporary
 * directory and write their own files there before loading.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Dump.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneLoader.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::LogLevel;
using testing_support::Probe;
using testing_support::TestWorld;

TEST(SceneLoad, FieldsReferencesTemplatesAndOverrides) {
  TestWorld world;
  ASSERT_TRUE(world.Load("scene_fields.json"));
  GameObject& player = world.Object("Player");
  EXPECT_TRUE(player.CompareTag("Player"));
  EXPECT_FLOAT_EQ(player.LocalRotation(), 45);
  EXPECT_FLOAT_EQ(player.LocalScale().x, -1);
  // The expected height is 2 - 0.5 * cos(45°), about 1.646: a point half a unit below a height of
  // 2, swung round by the parent's 45 degrees. A child placed without its parent's rotation would
  // end up at 1.5.
  EXPECT_NEAR(world.Object("Player/GroundCheck").Position().y, 2 - 0.5f * std::cos(45 * engine::kDegToRad), 1e-5);
  EXPECT_FLOAT_EQ(world.Scene().Settings()["gravity"][1].get<float>(), -9.81f);

  Probe* p = player.GetComponent<Probe>();
  Probe* coins = world.Object("HUD/Coins").GetComponent<Probe>();
  EXPECT_EQ(p->count, 7);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->label, "Versión");
  EXPECT_EQ(p->offset, (engine::Vec3{1, 2, 0}));
  // An alpha of 128 out of 255 is about 0.502, hence the small tolerance instead of exact
  // equality.
  EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-6);
  // References are compared by address, so another object with the same name or the same field
  // values would not pass.
  EXPECT_EQ(p->target.Get(), &world.Object("HUD/Coins"));
  EXPECT_EQ(p->other.Get(), coins);
  EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
  // An assertion, because the next line follows the pointer.
  ASSERT_NE(p->spawn, nullptr);
  EXPECT_EQ(p->spawn->Path(), "templates/coin.json");

  // Template instances: parented under their group, named, with their own overrides.
  GameObject& first = world.Object("Monedas/Moneda");
  GameObject& second = world.Object("Monedas/Moneda (1)");
  EXPECT_TRUE(first.CompareTag("Monedas"));
  EXPECT_FLOAT_EQ(second.Position().x, 4);
  Probe* firstProbe = first.GetComponent<Probe>();
  Probe* secondProbe = second.GetComponent<Probe>();
  // The counts 1 and 5 show that a value set on one instance does not spill over into the other.
  EXPECT_EQ(firstProbe->count, 1);
  EXPECT_EQ(secondProbe->count, 5);
  EXPECT_EQ(secondProbe->label, "big");
  // References inside a template point into its own copy.
  EXPECT_EQ(firstProbe->target.Get(), &first);
  // The expected object is looked up under the second coin, so a reference that had landed on the
  // first coin's Sparkle would fail here.
  EXPECT_EQ(secondProbe->other.Get(), world.Object("Monedas/Moneda (1)/Sparkle").GetComponent<Probe>());
  // The two Sparkle children carry different labels, so instances can also differ below their root
  // object.
  EXPECT_EQ(secondProbe->other->label, "bright");
  EXPECT_EQ(firstProbe->other->label, "sparkle");

  // Event hooks: component targets, whole-object targets, own arguments.
  testing_support::Journal().clear();
  // One call fires the hooks wired up in the scene data. The other Probe receives the arguments 4
  // and "hola", while the journal gains a single entry, from the Player.
  p->Poked();
  EXPECT_EQ(coins->lastInt, 4);
  EXPECT_EQ(coins->lastText, "hola");
  EXPECT_EQ(testing_support::Journal(), (std::vector<std::string>{"Player.Poke"}));
}

TEST(SceneLoad, AnInstanceChangeOfATemplatesReferenceWinsOverTheTemplatesOwn) {
  TestWorld world;
  // A reference to a component is written as the object's path, '#' and the component type, as in
  // "Cofre#Probe"; a plain path means the object itself. The three coins cover the three
  // possibilities: references redirected, set to null, and left as the template has them.
  const auto spec = nlohmann::json::parse(R"({ "objects": [
    { "name": "Cofre", "components": [{ "type": "Probe" }] },
    { "template": "templates/coin.json", "name": "Elsewhere",
      "set": { "Probe": { "target": "Cofre", "other": "Cofre#Probe" } } },
    { "template": "templates/coin.json", "name": "Nowhere",
      "set": { "Probe": { "target": null, "other": null } } },
    { "template": "templates/coin.json", "name": "Own" } ] })");
  std::vector<std::string> errors;
  auto scene = engine::LoadSceneJson(spec, "scenes/overrides.json", -1, errors);
  // The message picks errors[0] only when there is one, since indexing an empty vector is
  // undefined.
  ASSERT_NE(scene, nullptr) << (errors.empty() ? "" : errors[0]);
  GameObject* chest = scene->FindPath("Cofre");
  Probe* elsewhere = scene->FindPath("Elsewhere")->GetComponent<Probe>();
  Probe* nowhere = scene->FindPath("Nowhere")->GetComponent<Probe>();
  Probe* own = scene->FindPath("Own")->GetComponent<Probe>();
  // The template points target at its own root, as the coin named Own shows below. Here the
  // instance's "Cofre" has to survive the resolving of the template's references, whichever of the
  // two is handled first.
  EXPECT_EQ(elsewhere->target.Get(), chest);
  EXPECT_EQ(elsewhere->other.Get(), chest->GetComponent<Probe>());
  // An explicit null is a change like any other: it empties the reference. Leaving the key out, as
  // Own does, keeps the template's reference.
  EXPECT_FALSE(nowhere->target);
  EXPECT_FALSE(nowhere->other);
  EXPECT_EQ(own->target.Get(), scene->FindPath("Own"));
  EXPECT_EQ(own->other.Get(), scene->FindPath("Own/Sparkle")->GetComponent<Probe>());
}

TEST(SceneLoad, InstantiatingATemplateRunsHooksAndPlacesTheCopy) {
  TestWorld world;
  ASSERT_TRUE(world.Load("scene_fields.json"));
  const engine::ObjectTemplate* coin = engine::Assets::Get<engine::ObjectTemplate>("templates/coin.json");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin, world.Object("Player").GetComponent<Probe>()->spawn) << "one asset per path";
  // Loading the scene can write hook entries of its own; clearing them leaves just what
  // Instantiate causes.
  testing_support::Journal().clear();
  GameObject* copy = engine::Instantiate(world.Scene(), *coin, {5, 6, 0}, 30, &world.Object("HUD"));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Parent(), &world.Object("HUD"));
  EXPECT_EQ(copy->Name(), "Coin(Clone)") << "a copy never takes the name of an object placed in the level";
  EXPECT_FLOAT_EQ(copy->Position().x, 5);
  EXPECT_FLOAT_EQ(copy->Rotation(), 30);
  // No frame has run yet, so the hooks fire inside Instantiate itself. The parent is created and
  // enabled before its child is created, and comparing the whole list also rules out repeated or
  // extra entries.
  EXPECT_EQ(testing_support::Journal(), (std::vector<std::string>{"Coin(Clone).Created", "Coin(Clone).Enabled",
                                                                  "Sparkle.Created", "Sparkle.Enabled"}));
  // The copy's self-reference leads to the copy, not to the template or to a coin already in the
  // level.
  EXPECT_EQ(copy->GetComponent<Probe>()->target.Get(), copy);
  // The copy takes part in the very next frame, so its counter goes from 0 to 1.
  world.RunOneFrame();
  EXPECT_EQ(copy->GetComponent<Probe>()->frames, 1);
}

TEST(SceneLoad, RunTimeStateIsDumpedAndListedAsState) {
  TestWorld world;
  ASSERT_TRUE(world.Load("core_lifecycle.json"));
  world.RunFrames(3);
  const nlohmann::json objects = engine::DumpObjects(world.Scene());
  EXPECT_EQ(objects[0]["path"], "A");
  // Three frames were run, so the dump must show the live counter, not the value the scene was
  // loaded with.
  EXPECT_EQ(objects[0]["components"][0]["fields"]["frames"], 3);

  for (const auto& cls : engine::ListComponents()) {
    if (cls["name"] != "Probe") continue;
    // A field without a "state" key counts as false. Comparing with the name test checks both
    // directions: frames must be marked as state, and the other fields of Probe must not be.
    for (const auto& field : cls["fields"]) EXPECT_EQ(field.value("state", false), field["name"] == "frames");
  }
}

TEST(SceneLoad, LoadRequestsTakeEffectAfterTheFrameAndBadIndicesChangeNothing) {
  TestWorld world;
  ASSERT_TRUE(world.runtime.LoadBuildList());
  ASSERT_TRUE(world.runtime.LoadNow(0));
  EXPECT_EQ(world.Scene().Name(), "scene_menu");
  EXPECT_EQ(world.Scene().BuildIndex(), 0);
  // The Ref tests true while its object exists and false once it is gone, which lets the test see
  // when the old scene is dropped without touching a dead object.
  engine::Ref<GameObject> menu(&world.Object("Menu"));

  testing_support::Journal().clear();
  engine::SceneManager::LoadScene("core_lifecycle");
  EXPECT_TRUE(menu) << "the request waits for the end of the frame";
  world.RunOneFrame();
  EXPECT_FALSE(menu);
  // The scene was requested by name, and its place in the build list, 2, is still found.
  EXPECT_EQ(world.Scene().BuildIndex(), 2);
  const auto& journal = testing_support::Journal();
  auto disabled = std::find(journal.begin(), journal.end(), "Menu.Disabled");
  auto created = std::find(journal.begin(), journal.end(), "A.Created");
  // Both iterators point into the same journal, so the smaller one is the earlier entry. If
  // "Menu.Disabled" were absent, its iterator would be end(), which is before nothing, and the
  // check would fail.
  EXPECT_LT(disabled, created) << "the old scene goes before the new one starts";

  // The list holds indices 0 to 2, so 7 is refused with a logged error and the scene with index 2
  // stays active.
  engine::SceneManager::LoadScene(7);
  world.RunOneFrame();
  EXPECT_TRUE(engine::Log::Contains(LogLevel::Error, "LoadScene: build index 7 is outside the build list (0..2)"));
  EXPECT_EQ(world.Scene().BuildIndex(), 2);
  EXPECT_EQ(engine::SceneManager::ActiveName(), "core_lifecycle");
}

TEST(SceneLoad, EveryLoadIsLoggedAndStartsAtNormalSpeed) {
  TestWorld world;
  ASSERT_TRUE(world.runtime.LoadBuildList());
  ASSERT_TRUE(world.runtime.LoadNow(0));
  EXPECT_TRUE(engine::Log::Contains(LogLevel::Info, "scene loaded: scene_menu (build index 0)"));
  // Slow motion or a frozen pause in one scene does not follow the player into the next.
  engine::Time::SetScale(0);
  engine::Time::SetPhysicsStep(0.005f);
  engine::Time::SetPhysicsStep(0);  // a step of nothing would stop physics for good: ignored
  // The zero was ignored, so the value from the call before it, 0.005, still stands.
  EXPECT_EQ(engine::Time::PhysicsStep(), 0.005f);
  engine::SceneManager::LoadScene(2);
  // The time scale is 0 at this point, so the request has to be carried out even while the game is
  // frozen.
  world.RunOneFrame();
  EXPECT_TRUE(engine::Log::Contains(LogLevel::Info, "scene loaded: core_lifecycle (build index 2)"));
  EXPECT_EQ(engine::Time::Scale(), 1.0f);
  EXPECT_EQ(engine::Time::PhysicsStep(), engine::Time::kDefaultPhysicsStep);
  // Loading by file name also finds the scene's index in the build list, here 1.
  ASSERT_TRUE(world.runtime.LoadNow("scene_fields.json"));
  EXPECT_TRUE(engine::Log::Contains(LogLevel::Info, "scene loaded: scene_fields (build index 1)"));
}

// Each kind of designer mistake gives exactly one clear line naming the file and the place.
class BadData : public ::testing::Test {
 protected:
  // The process id in the directory name keeps test processes running at the same time out of each
  // other's files. The directories come first because an ofstream does not create them, and the
  // asset cache is emptied so that nothing loaded from an earlier root is reused. The template
  // written last holds a reference that cannot be resolved.
  void SetUp() override {
    root = std::filesystem::temp_directory_path() / ("platformer_bad_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "templates");
    engine::Assets::Clear();
    engine::Assets::SetContentRoot(root);
    Write("templates/t.json", R"({ "name": "T", "components": [{ "type": "Probe", "target": "Nope" }] })");
  }
  // Cached assets are dropped along with the files they came from, so the next test starts from an
  // empty cache.
  void TearDown() override {
    engine::Assets::Clear();
    std::filesystem::remove_all(root);
  }
  // The temporary stream closes at the end of the statement, so the file is complete before a load
  // reads it. An existing file is overwritten.
  void Write(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }
  // Writes the text as s.json, replacing the previous case, and returns the error lines of loading
  // it. It expects the load to fail, so it suits broken scenes only.
  std::vector<std::string> LoadErrors(const std::string& text) {
    Write("s.json", text);
    std::vector<std::string> errors;
    auto scene = engine::LoadSceneFile("s.json", -1, errors);
    EXPECT_EQ(scene, nullptr) << "a scene with errors does not start";
    return errors;
  }
  std::filesystem::path root;
};

TEST_F(BadData, OneLineForEachMistake) {
  // A scene text and the complete line it must produce: file, JSON path to the mistake, message.
  // In the first case the text is 30 characters long, so the parser reports its end at column 31.
  // A mistake inside a template names the template's file, with the path counted from that file's
  // root.
  struct Case {
    const char* scene;
    const char* line;
  };
  // One case a mistake: the formatter leaves the table as it reads.
  // clang-format off
  const Case cases[] = {
      {R"({ "objects": [ { "name": "A", )", "s.json: /: bad JSON at line 1, column 31: syntax error while parsing object key - unexpected end of input; "
       "expected string literal"},
      {R"({ "objects": [{ "position": [1e999, 0] }] })", "s.json: /: bad JSON: number overflow parsing '1e999'"},
      {R"({ "objects": [{ "components": [{ "type": "Prob" }] }] })",
       "s.json: /objects/0/components/0/type: unknown component type \"Prob\""},
      {R"({ "objects": [{ "components": [{ "type": "Probe", "cuont": 1 }] }] })",
       "s.json: /objects/0/components/0/cuont: unknown field \"cuont\" of Probe"},
      {R"({ "objects": [{ "components": [{ "type": "Probe", "frames": 3 }] }] })",
       "s.json: /objects/0/components/0/frames: \"frames\" of Probe is run-time state that the game fills in; data "
       "cannot set it"},
      {R"({ "objects": [{ "components": [{ "type": "Probe", "count": "three" }] }] })",
       "s.json: /objects/0/components/0/count: expected an integer, got text \"three\""},
      {R"({ "objects": [{ "components": [{ "type": "Probe", "count": 1.5 }] }] })",
       "s.json: /objects/0/components/0/count: expected an integer, got number 1.5"},
      {R"({ "objects": [{ "components": [{ "type": "Probe", "target": "HUD/Coins" }] }] })",
       "s.json: /objects/0/components/0/target: no object \"HUD/Coins\" in the scene"},
      {R"({ "objects": [{ "name": "X", "components": [{ "type": "Probe", "other": "X#Quiet" }] }] })",
       "s.json: /objects/0/components/0/other: Quiet is not a Probe"},
      {R"({ "objects": [{ "components": [{ "type": "Probe", "spawn": "templates/none.json" }] }] })",
       "s.json: /objects/0/components/0/spawn: missing asset file \"templates/none.json\""},
      {R"({ "objects": [{ "template": "templates/t.json" }] })",
       "templates/t.json: /components/0/target: no object \"Nope\" in the template (paths are relative to its root; "
       "start with '/' for a scene object)"},
      {R"({ "objects": [{ "layer": "Nowhere" }] })", "s.json: /objects/0/layer: unknown layer \"Nowhere\""},
      {R"({ "objects": [{ "nmae": "A" }] })", "s.json: /objects/0/nmae: unknown key \"nmae\" of an object"},
      {R"({ "objects": [{ "components": [{ "type": "Probe", "onPoke": [{ "target": "A#Probe", "method": "Pok" }] }] }] })",
       "s.json: /objects/0/components/0/onPoke/0/target: Probe has no method \"Pok\""},
      {R"({ "objects": [{ "parent": "Ghost" }] })", "s.json: /objects/0/parent: no object \"Ghost\" in the scene"},
  };
  // clang-format on
  for (const Case& c : cases) {
    auto errors = LoadErrors(c.scene);
    // Stops here unless there is exactly one error, so the next line can index the list; the scene
    // text in the message tells which case failed.
    ASSERT_EQ(errors.size(), 1u) << c.scene << "\nfirst: " << (errors.empty() ? "" : errors[0]);
    EXPECT_EQ(errors[0], c.line) << c.scene;
  }
  std::vector<std::string> errors;
  engine::LoadSceneFile("missing.json", -1, errors);
  ASSERT_EQ(errors.size(), 1u);
  // Searching backwards from position 0 can only match at the start, so this tests the prefix and
  // leaves the rest of the line open.
  EXPECT_EQ(errors[0].rfind("missing.json: /: cannot open file", 0), 0u) << errors[0];
}

// Instances with nothing left to resolve hand their load context on: the next instance, of any
// template, must still resolve its own references and name its own file in its error lines.
TEST_F(BadData, InstancesAfterOnesWithoutReferencesKeepTheirOwnReferencesAndLines) {
  // Neither leaf nor plain holds a reference, and plain nests two leaves, so loading it passes
  // through several instances with nothing to resolve.
  Write("templates/leaf.json", R"({ "name": "Leaf", "components": [{ "type": "Quiet" }] })");
  Write("templates/plain.json", R"({ "name": "Plain", "components": [{ "type": "Quiet" }],
    "children": [{ "template": "templates/leaf.json" }, { "template": "templates/leaf.json" }] })");
  // The root's references stay inside the template, while the child's "/Plain" starts with a slash
  // and is looked up from the scene. The nested plain instance comes before Child, so a
  // reference-free instance also sits in the middle of this template.
  Write("templates/linked.json", R"({ "name": "Linked",
    "components": [{ "type": "Probe", "target": "Child", "other": "Child#Probe" }],
    "children": [{ "template": "templates/plain.json" },
                 { "name": "Child", "components": [{ "type": "Probe", "target": "/Plain" }] }] })");
  Write("templates/outward.json",
        R"({ "name": "Outward", "components": [{ "type": "Probe", "target": "/Missing" }] })");
  // Plain and linked alternate, so A and B both follow an instance without references, and B also
  // follows an earlier linked one.
  Write("s.json", R"({ "objects": [
    { "template": "templates/plain.json" },
    { "template": "templates/linked.json", "name": "A" },
    { "template": "templates/plain.json" },
    { "template": "templates/linked.json", "name": "B" } ] })");
  std::vector<std::string> errors;
  auto scene = engine::LoadSceneFile("s.json", -1, errors);
  ASSERT_NE(scene, nullptr) << errors[0];
  for (const char* name : {"A", "B"}) {
    Probe* probe = scene->FindPath(name)->GetComponent<Probe>();
    GameObject* child = scene->FindPath(std::string(name) + "/Child");
    // A and B come from one template but must each point to their own Child.
    EXPECT_EQ(probe->target.Get(), child) << name;
    EXPECT_EQ(probe->other.Get(), child->GetComponent<Probe>()) << name;
    // The slash leads to the Plain at the top of the scene, not to the one nested beside Child.
    EXPECT_EQ(child->GetComponent<Probe>()->target.Get(), scene->FindPath("Plain")) << name;
  }

  // The faulty template comes after a reference-free one and sits inside a plain object. Its error
  // must still name outward.json and count the path from that template's root, not from /objects/1
  // of the scene.
  auto lines = LoadErrors(R"({ "objects": [
    { "template": "templates/plain.json" },
    { "name": "Holder", "children": [{ "template": "templates/outward.json" }] } ] })");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("templates/outward.json: /components/0/target: no object \"/Missing\"", 0), 0u) << lines[0];
}
