#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Store.h"
#include "engine/scene/Dump.h"
#include "tests/support/TestWorld.h"

// What was collected or defeated is remembered by object name and swept at a level's start. A
// coin, gem, chest, potion, toll goblin or enemy collected in one level must not take away a
// thing of another level: marking everything the other levels can mark leaves each level whole.

namespace {

using nlohmann::json;

const char* const kLevels[] = {"Pueblo", "Bosque", "Castillo", "Guarida"};

// The classes that mark their object as collected or defeated.
bool Marks(const json& object) {
  static const std::set<std::string> kMarking = {"Monedas",     "Gemas",       "Cofre",      "PocionMapa",
                                                 "PeajeGoblin", "EnemyHealth", "HealthSpora"};
  for (const auto& c : object["components"])
    if (kMarking.count(c["type"].get<std::string>())) return true;
  return false;
}

std::string NameOf(const json& object) {
  const std::string path = object["path"];
  return path.substr(path.rfind('/') + 1);
}

json Started(const std::string& level, const std::set<std::string>& collected) {
  testing_support::TestWorld world{PLATFORMER_CONTENT_DIR};
  EXPECT_TRUE(world.runtime.LoadBuildList());
  for (const std::string& name : collected) engine::Store::Get().SetString(name, "true");
  if (!world.Load("scenes/" + level + ".json")) return json::array();
  world.RunFrames(2);
  return engine::DumpObjects(world.Scene());
}

TEST(CollectedNames, WhatOneLevelMarksTakesNothingFromAnother) {
  std::vector<json> fresh;
  for (const char* level : kLevels) fresh.push_back(Started(level, {}));
  for (size_t l = 0; l < fresh.size(); ++l) {
    std::set<std::string> others;
    for (size_t o = 0; o < fresh.size(); ++o)
      if (o != l)
        for (const auto& object : fresh[o])
          if (Marks(object)) others.insert(NameOf(object));
    std::set<std::string> after;
    for (const auto& object : Started(kLevels[l], others)) after.insert(object["path"]);
    for (const auto& object : fresh[l])
      EXPECT_TRUE(after.count(object["path"]))
          << kLevels[l] << ": " << object["path"] << " is swept by a name another level marks";
  }
}

}  // namespace
