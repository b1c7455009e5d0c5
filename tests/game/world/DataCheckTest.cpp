/*
 * Writes small broken scenes into a temporary content folder, loads them and compares the reported
 * text word for word. One test hands single scenes to the loader, the other runs the check of the
 * whole content, which starts from build.json. SetUp points the asset cache at the folder and
 * TearDown empties both, so the order of clearing, setting the root and writing files matters. A
 * reworded message or a changed path in the loader shows up here.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/scene/Assets.h"
#include "engine/scene/ContentCheck.h"
#include "engine/scene/SceneLoader.h"
#include "tests/support/TestWorld.h"

// Designer mistakes in the world components: each is one line naming the file, the place, the
// class and the object, and the scene does not start.

namespace {

class WorldData : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's files.
    root = std::filesystem::temp_directory_path() / ("platformer_world_data_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "templates");
    std::filesystem::create_directories(root / "sprites");
    // A sheet with a single frame, so "#0" names a frame that exists and "#1" one that does not.
    Write("sprites/r.txt", "color g #808080\nframe\ngg\ngg\n");
    // The cache is emptied before the root changes, so assets loaded from another folder do not
    // answer for this one.
    engine::Assets::Clear();
    engine::Assets::SetContentRoot(root);
  }
  void TearDown() override {
    engine::Assets::Clear();
    std::filesystem::remove_all(root);
  }
  // The temporary stream closes at the end of the statement, so the file is complete before
  // anything reads it. The folder has to exist already, because a stream does not create it.
  void Write(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }
  // Takes the inside of the objects array, overwrites the same scene file on each call and also
  // expects the loader to return no scene. The caller gets the error lines to compare.
  std::vector<std::string> Errors(const std::string& objects) {
    Write("scenes/s.json", "{ \"objects\": [" + objects + "] }");
    std::vector<std::string> errors;
    EXPECT_EQ(engine::LoadSceneFile("scenes/s.json", -1, errors), nullptr) << objects;
    return errors;
  }

  testing_support::TestWorld world;  // the game's layers
  std::filesystem::path root;
};

TEST_F(WorldData, EachMistakeIsOneLine) {
  // Two components in front of Portal2, which is why the portal cases report index 2: the paths
  // count from 0.
  const std::string portalBody = R"({ "type": "PhysicsBody", "bodyType": "kinematic" }, { "type": "FixedJoint" })";
  // Each scene is complete apart from one mistake. A second gap would add a line and break the
  // count of exactly one.
  struct Case {
    std::string objects;
    std::string line;
  } cases[] = {
      {R"({ "name": "P", "components": [)" + portalBody + R"(, { "type": "Portal2" }] })",
       "scenes/s.json: /objects/0/components/2: Portal2 on P: _transform is not set"},
      {R"({ "name": "P", "components": [{ "type": "Portal2", "_transform": "P" }, { "type": "PhysicsBody" }] })",
       "scenes/s.json: /objects/0/components/0: Portal2 on P: needs a FixedJoint on its object"},
      {R"({ "name": "W", "components": [{ "type": "PhysicsBody" }, { "type": "Puzzle2Muros" }] })",
       "scenes/s.json: /objects/0/components/1: Puzzle2Muros on W: capaColision lists no layer, so the wall never "
       "stops"},
      {R"({ "name": "W", "components": [{ "type": "PhysicsBody" },
          { "type": "Puzzle2Muros", "capaColision": ["Ground"], "objetoHijo": "W" }] })",
       "scenes/s.json: /objects/0/components/1: Puzzle2Muros on W: sonido (shown with objetoHijo) is not set"},
      {R"({ "name": "M", "components": [{ "type": "PlatafromaMovil", "MaxRecorridoPingPong": 0 }] })",
       "scenes/s.json: /objects/0/components/0: PlatafromaMovil on M: MaxRecorridoPingPong must be above 0, or -1 for "
       "a "
       "platform that never turns back"},
      {R"({ "name": "V", "components": [{ "type": "SpriteRenderer" }, { "type": "BoxCollider" },
          { "type": "VerificadorPiedras", "primeraPiedra": "A", "segundaPiedra": "V",
            "requiredSprite": "sprites/r.txt#0", "spriteMadre": "sprites/r.txt" }] }, { "name": "A" })",
       "scenes/s.json: /objects/0/components/2: VerificadorPiedras on V: primeraPiedra (A) has no SpriteRenderer to "
       "show "
       "its sprite"},
      {R"({ "name": "V", "components": [{ "type": "SpriteRenderer" }, { "type": "BoxCollider" },
          { "type": "VerificadorPiedras", "primeraPiedra": "V", "segundaPiedra": "V",
            "requiredSprite": "sprites/r.txt#1", "spriteMadre": "sprites/r.txt" }] })",
       "scenes/s.json: /objects/0/components/2/requiredSprite: sprites/r.txt has no frame \"1\" (it has 1)"},
      {R"({ "name": "G", "components": [{ "type": "Orbitar", "_scriptBotonPress": "B", "_botonInteract": "B",
          "_botonAttack": "B", "_sonido": "B" }] }, { "name": "B", "components": [{ "type": "BotonPress" }] })",
       "scenes/s.json: /objects/0/components/0: Orbitar on G: needs a WheelJoint on its object"},
      {R"({ "name": "E", "components": [{ "type": "AudioSource" },
          { "type": "ActivarAtaque", "_comprobarpago": "T", "_sonido": "E", "_sonido2": "E" }] },
          { "name": "T", "components": [{ "type": "PeajeGoblin" }] })",
       "scenes/s.json: /objects/0/components/1: ActivarAtaque on E: none of _script1, _script2, _script3 is set: the "
       "ambush enables nothing"},
      {R"({ "name": "C", "components": [{ "type": "Vagon" }], "children": [{ "name": "Eje", "children": [
          { "name": "R1", "components": [{ "type": "PhysicsBody" }, { "type": "WheelJoint" }] }, { "name": "R2" }] }] })",
       "scenes/s.json: /objects/0/components/0: Vagon on C: C/Eje/R2 has no WheelJoint for Arrancar to start"},
      {R"({ "name": "L", "components": [{ "type": "Letrero" }] })",
       "scenes/s.json: /objects/0/components/0: Letrero on L: needs a TextMesh on its object or a child"},
      // A reference to nothing is said once, by the loader, not again as "not set".
      {R"({ "name": "P", "components": [)" + portalBody + R"(, { "type": "Portal2", "_transform": "Nada" }] })",
       "scenes/s.json: /objects/0/components/2/_transform: no object \"Nada\" in the scene"},
  };
  for (const Case& c : cases) {
    auto errors = Errors(c.objects);
    // The count is asserted before errors[0] is read below, and the message guards against an
    // empty list in the same way.
    ASSERT_EQ(errors.size(), 1u) << c.objects << "\nfirst: " << (errors.empty() ? "" : errors[0]);
    EXPECT_EQ(errors[0], c.line);
  }
}

TEST_F(WorldData, AMistakeInsideATemplatePointsAtTheInstanceAndTheCheckListsItOnce) {
  // The content check learns from this list which scenes to load.
  Write("build.json", R"({ "scenes": ["scenes/s.json"] })");
  // The template leaves _transform out on purpose. An instance may supply it, so the gap is
  // reported for the instance that does not, and not for the template as well.
  Write("templates/portal.json", R"({ "name": "Portal", "tag": "Portal", "components": [
    { "type": "PhysicsBody", "bodyType": "kinematic" }, { "type": "FixedJoint" }, { "type": "Portal2" }] })");
  // The json delimiter is needed because "Portal (1)" contains a bracket followed by a quote,
  // which would end a plain raw string. Object 1 leaves _transform unset, while object 2 fills it
  // in through "set" and must stay silent.
  Write("scenes/s.json", R"json({ "objects": [{ "name": "Salida" },
    { "template": "templates/portal.json", "name": "Portal (1)" },
    { "template": "templates/portal.json", "set": { "Portal2": { "_transform": "/Salida" } } }] })json");
  const auto problems = engine::CheckContent();
  ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems[0]);
  // The path stops at the instance, with no component index, since the component is written in the
  // template and not in this scene.
  EXPECT_EQ(problems[0], "scenes/s.json: /objects/1: Portal2 on Portal (1): _transform is not set");
}

}  // namespace
