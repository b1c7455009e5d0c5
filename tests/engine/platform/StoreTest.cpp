#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/Store.h"
#include "tests/engine/platform/TempDir.h"

using engine::Log;
using engine::LogLevel;
using engine::Store;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> ErrorLines() {
  std::vector<std::string> lines;
  for (const auto& line : Log::Lines())
    if (line.level == LogLevel::Error) lines.push_back(line.text);
  return lines;
}

std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
  return found;
}

class StoreFile : public ::testing::Test {
 protected:
  void SetUp() override { Log::Clear(); }
  std::unique_ptr<Store> Reopen() { return Store::Open(dir.Path()); }
  testing_support::TempDir dir;
};

}  // namespace

TEST(StoreValues, AbsentKeysReadTheirDefaults) {
  auto store = Store::InMemory();
  EXPECT_EQ(store->GetInt("Vidas"), 0);
  EXPECT_EQ(store->GetFloat("checkPointPositionX"), 0.0f);
  EXPECT_EQ(store->GetString("LastLifeTime"), "");
  EXPECT_EQ(store->GetInt("Vidas", 3), 3);
  EXPECT_EQ(store->GetFloat("volumen", 0.5f), 0.5f);
  EXPECT_EQ(store->GetString("Moneda", "false"), "false");
  EXPECT_FALSE(store->HasKey("Vidas"));
}

TEST(StoreValues, WritesAreReadBackAtOnceAndReplaceEachOther) {
  auto store = Store::InMemory();
  store->SetInt("Vidas", 2);
  store->SetFloat("volumen", 0.25f);
  store->SetString("Moneda (1)", "true");
  EXPECT_EQ(store->GetInt("Vidas", 3), 2);
  EXPECT_EQ(store->GetFloat("volumen", 0.5f), 0.25f);
  EXPECT_EQ(store->GetString("Moneda (1)"), "true");
  store->SetInt("Vidas", -1);
  EXPECT_EQ(store->GetInt("Vidas"), -1);
  EXPECT_TRUE(store->HasKey("Vidas"));
}

// A key has one type: reading it as another type gives the reader's default, as if absent.
TEST(StoreValues, ReadingAKeyAsAnotherTypeGivesTheDefault) {
  auto store = Store::InMemory();
  store->SetString("Dormir", "true");
  EXPECT_EQ(store->GetInt("Dormir"), 0);
  EXPECT_EQ(store->GetInt("Dormir", 7), 7);
  EXPECT_EQ(store->GetFloat("Dormir", 0.5f), 0.5f);
  EXPECT_TRUE(store->HasKey("Dormir"));
  store->SetInt("Dormir", 1);  // another type replaces the key
  EXPECT_EQ(store->GetInt("Dormir"), 1);
  EXPECT_EQ(store->GetString("Dormir", "none"), "none");
  store->SetFloat("Dormir", 1.0f);
  EXPECT_EQ(store->GetInt("Dormir", 9), 9);
  EXPECT_EQ(store->Entries().size(), 1u);
}

TEST(StoreValues, DeleteKeyAndDeleteAll) {
  auto store = Store::InMemory();
  store->SetInt("Vidas", 3);
  store->SetString("Moneda", "true");
  store->SetFloat("volumen", 1.0f);
  store->DeleteKey("Moneda");
  store->DeleteKey("never written");
  EXPECT_FALSE(store->HasKey("Moneda"));
  EXPECT_EQ(store->GetString("Moneda"), "");
  EXPECT_EQ(store->GetInt("Vidas"), 3);
  store->DeleteAll();
  EXPECT_TRUE(store->Entries().empty());
  EXPECT_EQ(store->GetFloat("volumen", 0.5f), 0.5f);
}

TEST(StoreValues, ProcessWideStoreIsReplaceable) {
  auto mine = Store::InMemory();
  Store* raw = mine.get();
  auto previous = Store::Install(std::move(mine));
  EXPECT_EQ(&Store::Get(), raw);
  Store::Get().SetInt("Vidas", 1);
  auto back = Store::Install(std::move(previous));
  EXPECT_EQ(back.get(), raw);
  EXPECT_EQ(back->GetInt("Vidas"), 1);
}

