/*
 * Builds a small content folder in the temporary directory, writes one faulty scene at a time into
 * it and compares the loader's complaint with the expected text. SetUp points the asset system at
 * that folder, Errors writes and loads the scene, and TearDown clears the assets and deletes the
 * folder. The cases in the table reuse the same scene file, each overwriting the last.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/scene/Assets.h"
#include "engine/scene/SceneLoader.h"
#include "tests/support/TestWorld.h"

// Designer mistakes in the enemies: each is one line naming the file, the place, the class and
// the object, and the scene does not start.

namespace enemies_test {
namespace {

class EnemyData : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    root = std::filesystem::temp_directory_path() / ("platformer_enemy_data_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "templates");
    // A template that really exists, so the case that sets _baba is left with groundCheckPos as
    // its one mistake.
    std::ofstream(root / "templates/blob.json") << R"({ "name": "Blob" })";
    // The assets are shared static state, so they are cleared before the root changes, and again
    // in TearDown before the files go.
    engine::Assets::Clear();
    engine::Assets::SetContentRoot(root);
  }
  void TearDown() override {
    engine::Assets::Clear();
    std::filesystem::remove_all(root);
  }
  // Takes the inside of the "objects" array, without its brackets, and returns the lines the
  // loader reported. It also expects the load to yield no scene, and shows the offending objects
  // if it does.
  std::vector<std::string> Errors(const std::string& objects) {
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the loader opens it.
    std::ofstream(root / "scenes/s.json") << "{ \"objects\": [" + objects + "] }";
    std::vector<std::string> errors;
    EXPECT_EQ(engine::LoadSceneFile("scenes/s.json", -1, errors), nullptr) << objects;
    return errors;
  }

  testing_support::TestWorld world;  // the game's layers
  std::filesystem::path root;
};

TEST_F(EnemyData, EachMistakeIsOneLine) {
  const std::string looks = R"({ "type": "SpriteRenderer" }, { "type": "Animator" })";
  // The line must match in full: file, path within the JSON, class, object and problem. Indices
  // count from zero, so an EnemyHealth listed third is at /objects/0/components/2.
  struct Case {
    std::string objects;
    std::string line;
  };
  // Each entry supplies whatever else its class asks for, often by naming its own object as the
  // target, so that exactly one line results. A class that gains a new requirement needs it added
  // to its entries here.
  const Case cases[] = {
      {R"({ "name": "E", "components": [{ "type": "SpriteRenderer" }, { "type": "Animator" }, { "type": "EnemyHealth" }] })",
       "scenes/s.json: /objects/0/components/2: EnemyHealth on E: needs a PhysicsBody on its object"},
      {R"({ "name": "B", "components": [{ "type": "Animator" }, { "type": "HealtBaba" }] })",
       "scenes/s.json: /objects/0/components/1: HealtBaba on B: needs a SpriteRenderer on its object"},
      {R"({ "name": "S", "components": [)" + looks + R"(, { "type": "HealthSpora" }] })",
       "scenes/s.json: /objects/0/components/2: HealthSpora on S: InicioDisparo1 is not set"},
      {R"({ "name": "P", "components": [{ "type": "Animator" }, { "type": "PhysicsBody" }, { "type": "CapsuleCollider" },
          { "type": "SkullPatrol", "_rb": "P", "_bodyCollider": "P", "_baba": "templates/blob.json" }] })",
       "scenes/s.json: /objects/0/components/3: SkullPatrol on P: groundCheckPos is not set"},
      {R"({ "name": "P", "components": [{ "type": "Animator" }, { "type": "PhysicsBody" }, { "type": "CapsuleCollider" },
          { "type": "SkullPatrol", "_rb": "P", "_bodyCollider": "P", "groundCheckPos": "P" }] })",
       "scenes/s.json: /objects/0/components/3: SkullPatrol on P: _baba is not set"},
      {R"({ "name": "W", "components": [{ "type": "PhysicsBody" }, { "type": "CapsuleCollider" },
          { "type": "WarriorDefensa", "_rb": "W", "_bodyCollider": "W", "groundCheckPos": "W" }] })",
       "scenes/s.json: /objects/0/components/2: WarriorDefensa on W: needs an Animator on its object"},
      {R"({ "name": "K", "components": [)" + looks + R"(, { "type": "PhysicsBody" }, { "type": "EnemyHealth" },
          { "type": "SkullBasic", "Hurt": "K" }] })",
       "scenes/s.json: /objects/0/components/4: SkullBasic on K: _collider is not set and its object has no "
       "CapsuleCollider"},
      {R"({ "name": "G", "components": [{ "type": "SkullControler" }] })",
       "scenes/s.json: /objects/0/components/0: SkullControler on G: needs an Animator on its object"},
      {R"({ "name": "Z", "components": [{ "type": "EnemyAttack", "Damage": 3 }] })",
       "scenes/s.json: /objects/0/components/0: EnemyAttack on Z: needs a Collider on its object"},
      {R"({ "name": "F", "components": [{ "type": "CircleCollider", "isTrigger": true }, { "type": "BolaEspora" }] })",
       "scenes/s.json: /objects/0/components/1: BolaEspora on F: needs a PhysicsBody on its object"},
      {R"({ "name": "Pool", "components": [{ "type": "Pool", "_cantidad": 2, "_tiempo": 3 }] })",
       "scenes/s.json: /objects/0/components/0: Pool on Pool: prefab is not set"},
  };
  for (const Case& c : cases) {
    auto errors = Errors(c.objects);
    // Has to be fatal, because the next check reads errors[0]; the message guards against an empty
    // list for the same reason.
    ASSERT_EQ(errors.size(), 1u) << c.objects << "\nfirst: " << (errors.empty() ? "" : errors[0]);
    EXPECT_EQ(errors[0], c.line);
  }
}

}  // namespace
}  // namespace enemies_test
