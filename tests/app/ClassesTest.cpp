#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Classes.h"
#include "engine/core/Registry.h"
#include "engine/physics/Classes.h"
#include "game/player/Classes.h"

namespace {

namespace fs = std::filesystem;

const fs::path& SourceRoot() {
  static const fs::path root = fs::path(PLATFORMER_CONTENT_DIR).parent_path();
  return root;
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The classes each folder of engine/ and game/ declares (ENGINE_CLASS(Name, Base) in its
// headers), by folder relative to the source root. Names may hold any UTF-8 letter (DañoEspadas).
std::map<std::string, std::set<std::string>> DeclaredClasses() {
  std::map<std::string, std::set<std::string>> declared;
  const std::string macro = "ENGINE_CLASS(";
  for (const char* top : {"engine", "game"})
    for (const auto& entry : fs::recursive_directory_iterator(SourceRoot() / top)) {
      if (entry.path().extension() != ".h") continue;
      std::istringstream lines(ReadText(entry.path()));
      for (std::string line; std::getline(lines, line);) {
        const size_t at = line.find(macro);
        if (at == std::string::npos || line.find("#define") != std::string::npos) continue;
        if (line.rfind("//", at) != std::string::npos) continue;  // an example in a comment
        const size_t start = at + macro.size(), comma = line.find(',', start);
        const std::string folder = fs::relative(entry.path().parent_path(), SourceRoot()).string();
        declared[folder].insert(line.substr(start, comma - start));
      }
    }
  return declared;
}

// Bases that only serve as bases and are never registered themselves: data names none of them.
const std::set<std::string> kBasesOnly = {"DataAsset"};

// Each module lists every class it declares in its own registration file, and after the one
// registration call of start-up every one of them is known by name. (A class left out would
// otherwise surface only when some scene names it.)
TEST(Classes, EveryDeclaredClassIsListedByItsModuleAndRegistered) {
  const auto declared = DeclaredClasses();
  ASSERT_FALSE(declared.empty());
  const std::string all = ReadText(SourceRoot() / "app" / "Classes.cpp");
  size_t classes = 0;
  for (const auto& [folder, names] : declared) {
    SCOPED_TRACE(folder);
    const fs::path file = SourceRoot() / folder / "Classes.cpp";
    const std::string listed = fs::exists(file) ? ReadText(file) : "";
    for (const std::string& name : names) {
      if (kBasesOnly.count(name)) continue;
      ++classes;
      EXPECT_NE(listed.find("RegisterClass<" + name + ">();"), std::string::npos)
          << name << " is missing from " << folder << "/Classes.cpp";
      EXPECT_NE(engine::Registry::Find(name), nullptr) << name;
    }
    // The module's own function is called at start-up.
    if (!listed.empty()) {
      EXPECT_NE(all.find("#include \"" + folder + "/Classes.h\""), std::string::npos);
      const std::string header = ReadText(SourceRoot() / folder / "Classes.h");
      const size_t at = header.find("void Register");
      ASSERT_NE(at, std::string::npos);
      const std::string function = header.substr(at + 5, header.find('(', at) - at - 5);
      EXPECT_NE(all.find(function + "();"), std::string::npos) << function << " is not called in app/Classes.cpp";
    }
  }
  EXPECT_GT(classes, 150u);
}

// Tests and tools may register more than once: nothing is added twice, nothing moves, and the
// list stays sorted by name (the order --list-components prints).
TEST(Classes, RegisteringAgainChangesNothing) {
  const std::vector<engine::ClassInfo*> before = engine::Registry::All();
  const engine::ClassInfo* body = engine::Registry::Find("PhysicsBody");
  ASSERT_NE(body, nullptr);
  ASSERT_NE(engine::Registry::Find("ComboPlayer"), nullptr);

  app::RegisterAllClasses();
  engine::RegisterPhysicsClasses();
  game::RegisterPlayerClasses();
  EXPECT_FALSE(engine::Registry::Add(*engine::Registry::All().front()));

  EXPECT_EQ(engine::Registry::All(), before);
  EXPECT_EQ(engine::Registry::Find("PhysicsBody"), body);
  const auto& now = engine::Registry::All();
  EXPECT_TRUE(std::is_sorted(now.begin(), now.end(), [](auto* a, auto* b) { return a->name < b->name; }));
  EXPECT_EQ(std::adjacent_find(now.begin(), now.end(), [](auto* a, auto* b) { return a->name == b->name; }), now.end());
}

}  // namespace
