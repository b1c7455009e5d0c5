/*
 * Exercises the key-value store in memory and on a real SQLite file: typed reads and writes, what
 * survives a reopen or a killed process, and what happens when the file is damaged, in use,
 * unwritable or of a newer layout. A Store must be destroyed before the next is opened on the same
 * folder, or the second runs in memory only. Tests of sudden death fork a child that owns the
 * store, then reopen the folder in the parent. Outcomes are judged by the values read,
 * IsPersistent, the logged error lines and the files left behind.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <random>

#include "engine/core/Log.h"
#include "engine/platform/Store.h"
#include "tests/support/AllocationCounter.h"
#include "tests/engine/platform/FaultyDisk.h"
#include "tests/engine/platform/TempDir.h"

using engine::Log;
using engine::LogLevel;
using engine::Store;
using testing_support::DiskFault;
using testing_support::FaultyDisk;
namespace fs = std::filesystem;

namespace {

// The texts are copied, so a result stays good after the log is cleared.
std::vector<std::string> ErrorLines() {
  std::vector<std::string> lines;
  for (const auto& line : Log::Lines())
    if (line.level == LogLevel::Error) lines.emplace_back(line.text);
  return lines;
}

// Used to look for files moved aside, whose names go on after a known prefix with a part the tests
// do not fix.
std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
  return found;
}

// The size and a digest of the store file and its log, to tell that neither was changed.
std::map<std::string, std::string> StoreBytes(const fs::path& dir) {
  // A file that cannot be opened gets no entry, so two maps also differ when the file or its log
  // has appeared or vanished in between.
  std::map<std::string, std::string> digests;
  for (const char* name : {"store.db", "store.db-wal"}) {
    std::ifstream in(dir / name, std::ios::binary);
    if (!in) continue;
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    digests[name] = std::to_string(bytes.size()) + " bytes, " + std::to_string(std::hash<std::string>()(bytes));
  }
  return digests;
}

// What a game killed in the middle of a level leaves: a saved part in the file, the rest in
// its log.
void KilledAfterWriting(const fs::path& dir) {
  // The store is opened in the child alone, so the parent holds no connection to the file when it
  // examines or reopens it.
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    auto store = Store::Open(dir);
    store->SetInt("Vidas", 2);
    store->SetString("Moneda (1)", "true");
    store->Save();
    // Comes after the save, so this value is in the log and not yet in the main file. A reader
    // that ignored the log would miss it.
    store->SetInt("NumEscena", 3);
    // SIGKILL cannot be caught: no destructor runs, and the log is not folded into the file by an
    // orderly close.
    raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
}

// Gives each test an empty folder and a cleared log, so counts of error lines cover that test
// alone. Reopen expects the earlier store on the folder to be gone;
// ASecondCopyOfTheGameKeepsItsWritesInMemory shows what happens otherwise.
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
  // The reads above, with and without a default, have not created the key.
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
  store->SetString("Sueño", "true");
  EXPECT_EQ(store->GetInt("Sueño"), 0);
  EXPECT_EQ(store->GetInt("Sueño", 7), 7);
  EXPECT_EQ(store->GetFloat("Sueño", 0.5f), 0.5f);
  EXPECT_TRUE(store->HasKey("Sueño"));
  store->SetInt("Sueño", 1);  // another type replaces the key
  EXPECT_EQ(store->GetInt("Sueño"), 1);
  EXPECT_EQ(store->GetString("Sueño", "none"), "none");
  store->SetFloat("Sueño", 1.0f);
  // The stored 1.0 is not converted: an int read gives the caller's 9, not 1.
  EXPECT_EQ(store->GetInt("Sueño", 9), 9);
  // Three types have been written under the one key, and each replaced the one before instead of
  // adding an entry.
  EXPECT_EQ(store->Entries().size(), 1u);
}

// A key the game declares with a type, found with another (a damaged or foreign store), is
// absent for every reader, and the first read names it in one line.
TEST(StoreValues, ADeclaredKeyHoldingAnotherTypeReadsAsAbsent) {
  Log::Clear();
  // Declared on the class, not on a store, so the keys have names of their own to stay clear of
  // the other tests.
  Store::DeclareKeyType("test lives", Store::Type::Int);
  Store::DeclareKeyType("test start", Store::Type::Text);
  auto store = Store::InMemory();
  store->SetString("test lives", "tres");
  store->SetInt("test start", 5);
  EXPECT_FALSE(store->HasKey("test lives"));
  EXPECT_EQ(store->GetInt("test lives", 3), 3);
  EXPECT_EQ(store->GetString("test lives", "none"), "none");
  EXPECT_EQ(store->GetString("test start", "now"), "now");
  // The key "test lives" has been asked for three times by now, yet has one line: the report is
  // made once for each key.
  EXPECT_EQ(ErrorLines(), (std::vector<std::string>{
                              "store: the key \"test lives\" holds a text (\"tres\"), but the game keeps an int "
                              "there; it reads as absent",
                              "store: the key \"test start\" holds an int (5), but the game keeps a text there; it "
                              "reads as absent"}));
  store->SetInt("test lives", 3);  // the game's own write puts the key right
  EXPECT_TRUE(store->HasKey("test lives"));
  EXPECT_EQ(store->GetInt("test lives"), 3);
  EXPECT_EQ(store->Entries().size(), 2u);  // nothing is dropped from the store
  EXPECT_EQ(ErrorLines().size(), 2u);
}

TEST(StoreValues, DeleteKeyAndDeleteAll) {
  auto store = Store::InMemory();
  store->SetInt("Vidas", 3);
  store->SetString("Moneda", "true");
  store->SetFloat("volumen", 1.0f);
  store->DeleteKey("Moneda");
  // Deleting a key that is not there does nothing and disturbs no other key.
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
  // Moving the unique_ptr hands over ownership but leaves the object where it is, so this address
  // still identifies the store after Install.
  Store* raw = mine.get();
  auto previous = Store::Install(std::move(mine));
  EXPECT_EQ(&Store::Get(), raw);
  Store::Get().SetInt("Vidas", 1);
  // Puts the earlier store back for the tests that follow and returns ownership of this one, with
  // the value written through Get still in it.
  auto back = Store::Install(std::move(previous));
  EXPECT_EQ(back.get(), raw);
  EXPECT_EQ(back->GetInt("Vidas"), 1);
}

TEST_F(StoreFile, EveryTypeAndItsExtremesSurviveAReopen) {
  // The length is given because a string made from the bare literal would end at the nul.
  const std::string withNul("a\0b", 3);
  {
    // The store lives in a block of its own: it is destroyed before the reopen, so the values
    // below come from the disk and not from memory.
    auto store = Reopen();
    ASSERT_TRUE(store->IsPersistent());
    store->SetInt("min", std::numeric_limits<int32_t>::min());
    store->SetInt("max", std::numeric_limits<int32_t>::max());
    store->SetFloat("tenth", 0.1f);
    store->SetFloat("negzero", -0.0f);
    store->SetFloat("inf", std::numeric_limits<float>::infinity());
    // SQLite turns a NaN bound as a real number into NULL, so this value is lost if it is stored
    // like the others.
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
  // Minus zero compares equal to zero, so the sign bit is checked. The default of 1 has no sign
  // bit, so a missing key fails too.
  EXPECT_TRUE(std::signbit(store->GetFloat("negzero", 1.0f)));
  EXPECT_EQ(store->GetFloat("inf"), std::numeric_limits<float>::infinity());
  EXPECT_TRUE(std::isnan(store->GetFloat("nan")));
  EXPECT_TRUE(store->HasKey("empty"));
  // The default differs from the stored empty text, which tells an empty value from an absent one.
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
    // Written after the deletion, so the reopened store must show both that the old keys are gone
    // and that later writes still arrive.
    store->SetInt("NumEscena", 1);
  }
  auto store = Reopen();
  EXPECT_EQ(store->Entries().size(), 1u);
  EXPECT_EQ(store->GetInt("NumEscena"), 1);
}

TEST_F(StoreFile, KeysAndTextsAreStoredVerbatim) {
  // Quotes, comment marks, parameter names and an SQL statement would change the meaning of a
  // query built by joining strings. The empty key is a key like the others.
  const std::vector<std::string> keys = {
      "Moneda (1)", "Sueño", "x'; DROP TABLE entries; --", "100% \"quoted\"", "a/b~c", "?1 :name @x", "", "日本語 ✓"};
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
      // A deletion has to survive the death of the process as well, or the key would come back
      // with its old value.
      store->DeleteKey("Moneda (3)");
      store->SetString("Moneda (4)", "true");
      // _exit skips destructors and exit handlers, so the store gets no orderly close, and the
      // test framework copied by fork does not finish its run in the child. Code 3 tells the
      // parent that the save failed.
      if (c.save && !store->Save()) _exit(3);
      if (c.sigkill) raise(SIGKILL);
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // How the child died is checked first: one that stopped early for another reason would make
    // the values below meaningless.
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
  // Writes through a plain SQLite connection, past the store's own checks. The block above has
  // closed the store by then, which frees the file.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir.Path() / "store.db").c_str(), &db), SQLITE_OK);
  // The rows hold a text under the int type, 1099511627776 (2 to the power 40, far beyond int32),
  // a type number that is not in use, and a blob where a text belongs.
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
  // SQLite names the log after the database file with -wal added. After the save it may be gone or
  // be there with no bytes; both mean that its content has moved into the file.
  fs::path wal = store->File().string() + "-wal";
  EXPECT_TRUE(!fs::exists(wal) || fs::file_size(wal) == 0);
  // A store in memory has no file, so a save reports false.
  EXPECT_FALSE(Store::InMemory()->Save());
}

// What a copy of the file (the browser's storage) watches to know it is behind.
TEST_F(StoreFile, FileChangesCountWhatReachedTheFile) {
  auto store = Reopen();
  EXPECT_EQ(store->FileChanges(), 0u);
  store->SetInt("MonedasSave", 1);
  store->SetInt("MonedasSave", 1);  // the value it holds: nothing to write
  store->SetString("Moneda", "true");
  store->DeleteKey("Moneda");
  store->DeleteKey("Moneda");  // already gone
  // Counted so far: the first write of MonedasSave, the write of Moneda and its deletion. The
  // repeated value and the second deletion add nothing. The save below counts as one more, since
  // it changes the file too.
  EXPECT_EQ(store->FileChanges(), 3u);
  ASSERT_TRUE(store->Save());
  EXPECT_EQ(store->FileChanges(), 4u);
  auto memory = Store::InMemory();
  memory->SetInt("MonedasSave", 1);
  EXPECT_EQ(memory->FileChanges(), 0u);
}

// A file that is not a readable store is moved aside (kept, not deleted), one error line
// says where it went, and the game runs from defaults with a working store.
TEST_F(StoreFile, UnreadableFileIsMovedAsideAndTheGameStartsFromDefaults) {
  // Each spoil function gets the path of store.db in an empty folder and leaves an unreadable file
  // there.
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> spoil;
  };
  const std::vector<Case> cases = {
      {"garbage text",
       [](const fs::path& f) { std::ofstream(f, std::ios::binary) << "this is not a store, just some text\n"; }},
      {"random bytes",
       [](const fs::path& f) {
         // The bytes follow from the index, so they are the same in each run and a failure can be
         // repeated.
         std::ofstream out(f, std::ios::binary);
         for (int i = 0; i < 8192; ++i) out.put(static_cast<char>((i * 7919 + 13) & 0xff));
       }},
      {"store with its pages overwritten",
       [](const fs::path& f) {
         {
           // Builds a real store first. 500 values of 200 bytes take about 100,000 bytes, so the
           // 20,000 overwritten below lie inside the file.
           auto store = Store::Open(f.parent_path());
           for (int i = 0; i < 500; ++i) store->SetString("key " + std::to_string(i), std::string(200, 'v'));
           store->Save();
         }
         // Opened for both reading and writing, which keeps the content instead of cutting the
         // file to nothing.
         std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
         // The header of an SQLite file is 100 bytes long. Leaving it whole makes the file still
         // look like a database, so the damage comes to light only when its pages are read.
         io.seekp(100);
         for (int i = 0; i < 20000; ++i) io.put(static_cast<char>(0xA5));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir caseDir;
    fs::path file = caseDir.Path() / "store.db";
    c.spoil(file);
    // Spoiling may have opened a store itself; only lines from the open below are to be counted.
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
    // A fresh file has taken the old name, and this write must reach it: the store is closed and
    // the value read through a new one.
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
  // The owner closes first and the copy after it. If the copy wrote anything on closing, its Vidas
  // of 0 would replace the 3 read below.
  first.reset();
  second.reset();
  auto again = Reopen();
  EXPECT_EQ(again->GetInt("Vidas"), 3);
  EXPECT_EQ(again->GetInt("NumEscena"), 2);
  // A file in use by another copy is not damaged, so it must not be moved aside.
  EXPECT_TRUE(FilesStartingWith(dir.Path(), "store.db.unreadable-").empty());
}

TEST_F(StoreFile, AFolderThatCannotBeCreatedLeavesAWorkingMemoryStore) {
  fs::path blocker = dir.Path() / "a file";
  // An ordinary file stands where the path needs a folder, so the folder cannot be made, even by
  // root, whom permissions would not stop.
  std::ofstream(blocker) << "x";
  auto store = Store::Open(blocker / "save");
  auto errors = ErrorLines();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("cannot create the save folder"), std::string::npos) << errors[0];
  EXPECT_FALSE(store->IsPersistent());
  store->SetInt("Vidas", 2);
  EXPECT_EQ(store->GetInt("Vidas"), 2);
}

// A disk that refuses writes is no damage: the store is read, nothing is moved or changed,
// and one line says what is wrong in the player's words.
TEST_F(StoreFile, AStoreThatCannotBeWrittenIsPlayedFromAndLeftAsItIs) {
  struct Case {
    FaultyDisk::Fault fault;
    const char* problem;
  };
  for (Case c : {Case{FaultyDisk::Fault::ReadOnlyFiles, "permission denied"},
                 Case{FaultyDisk::Fault::Full, "no space left on the device"}}) {
    SCOPED_TRACE(c.problem);
    testing_support::TempDir caseDir;
    // The files are made before the fault is set, and by a killed process, so the log still holds
    // a part that has to be read without writing.
    KilledAfterWriting(caseDir.Path());
    const auto before = StoreBytes(caseDir.Path());
    // Both the file and its log must be there, or the case would not cover reading from the log.
    ASSERT_EQ(before.size(), 2u);
    Log::Clear();
    {
      // Declared before the store, so it is destroyed after it and the store also closes under the
      // fault. It works on this store because the store is opened through the FaultyDisk name.
      DiskFault fault(c.fault);
      auto store = Store::Open(caseDir.Path(), FaultyDisk::Name());
      EXPECT_FALSE(store->IsPersistent());
      EXPECT_EQ(store->GetInt("Vidas"), 2);
      EXPECT_EQ(store->GetString("Moneda (1)"), "true");
      EXPECT_EQ(store->GetInt("NumEscena"), 3);
      store->SetInt("Vidas", 1);  // the session goes on in memory
      EXPECT_EQ(store->GetInt("Vidas"), 1);
      EXPECT_FALSE(store->Save());
      auto errors = ErrorLines();
      // The open, the write and the failed save together give one line, so the player is not told
      // the same thing again and again.
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_EQ(errors[0], "store: cannot write " + (caseDir.Path() / "store.db").string() + " (" + c.problem +
                               "); the game goes on from what it holds, but this session's progress is kept in "
                               "memory only and the file is left as it is");
    }
    // Compared after the store has closed, since closing could also have touched the file or its
    // log.
    EXPECT_EQ(StoreBytes(caseDir.Path()), before);
    EXPECT_TRUE(FilesStartingWith(caseDir.Path(), "store.db.unreadable-").empty());
    auto store = Store::Open(caseDir.Path());
    EXPECT_TRUE(store->IsPersistent());
    // The 1 set under the fault stayed in memory; the file gives back the 2 from before.
    EXPECT_EQ(store->GetInt("Vidas"), 2);
    EXPECT_EQ(store->GetInt("NumEscena"), 3);
  }
}

TEST_F(StoreFile, NoStoreCanBeMadeOnAFullDiskButTheGameRunsInMemory) {
  {
    DiskFault fault(FaultyDisk::Fault::Full);
    auto store = Store::Open(dir.Path(), FaultyDisk::Name());
    EXPECT_FALSE(store->IsPersistent());
    store->SetInt("Vidas", 3);
    EXPECT_EQ(store->GetInt("Vidas"), 3);
    EXPECT_EQ(ErrorLines(), (std::vector<std::string>{"store: cannot create " + (dir.Path() / "store.db").string() +
                                                      " (no space left on the device); progress is kept in memory "
                                                      "only and will be lost when the game closes"}));
  }
  auto store = Reopen();  // room again: the next start has a store
  EXPECT_TRUE(store->IsPersistent());
  // Whatever the failed attempt left in the folder must not be taken for a damaged store.
  EXPECT_TRUE(FilesStartingWith(dir.Path(), "store.db.unreadable-").empty());
}

// The disk fills up during the game: the writes wait in memory and reach the file as soon as
// it takes writes again, at the next write or save.
TEST_F(StoreFile, WritesThatFailOnAFullDiskReachTheFileOnceThereIsRoom) {
  // The two ways back are tried apart: an explicit save, and a plain write with no save after it.
  for (bool saveAfter : {true, false}) {
    SCOPED_TRACE(saveAfter ? "then a save" : "then a write");
    testing_support::TempDir caseDir;
    Log::Clear();
    {
      auto store = Store::Open(caseDir.Path(), FaultyDisk::Name());
      // The store opens on a working disk and stays persistent through the fault that follows,
      // unlike one opened while the disk refuses writes.
      ASSERT_TRUE(store->IsPersistent());
      store->SetInt("Vidas", 3);
      store->SetString("Moneda (1)", "true");
      {
        DiskFault fault(FaultyDisk::Fault::Full);
        store->SetInt("Vidas", 2);
        store->SetString("Moneda (2)", "true");
        store->DeleteKey("Moneda (1)");
        EXPECT_FALSE(store->Save());
      }
      auto errors = ErrorLines();
      // Two writes, a deletion and a save have failed, but there are two lines: one for the first
      // key that could not be written and one for the save.
      ASSERT_EQ(errors.size(), 2u);
      EXPECT_NE(errors[0].find(": cannot write the key \"Vidas\" (no space left on the device)"), std::string::npos)
          << errors[0];
      EXPECT_NE(errors[1].find(": cannot save (no space left on the device)"), std::string::npos) << errors[1];
      if (saveAfter) EXPECT_TRUE(store->Save());
      else store->SetInt("NumEscena", 1);
    }
    // Opened on the system's own disk. The changes made under the fault must all be here, the
    // deletion among them, and not just the one that followed it.
    auto store = Store::Open(caseDir.Path());
    EXPECT_EQ(store->GetInt("Vidas"), 2);
    EXPECT_EQ(store->GetString("Moneda (2)"), "true");
    EXPECT_FALSE(store->HasKey("Moneda (1)"));
    // Neither catching up nor reopening has added a line to the two from the fault.
    EXPECT_EQ(ErrorLines().size(), 2u);
  }
}

TEST_F(StoreFile, AStoreOfANewerVersionIsLeftAsItIs) {
  {
    auto store = Reopen();
    store->SetInt("Vidas", 2);
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir.Path() / "store.db").c_str(), &db), SQLITE_OK);
  // The store keeps its layout number in SQLite's user_version; 7 is higher than the one this
  // store knows.
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 7", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  // Taken after the plain connection has closed, because closing the last connection can move the
  // log into the file and change the bytes.
  const auto before = StoreBytes(dir.Path());
  auto store = Reopen();
  EXPECT_FALSE(store->IsPersistent());
  auto errors = ErrorLines();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("was written by a newer version of the game (layout 7)"), std::string::npos) << errors[0];
  // Closed before the comparison, so that closing is covered as well.
  store.reset();
  EXPECT_EQ(StoreBytes(dir.Path()), before);
  EXPECT_TRUE(FilesStartingWith(dir.Path(), "store.db.unreadable-").empty());
}

// Two copies started at the same moment (a double tap on the icon): exactly one owns the
// store, the other plays in memory; neither moves the file aside.
TEST_F(StoreFile, OfTwoCopiesStartedTogetherExactlyOneGetsTheStore) {
  // Who comes first depends on timing, so the race is run many times to meet different orders.
  for (int trial = 0; trial < 100; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    testing_support::TempDir caseDir;
    // Three pipes order the race: closing start lets both children go at once, results carries one
    // byte from each, and closing done lets them exit.
    int start[2], results[2], done[2];
    ASSERT_EQ(pipe(start), 0);
    ASSERT_EQ(pipe(results), 0);
    ASSERT_EQ(pipe(done), 0);
    pid_t children[2];
    for (pid_t& child : children) {
      child = fork();
      ASSERT_NE(child, -1);
      if (child == 0) {
        // Each child drops its own copies of the write ends. While one stayed open, its reads on
        // start and done would wait forever, since a pipe ends only when its last writer closes.
        close(start[1]);
        close(done[1]);
        char byte;
        if (read(start[0], &byte, 1) != 0) _exit(2);  // the start pipe closes for both at once
        auto store = Store::Open(caseDir.Path());
        char owned = store->IsPersistent() ? '1' : '0';
        if (write(results[1], &owned, 1) != 1) _exit(2);
        // Without this wait the first child could exit and free the store before the second had
        // tried, and both would own it in turn.
        if (read(done[0], &byte, 1) != 0) _exit(2);  // hold the store until both have tried
        _exit(0);
      }
    }
    close(start[0]);
    // The children have closed their copies, so this is the last write end, and closing it
    // releases both of them.
    close(start[1]);
    close(done[0]);
    char owned[2];
    // The bytes may come from the children in either order. The check below adds them up and does
    // not ask who won.
    ASSERT_EQ(read(results[0], &owned[0], 1), 1);
    ASSERT_EQ(read(results[0], &owned[1], 1), 1);
    close(done[1]);
    for (pid_t child : children) {
      int status = 0;
      waitpid(child, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    close(results[0]);
    close(results[1]);
    EXPECT_EQ((owned[0] == '1') + (owned[1] == '1'), 1) << owned[0] << owned[1];
    EXPECT_TRUE(FilesStartingWith(caseDir.Path(), "store.db.unreadable-").empty());
  }
}

// The writes of step i of the writer below, in order: the first `count` of them.
using Contents = std::map<std::string, Store::Value, std::less<>>;
// Models the child's loop below and must make the same writes in the same order. For i = 3, a
// count of 2 gives count = 3 and Moneda (3); a count of 4 also sets the checkpoint to 3 and erases
// Moneda (2). When i is no multiple of 3 there is no fourth write, so counts 3 and 4 give the same
// contents.
void WriterStep(Contents& contents, int32_t i, int count) {
  const std::string previous = "Moneda (" + std::to_string(i - 1) + ")";
  if (count > 0) contents["count"] = i;
  if (count > 1) contents["Moneda (" + std::to_string(i) + ")"] = std::string("true");
  if (count > 2) contents["checkPointPositionX"] = static_cast<float>(i);
  if (count > 3 && i % 3 == 0) contents.erase(previous);
}
// Counts the deletion too, although just one step in three has it.
constexpr int kWritesPerStep = 4;

// A writer killed at random moments, over and over: afterwards the store opens clean and
// holds exactly what it held when the last save was acknowledged, plus at most part of the
// step that was running.
TEST_F(StoreFile, AWriterKilledAtRandomMomentsLosesNoSavedValue) {
  // The fixed seed repeats the same numbers of steps to wait for; the exact moment of each kill
  // still varies from run to run.
  std::mt19937 random(20261222);
  Contents known;  // what the store held after the last trial
  for (int trial = 0; trial < 60; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      close(acks[0]);
      auto store = Store::Open(dir.Path());
      if (!store->IsPersistent()) _exit(3);
      // Goes on from the count in the store, so the steps run on across trials and each trial
      // starts from what the last kill left.
      for (int32_t i = store->GetInt("count") + 1;; ++i) {
        store->SetInt("count", i);
        store->SetString("Moneda (" + std::to_string(i) + ")", "true");
        store->SetFloat("checkPointPositionX", static_cast<float>(i));
        if (i % 3 == 0) store->DeleteKey("Moneda (" + std::to_string(i - 1) + ")");
        if (!store->Save()) _exit(4);
        // Sent only after the save succeeded, so a number in the pipe means that the step is in
        // the file. A write this small goes into a pipe whole, so a kill cannot leave half a
        // number.
        if (write(acks[1], &i, sizeof i) != sizeof i) _exit(5);
      }
    }
    // The parent must give up its write end, or the loop that drains the pipe after the kill would
    // never see its end.
    close(acks[1]);
    // Kill after a random number of acknowledged steps (none: while it opens the store); the
    // writer runs on meanwhile, so it dies at an unknown point.
    const int waitFor = std::uniform_int_distribution<int>(0, 40)(random);
    const auto countIn = [](const Contents& c) {
      auto it = c.find("count");
      return it == c.end() ? 0 : std::get<int32_t>(it->second);
    };
    // Begins at the count already known, which stands if the child dies before it acknowledges a
    // step.
    int32_t acked = countIn(known), value;
    for (int n = 0; n < waitFor && read(acks[0], &value, sizeof value) == sizeof value; ++n) acked = value;
    // The child may have sent more numbers than were waited for. They stay in the pipe after its
    // death, so reading on to the end gives the last step acknowledged.
    kill(child, SIGKILL);
    while (read(acks[0], &value, sizeof value) == sizeof value) acked = value;
    close(acks[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << WEXITSTATUS(status);

    Log::Clear();
    auto store = Reopen();
    ASSERT_TRUE(store->IsPersistent());
    ASSERT_TRUE(ErrorLines().empty()) << ErrorLines()[0];
    Contents expected = known;
    // Replays the acknowledged steps in full: with a known count of 5 and 8 acknowledged, these
    // are steps 6, 7 and 8.
    for (int32_t i = countIn(known) + 1; i <= acked; ++i) WriterStep(expected, i, kWritesPerStep);
    bool matches = false;
    // The step after the last acknowledged one may have got anywhere, from no write at all to all
    // four with the kill just before the acknowledgement. The store must equal one of these stages
    // exactly.
    for (int writes = 0; writes <= kWritesPerStep && !matches; ++writes) {
      Contents partly = expected;
      WriterStep(partly, acked + 1, writes);
      matches = Contents(store->Entries().begin(), store->Entries().end()) == partly;
    }
    ASSERT_TRUE(matches) << "acknowledged up to step " << acked << ", found:\n" << store->DumpText();
    // Taken from the store, not from the model, because a step cut short stays so. If the child
    // died after the first write of step 9, count is 9 and the next child starts at 10, so Moneda
    // (9) is never written.
    known = Contents(store->Entries().begin(), store->Entries().end());
    EXPECT_TRUE(FilesStartingWith(dir.Path(), "store.db.unreadable-").empty());
  }
}

TEST(StoreLocation, FollowsTheUsersDataFolder) {
  // Copied into strings, since the pointer from getenv may go bad once the variable is set again.
  // An unset variable becomes an empty text.
  std::string oldData = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("XDG_DATA_HOME", "/data/here", 1);
  setenv("HOME", "/home/player", 1);
  EXPECT_EQ(Store::DefaultDirectory(), fs::path("/data/here/platformer"));
  // XDG_DATA_HOME counts only as an absolute path. A relative one is passed over, and the folder
  // under HOME is used as if the variable were not set.
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  EXPECT_EQ(Store::DefaultDirectory(), fs::path("/home/player/.local/share/platformer"));
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(Store::DefaultDirectory(), fs::path("/home/player/.local/share/platformer"));
  // An empty text stands for a variable that was not set, so it is removed again instead of being
  // set to nothing.
  if (oldData.empty()) unsetenv("XDG_DATA_HOME");
  else setenv("XDG_DATA_HOME", oldData.c_str(), 1);
  setenv("HOME", oldHome.c_str(), 1);
}

// Keys first written in play (a coin taken, a checkpoint reached) take entries made ahead
// with the store: writing them allocates nothing, and a deleted key's entry serves the next
// key, whatever type either held.
TEST(Store, KeysFirstWrittenInPlayAllocateNothing) {
  auto store = Store::InMemory();
  // Counted after the store is made, so the entries it prepares ahead are not held against the
  // writes.
  const uint64_t before = testing_support::AllocationCount();
  for (int i = 0; i < 40; ++i) {
    // A buffer on the stack, so that forming the key allocates nothing itself. The keys, of 31 or
    // 32 characters, are longer than common string types hold in place, so a new string for one
    // would show in the count.
    char key[40];
    std::snprintf(key, sizeof key, "Moneda del cofre del bosque (%d)", i);
    store->SetString(key, "true");
  }
  store->SetInt("Checkpoint del castillo", 3);
  store->SetFloat("Tiempo del castillo", 12.5f);
  EXPECT_EQ(testing_support::AllocationCount(), before);

  // An int entry is given up and a text comes next, then a text entry and an int, so a reused
  // entry has to change its type both ways.
  store->DeleteKey("Checkpoint del castillo");
  store->SetString("Gema del castillo", "roja");
  store->DeleteKey("Moneda del cofre del bosque (0)");
  store->SetInt("Vidas", 4);
  EXPECT_EQ(store->GetString("Gema del castillo"), "roja");
  EXPECT_EQ(store->GetInt("Vidas"), 4);
  EXPECT_FLOAT_EQ(store->GetFloat("Tiempo del castillo"), 12.5f);
  EXPECT_EQ(store->GetString("Moneda del cofre del bosque (39)"), "true");
  EXPECT_FALSE(store->HasKey("Checkpoint del castillo"));
  // 40 coins and 2 other keys make 42; two deletions and two new keys leave the number as it was.
  EXPECT_EQ(store->Entries().size(), 42u);
}