TEST_F(StoreFile, EveryTypeAndItsExtremesSurviveAReopen) {
  const std::string withNul("a\0b", 3);
  {
    auto store = Reopen();
    ASSERT_TRUE(store->IsPersistent());
    store->SetInt("min", std::numeric_limits<int32_t>::min());
    store->SetInt("max", std::numeric_limits<int32_t>::max());
    store->SetFloat("tenth", 0.1f);
    store->SetFloat("negzero", -0.0f);
    store->SetFloat("inf", std::numeric_limits<float>::infinity());
    store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store->SetString("empty", "");
    store->SetString("nul", withNul);
    store->SetString("long", std::string(100000, 'x'));
    store->SetInt("deleted", 5);
    store->DeleteKey("deleted");
  }
  auto store = Reopen();
  EXPECT_EQ(store->GetInt("min"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(store->GetInt("max"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(store->GetFloat("tenth"), 0.1f);
  EXPECT_TRUE(std::signbit(store->GetFloat("negzero", 1.0f)));
  EXPECT_EQ(store->GetFloat("inf"), std::numeric_limits<float>::infinity());
  EXPECT_TRUE(std::isnan(store->GetFloat("nan")));
  EXPECT_TRUE(store->HasKey("empty"));
  EXPECT_EQ(store->GetString("empty", "default"), "");
  EXPECT_EQ(store->GetString("nul"), withNul);
  EXPECT_EQ(store->GetString("long").size(), 100000u);
  EXPECT_FALSE(store->HasKey("deleted"));
  EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(StoreFile, DeleteAllIsDurable) {
  {
    auto store = Reopen();
    store->SetInt("Vidas", 3);
    store->SetString("Moneda", "true");
    store->DeleteAll();
    store->SetInt("NumEscena", 1);
  }
  auto store = Reopen();
  EXPECT_EQ(store->Entries().size(), 1u);
  EXPECT_EQ(store->GetInt("NumEscena"), 1);
}

TEST_F(StoreFile, KeysAndTextsAreStoredVerbatim) {
  const std::vector<std::string> keys = {"Moneda (1)", "Sueño",      "x'; DROP TABLE entries; --", "100% \"quoted\"",
                                         "a/b~c",      "?1 :name @x", "",                           "日本語 ✓"};
  {
    auto store = Reopen();
    for (const auto& key : keys) store->SetString(key, key + " value '%'; --");
  }
  auto store = Reopen();
  ASSERT_EQ(store->Entries().size(), keys.size());
  for (const auto& key : keys) EXPECT_EQ(store->GetString(key), key + " value '%'; --") << key;
}

// The store must hold what was written even when the game dies right after: the child
// writes, saves and is killed; or writes without a save and exits abruptly.
TEST_F(StoreFile, WritesSurviveTheProcessBeingKilled) {
  struct Case {
    bool save;
    bool sigkill;
  };
  for (Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
    SCOPED_TRACE(std::string("save=") + (c.save ? "yes" : "no") + " sigkill=" + (c.sigkill ? "yes" : "no"));
    testing_support::TempDir caseDir;
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      auto store = Store::Open(caseDir.Path());
      store->SetInt("Vidas", 2);
      store->SetFloat("checkPointPositionX", 12.5f);
      store->SetString("Moneda (3)", "true");
      store->DeleteKey("Moneda (3)");
      store->SetString("Moneda (4)", "true");
      if (c.save && !store->Save()) _exit(3);
      if (c.sigkill) raise(SIGKILL);
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (c.sigkill) {
      ASSERT_TRUE(WIFSIGNALED(status));
      EXPECT_EQ(WTERMSIG(status), SIGKILL);
    } else {
      ASSERT_TRUE(WIFEXITED(status));
      ASSERT_EQ(WEXITSTATUS(status), 0);
    }
    auto store = Store::Open(caseDir.Path());
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->GetInt("Vidas"), 2);
    EXPECT_EQ(store->GetFloat("checkPointPositionX"), 12.5f);
    EXPECT_FALSE(store->HasKey("Moneda (3)"));
    EXPECT_EQ(store->GetString("Moneda (4)"), "true");
  }
  EXPECT_TRUE(ErrorLines().empty());
}

// Rows another tool wrote into the file, or a damaged value: skipped with one line each.
TEST_F(StoreFile, RowsWithoutAValidValueAreIgnoredAndTheRestIsKept) {
  {
    auto store = Reopen();
    store->SetInt("Vidas", 2);
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir.Path() / "store.db").c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db,
                         "INSERT INTO entries VALUES ('text as int', 0, 'three'), ('too big', 0, 1099511627776), "
                         "('unknown type', 7, 1), ('blob text', 2, x'00ff')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  auto store = Reopen();
  EXPECT_EQ(store->GetInt("Vidas"), 2);
  EXPECT_EQ(store->Entries().size(), 1u);
  auto errors = ErrorLines();
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_NE(errors[0].find("holds no valid value and is ignored"), std::string::npos) << errors[0];
}

TEST_F(StoreFile, SaveCheckpointsTheLog) {
  auto store = Reopen();
  store->SetInt("Vidas", 3);
  ASSERT_TRUE(store->Save());
  fs::path wal = store->File().string() + "-wal";
  EXPECT_TRUE(!fs::exists(wal) || fs::file_size(wal) == 0);
  EXPECT_FALSE(Store::InMemory()->Save());
}

// A file that is not a readable store is moved aside (kept, not deleted), one error line
// says where it went, and the game runs from defaults with a working store.
TEST_F(StoreFile, UnreadableFileIsMovedAsideAndTheGameStartsFromDefaults) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> spoil;
  };
  const std::vector<Case> cases = {
      {"garbage text",
       [](const fs::path& f) { std::ofstream(f, std::ios::binary) << "this is not a store, just some text\n"; }},
      {"random bytes",
       [](const fs::path& f) {
         std::ofstream out(f, std::ios::binary);
         for (int i = 0; i < 8192; ++i) out.put(static_cast<char>((i * 7919 + 13) & 0xff));
       }},
      {"store with its pages overwritten",
       [](const fs::path& f) {
         {
           auto store = Store::Open(f.parent_path());
           for (int i = 0; i < 500; ++i) store->SetString("key " + std::to_string(i), std::string(200, 'v'));
           store->Save();
         }
         std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
         io.seekp(100);
         for (int i = 0; i < 20000; ++i) io.put(static_cast<char>(0xA5));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir caseDir;
    fs::path file = caseDir.Path() / "store.db";
    c.spoil(file);
    Log::Clear();
    auto store = Store::Open(caseDir.Path());
    auto errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("store: cannot read " + file.string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("starting from defaults"), std::string::npos) << errors[0];
    auto aside = FilesStartingWith(caseDir.Path(), "store.db.unreadable-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(errors[0].find(aside[0].string()), std::string::npos);

    EXPECT_TRUE(store->Entries().empty());
    EXPECT_TRUE(store->IsPersistent());
    store->SetInt("Vidas", 3);
    store.reset();
    EXPECT_EQ(Store::Open(caseDir.Path())->GetInt("Vidas"), 3);
  }
}

TEST_F(StoreFile, ASecondCopyOfTheGameKeepsItsWritesInMemory) {
  auto first = Reopen();
  first->SetInt("Vidas", 3);
  auto second = Reopen();
  auto errors = ErrorLines();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("in use by another running copy"), std::string::npos) << errors[0];
  EXPECT_FALSE(second->IsPersistent());
  second->SetInt("Vidas", 0);
  EXPECT_EQ(second->GetInt("Vidas"), 0);
  first->SetInt("NumEscena", 2);
  first.reset();
  second.reset();
  auto again = Reopen();
  EXPECT_EQ(again->GetInt("Vidas"), 3);
  EXPECT_EQ(again->GetInt("NumEscena"), 2);
  EXPECT_TRUE(FilesStartingWith(dir.Path(), "store.db.unreadable-").empty());
}

TEST_F(StoreFile, AFolderThatCannotBeCreatedLeavesAWorkingMemoryStore) {
  fs::path blocker = dir.Path() / "a file";
  std::ofstream(blocker) << "x";
  auto store = Store::Open(blocker / "save");
  auto errors = ErrorLines();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("cannot create the save folder"), std::string::npos) << errors[0];
  EXPECT_FALSE(store->IsPersistent());
  store->SetInt("Vidas", 2);
  EXPECT_EQ(store->GetInt("Vidas"), 2);
}

TEST(StoreLocation, FollowsTheUsersDataFolder) {
  std::string oldData = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("XDG_DATA_HOME", "/data/here", 1);
  setenv("HOME", "/home/player", 1);
  EXPECT_EQ(Store::DefaultDirectory(), fs::path("/data/here/platformer"));
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  EXPECT_EQ(Store::DefaultDirectory(), fs::path("/home/player/.local/share/platformer"));
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(Store::DefaultDirectory(), fs::path("/home/player/.local/share/platformer"));
  if (oldData.empty()) unsetenv("XDG_DATA_HOME");
  else setenv("XDG_DATA_HOME", oldData.c_str(), 1);
  setenv("HOME", oldHome.c_str(), 1);
}
