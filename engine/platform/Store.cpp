/*
 * Keeps typed values (int, float, text) under string keys in a memory cache and mirrors every
 * change to an SQLite file. Open locks the folder, loads the whole file into the cache and, when
 * the file cannot be used, returns a store that works in memory only. Reads are answered from the
 * cache; writes change the cache first and then the file. If the file refuses a write,
 * `unwritten_` remembers that the two differ until RewriteAll brings the file level again. A key
 * whose held type contradicts its declared type is "foreign" and reads as absent.
 */
#include "engine/platform/Store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstring>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>

#include "engine/core/LoadContext.h"
#include "engine/core/Log.h"
#include "engine/core/JsonFile.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "store.db";
// Bumped when the table layout changes; a file from a newer layout is not read.
constexpr int kLayoutVersion = 1;
// The type column of the table; the same order as Store::Value's alternatives.
constexpr int kTypeInt = 0, kTypeFloat = 1, kTypeText = 2;

// The low byte of an SQLite result is the primary code and the higher bits add detail: 261 & 0xff
// is 5, SQLITE_BUSY.
bool IsBusy(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// What went wrong, in the player's words: "no space left on the device", "permission
// denied", rather than SQLite's "disk I/O error".
std::string Describe(int rc, sqlite3* db) {
  const int primary = rc & 0xff;
  // The system error is asked for only after I/O and open failures; for other codes it could be
  // left over from an earlier call.
  const int system = db && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) ? sqlite3_system_errno(db) : 0;
  if (primary == SQLITE_FULL || system == ENOSPC || system == EDQUOT) return "no space left on the device";
  if (primary == SQLITE_READONLY || primary == SQLITE_PERM || system == EACCES || system == EPERM)
    return "permission denied";
  if (system == EROFS) return "the file system is read-only";
  // The connection's message describes its latest error, so it is used only if that is still `rc`.
  // After the ROLLBACK in RewriteAll it no longer is, and the generic text for the code is taken.
  std::string text = db && sqlite3_errcode(db) == rc ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  if (system != 0) text += ": " + std::string(std::strerror(system));
  return text;
}

// The fewest significant digits that read back as the same float: "0.1", not "0.100000001".
std::string ShortestText(float value) {
  char text[32];
#if defined(__cpp_lib_to_chars)
  // to_chars writes no terminating zero; the returned pointer marks the end of the text.
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
#else
  // The browser build's C++ library converts integers only (nine digits always do).
  for (int digits = 1; digits <= 9; ++digits) {
    // For 0.1f one digit already gives "0.1", which reads back equal and ends the loop. A NaN
    // equals nothing, so it runs through all nine rounds and keeps the last text.
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value) break;
  }
  return text;
#endif
}

// How a value is named in an error line: an int (5), a float (0.5), a text ("tres").
std::string DescribeValue(const Store::Value& value) {
  switch (Store::TypeOf(value)) {
    case Store::Type::Int: return "an int (" + std::to_string(std::get<int32_t>(value)) + ")";
    case Store::Type::Float: return "a float (" + ShortestText(std::get<float>(value)) + ")";
    case Store::Type::Text: {
      const std::string& text = std::get<std::string>(value);
      return "a text (\"" + (text.size() <= 40 ? text : text.substr(0, 40) + "...") + "\")";
    }
  }
  return {};
}

const char* TypeName(Store::Type type) {
  switch (type) {
    case Store::Type::Int: return "an int";
    case Store::Type::Float: return "a float";
    case Store::Type::Text: return "a text";
  }
  return "";
}

// A function-local static, so keys can be declared from other files' static initialisers in any
// order. std::less<> lets find take a string_view without building a string.
std::map<std::string, Store::Type, std::less<>>& DeclaredTypes() {
  static std::map<std::string, Store::Type, std::less<>> declared;
  return declared;
}

// Local time as a file-name suffix: 20261222-181511.
std::string TimestampSuffix() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Renames the store file and its WAL sidecars to "<file>.unreadable-<time>[-n]". Returns the
// new name of the main file, or empty (with ec set) when it could not be moved.
fs::path MoveAside(const fs::path& file, std::error_code& ec) {
  // If the timestamped name is taken, the loop tries "-2", "-3" and so on until one is free.
  std::string base = file.string() + ".unreadable-" + TimestampSuffix();
  fs::path target = base;
  for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
  fs::rename(file, target, ec);
  if (ec) return {};
  // SQLite finds a WAL by the database's name, so the sidecars take the new name too; left behind,
  // they would sit beside the fresh file. Their failures are ignored because the main file has
  // already moved.
  for (const char* sidecar : {"-wal", "-shm"}) {
    fs::path from = file.string() + sidecar;
    std::error_code ignored;
    if (fs::exists(from, ignored)) fs::rename(from, target.string() + sidecar, ignored);
  }
  return target;
}

// The parameters of the upsert statement: key, type, value.
void BindEntry(sqlite3_stmt* upsert, std::string_view key, const Store::Value& value) {
  sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(upsert, 2, static_cast<int>(value.index()));
  switch (Store::TypeOf(value)) {
    case Store::Type::Int: sqlite3_bind_int(upsert, 3, std::get<int32_t>(value)); break;
    case Store::Type::Float: sqlite3_bind_double(upsert, 3, std::get<float>(value)); break;
    case Store::Type::Text: {
      const std::string& text = std::get<std::string>(value);
      sqlite3_bind_text(upsert, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
      break;
    }
  }
}

// Runs SQL statements that need no parameters; the first column of the first row goes to
// `firstValue`.
int Execute(sqlite3* db, const char* sql, std::string* firstValue = nullptr) {
  bool first = true;
  while (*sql) {
    sqlite3_stmt* statement = nullptr;
    // Compiles one statement and moves `sql` past it, so the loop ends at the terminating zero.
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, &sql);
    if (rc != SQLITE_OK) return rc;
    if (!statement) continue;  // only white space was left
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
      if (first && firstValue) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        *firstValue = text ? reinterpret_cast<const char*>(text) : "";
      }
      first = false;
    }
    // Finalized before the result is looked at, so that a failed step does not leak the statement
    // or keep the database from closing.
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) return rc;
  }
  return SQLITE_OK;
}

// The shortest decimal that reads back as the same float, so a dump says 0.1 and not
// 0.10000000149011612.
double ShortestDecimal(float value) {
  // Infinities and NaN have no decimal form to shorten and pass through.
  if (!std::isfinite(value)) return value;
  return std::strtod(ShortestText(value).c_str(), nullptr);
}

std::unique_ptr<Store>& Current() {
  static std::unique_ptr<Store> current;
  return current;
}

}  // namespace

// Builds 128 ready map nodes with room for 48 characters in both key and text, so that adding a
// typical new key during play needs no node or string allocation.
Store::Store() {
  constexpr size_t kSpareEntries = 128, kTextRoom = 48;
  spareEntries_.reserve(kSpareEntries);
  Cache maker;
  for (size_t i = 0; i < kSpareEntries; ++i) {
    auto made = maker.try_emplace(std::string(), std::string()).first;
    // Extracting leaves `maker` empty again, so the same empty key can be inserted in the next
    // round.
    Cache::node_type entry = maker.extract(made);
    entry.key().reserve(kTextRoom);
    std::get<std::string>(entry.mapped()).reserve(kTextRoom);
    spareEntries_.push_back(std::move(entry));
  }
}

std::unique_ptr<Store> Store::InMemory() { return std::unique_ptr<Store>(new Store()); }

fs::path Store::DefaultDirectory() {
  // An empty or relative XDG_DATA_HOME is skipped, because a relative path would depend on where
  // the game was started. HOME comes next, then the working directory.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data && fs::path(data).is_absolute())
    return fs::path(data) / "platformer";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "platformer";
  return fs::current_path() / "platformer-save";
}

// Creates a memory store on first use, so callers get a working store even before Install.
Store& Store::Get() {
  if (!Current()) Current() = InMemory();
  return *Current();
}

std::unique_ptr<Store> Store::Install(std::unique_ptr<Store> store) {
  std::swap(Current(), store);
  return store;
}

// Never returns null: each failure logs one line and hands back a store without a database, on
// which reads and writes still work.
std::unique_ptr<Store> Store::Open(const fs::path& directory, const char* vfs) {
  std::unique_ptr<Store> store(new Store());
  const std::string memoryOnly = "; progress is kept in memory only and will be lost when the game closes";
  const std::string untouched = "this session's progress is kept in memory only and the file is left as it is";
  std::error_code ec;
  fs::create_directories(directory, ec);
  if (ec) {
    Log::Error("store: cannot create the save folder " + directory.string() + " (" + ec.message() + ")" + memoryOnly);
    return store;
  }
  fs::path file = directory / kFileName;
  // The lock comes before SQLite touches the file, so a second copy gives up without opening or
  // moving the first one's store.
  if (!store->LockFolder(file)) {
    Log::Error("store: " + file.string() + " is in use by another running copy of the game" + memoryOnly);
    return store;
  }
  // Must be asked before OpenFile, which may create the file; afterwards a new store and an old
  // one would look the same.
  const bool existed = fs::exists(file, ec);
  Attempt first = store->OpenFile(file, vfs);
  switch (first.outcome) {
    case Outcome::Open: return store;
    case Outcome::InUse:
      Log::Error("store: " + file.string() + " is in use by another running copy of the game" + memoryOnly);
      return store;
    case Outcome::Newer:
      Log::Error("store: " + file.string() + " was " + first.problem + "; " + untouched);
      return store;
    case Outcome::CannotWrite: {
      if (!existed) {
        Log::Error("store: cannot create " + file.string() + " (" + first.problem + ")" + memoryOnly);
        return store;
      }
      std::string second;
      // ReadOnly fills the cache and closes the database, so later writes stay in memory and the
      // file is not changed.
      if (store->ReadOnly(file, vfs, second))
        Log::Error("store: cannot write " + file.string() + " (" + first.problem +
                   "); the game goes on from what it holds, but " + untouched);
      else
        Log::Error("store: cannot write " + file.string() + " (" + first.problem + ") nor read it (" + second +
                   "); the game starts from defaults, but " + untouched);
      return store;
    }
    // The only outcome that goes on to move the file aside. A busy, newer or unwritable store may
    // hold good progress and is left in place.
    case Outcome::NotAStore: break;
  }
  fs::path aside = MoveAside(file, ec);
  if (aside.empty()) {
    Log::Error("store: cannot read " + file.string() + " (" + first.problem + ") nor move it aside (" + ec.message() +
               ")" + memoryOnly);
    return store;
  }
  // The old file is out of the way, so this attempt starts a fresh one under the usual name.
  Attempt second = store->OpenFile(file, vfs);
  if (second.outcome == Outcome::Open) {
    Log::Error("store: cannot read " + file.string() + " (" + first.problem + "); moved it to " + aside.string() +
               " and starting from defaults");
    return store;
  }
  Log::Error("store: cannot read " + file.string() + " (" + first.problem + "); moved it to " + aside.string() +
             " but cannot create a new one (" + second.problem + ")" + memoryOnly);
  return store;
}

// Two copies of the game started together must not both set up the same file (SQLite would
// refuse both); an advisory lock beside the file decides at once which one owns it. The
// kernel drops the lock when the process ends, however it ends.
bool Store::LockFolder(const fs::path& file) {
  const std::string lockFile = file.string() + ".lock";
  // O_CLOEXEC keeps the descriptor out of programs the game starts; one that inherited it would
  // hold the lock after the game had ended.
  lockFd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lockFd_ < 0) return true;  // a folder that cannot be written: opening will say so
  if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return true;
  ::close(lockFd_);
  // Reset so that the destructor does not close the same descriptor again.
  lockFd_ = -1;
  return false;
}

// Turns an SQLite code into an outcome and returns the store to its empty state. LoadAll may have
// filled part of the cache before failing, so that is dropped as well.
Store::Attempt Store::Failed(int rc) {
  Attempt attempt;
  const int primary = rc & 0xff;
  if (IsBusy(rc)) attempt.outcome = Outcome::InUse;
  // SQLITE_ERROR here is SQL that our own tables accept: the file holds someone else's.
  else if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR)
    attempt.outcome = Outcome::NotAStore;
  else attempt.outcome = Outcome::CannotWrite;
  // Described before closing, since the message and the system error are read from the open
  // connection.
  attempt.problem = Describe(rc, db_);
  CloseDatabase();
  cache_.clear();
  foreign_.clear();
  return attempt;
}

Store::Attempt Store::OpenFile(const fs::path& file, const char* vfs) {
  // SQLite usually sets the handle even when opening fails, which lets Failed read the error from
  // it and close it.
  int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs);
  if (rc != SQLITE_OK) return Failed(rc);
  // From here on result codes can carry detail in their higher bits, so comparisons with primary
  // codes mask with 0xff.
  sqlite3_extended_result_codes(db_, 1);
  // SQLite opens a file it may not write read-only, without an error.
  if (sqlite3_db_readonly(db_, "main") == 1) return Failed(SQLITE_READONLY);
  // One game process owns its store: a second copy running on the same folder must not mix
  // its writes into the first one's (each keeps its own read cache). Exclusive locking also
  // lets WAL work without a shared-memory file.
  if ((rc = Execute(db_, "PRAGMA locking_mode=EXCLUSIVE")) != SQLITE_OK) return Failed(rc);
  if ((rc = Execute(db_, "PRAGMA journal_mode=WAL")) != SQLITE_OK) return Failed(rc);
  // With WAL, NORMAL flushes the disk at checkpoints only: a write survives the game being
  // killed at once, and Save() (a checkpoint) makes it survive a power loss.
  if ((rc = Execute(db_, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return Failed(rc);
  // Takes the exclusive lock now; the locking mode then keeps it after COMMIT. A file held by
  // someone else shows up here as busy and not at a later write.
  if ((rc = Execute(db_, "BEGIN EXCLUSIVE; COMMIT")) != SQLITE_OK) return Failed(rc);
  std::string check;
  // A sound file answers with the single row "ok"; otherwise the first row describes a problem. No
  // row at all leaves `check` empty and also counts as damaged.
  if ((rc = Execute(db_, "PRAGMA quick_check", &check)) != SQLITE_OK) return Failed(rc);
  if (check != "ok") {
    Attempt damaged{Outcome::NotAStore, "damaged: " + check};
    CloseDatabase();
    return damaged;
  }
  std::string version;
  if ((rc = Execute(db_, "PRAGMA user_version", &version)) != SQLITE_OK) return Failed(rc);
  // A new file reports 0 and passes, layout 1 passes, layout 2 is refused. The test has to come
  // before the schema step, which would overwrite the number.
  if (std::atoi(version.c_str()) > kLayoutVersion) {
    Attempt newer{Outcome::Newer, "written by a newer version of the game (layout " + version + ")"};
    CloseDatabase();
    return newer;
  }
  // A write at every start: a disk that refuses writes shows now, before the game has
  // progress to lose, and not at the first coin.
  const std::string schema =
      "BEGIN IMMEDIATE; CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
      "value) WITHOUT ROWID; PRAGMA user_version = " +
      std::to_string(kLayoutVersion) + "; COMMIT";
  if ((rc = Execute(db_, schema.c_str())) != SQLITE_OK) return Failed(rc);
  if ((rc = LoadAll(file)) != SQLITE_OK) return Failed(rc);
  std::string problem;
  if (!PrepareStatements(problem)) return Failed(sqlite3_errcode(db_));
  // Set last, so `file_` names a file only after every step has succeeded.
  file_ = file;
  return {};
}

// The contents of a store that cannot be written, read without changing the file.
bool Store::ReadOnly(const fs::path& file, const char* vfs, std::string& problem) {
  std::error_code ec;
  const fs::path shm = file.string() + "-shm";
  // Remembered so that only an index file created by this read is removed afterwards, not one that
  // was there before.
  const bool hadShm = fs::exists(shm, ec);
  int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, vfs);
  if (rc == SQLITE_OK) {
    sqlite3_extended_result_codes(db_, 1);
    rc = LoadAll(file);
  }
  if (rc != SQLITE_OK) {
    problem = Describe(rc, db_);
    cache_.clear();
    foreign_.clear();
  }
  CloseDatabase();
  // Reading a WAL file without writing it needs a shared-memory index beside it.
  if (!hadShm) fs::remove(shm, ec);
  return rc == SQLITE_OK;
}

// Fills the cache from the table and returns SQLITE_OK or the failing code. A row with an unusable
// value is logged and skipped without failing the load.
int Store::LoadAll(const fs::path& file) {
  sqlite3_stmt* select = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM entries", -1, &select, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const char* keyBytes = static_cast<const char*>(sqlite3_column_blob(select, 0));
    // Built from pointer and byte count, so a key containing a zero byte is read whole.
    std::string key = keyBytes ? std::string(keyBytes, sqlite3_column_bytes(select, 0)) : std::string();
    int type = sqlite3_column_int(select, 1);
    int storage = sqlite3_column_type(select, 2);
    if (type == kTypeInt && storage == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite3_column_int64(select, 2);
      // An integer such as 3000000000 exceeds 2147483647 and falls through to the log line. `key`
      // is still intact there, because it is moved from only on paths that continue.
      if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
        cache_.emplace(std::move(key), static_cast<int32_t>(v));
        continue;
      }
    } else if (type == kTypeFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
      // Whole numbers are accepted as well, because SQLite can hold a float's value in integer
      // storage.
      cache_.emplace(std::move(key), static_cast<float>(sqlite3_column_double(select, 2)));
      continue;
    } else if (type == kTypeFloat && storage == SQLITE_NULL) {
      // SQLite keeps a NaN as NULL.
      cache_.emplace(std::move(key), std::numeric_limits<float>::quiet_NaN());
      continue;
    } else if (type == kTypeText && storage == SQLITE_TEXT) {
      const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
      cache_.emplace(std::move(key), std::string(text, sqlite3_column_bytes(select, 2)));
      continue;
    }
    Log::Error("store: " + file.string() + ": the key \"" + key + "\" holds no valid value and is ignored");
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) return rc;
  // Declarations made before the file was opened are compared with what it held, now that the
  // cache is complete.
  for (const auto& [key, value] : DeclaredTypes()) Classify(key);
  return SQLITE_OK;
}

bool Store::PrepareStatements(std::string& problem) {
  // One statement serves new and existing keys. The numbers ?1 to ?3 must match the order in
  // BindEntry.
  const char* upsert =
      "INSERT INTO entries (key, type, value) VALUES (?1, ?2, ?3) "
      "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
  if (sqlite3_prepare_v3(db_, upsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v3(db_, "DELETE FROM entries WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &delete_, nullptr) !=
          SQLITE_OK ||
      sqlite3_prepare_v3(db_, "DELETE FROM entries", -1, SQLITE_PREPARE_PERSISTENT, &deleteAll_, nullptr) !=
          SQLITE_OK) {
    problem = sqlite3_errmsg(db_);
    return false;
  }
  return true;
}

// Safe to call at any stage of opening, since finalizing a null statement does nothing. Statements
// go first: sqlite3_close refuses a connection that still has some. With `db_` null the store
// carries on in memory.
void Store::CloseDatabase() {
  for (sqlite3_stmt** statement : {&upsert_, &delete_, &deleteAll_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  file_.clear();
}

Store::~Store() {
  // The database is closed before the lock is released, so another copy cannot get the folder
  // while this one still has the file open.
  CloseDatabase();
  if (lockFd_ >= 0) ::close(lockFd_);
}

// A declaration does not re-examine a value already held: the key is classified when a file loads
// or when it is next written or deleted. Declare keys before Open.
void Store::DeclareKeyType(std::string_view key, Type type) { DeclaredTypes()[std::string(key)] = type; }

// Works out one key's foreign state afresh: the old record goes, and a new one is added only if
// the held type differs from the declared one. Every change to a cache entry must be followed by
// this call, or a corrected key would go on reading as absent.
void Store::Classify(std::string_view key) {
  std::erase_if(foreign_, [&](const Foreign& f) { return f.key == key; });
  auto entry = cache_.find(key);
  if (entry == cache_.end()) return;
  auto declared = DeclaredTypes().find(key);
  if (declared != DeclaredTypes().end() && declared->second != TypeOf(entry->second))
    foreign_.push_back({std::string(key), false});
}

// Logs a foreign key the first time it is asked for. Both lookups in the message can be
// dereferenced because Classify records only keys that are cached and declared, and clearing the
// cache clears `foreign_` too.
bool Store::IsForeign(std::string_view key) const {
  if (foreign_.empty()) return false;  // the usual case costs nothing
  auto it = std::find_if(foreign_.begin(), foreign_.end(), [&](const Foreign& f) { return f.key == key; });
  if (it == foreign_.end()) return false;
  if (!it->reported) {
    it->reported = true;
    Log::Error("store: the key \"" + it->key + "\" holds " + DescribeValue(cache_.find(key)->second) +
               ", but the game keeps " + TypeName(DeclaredTypes().find(key)->second) + " there; it reads as absent");
  }
  return true;
}

int32_t Store::GetInt(std::string_view key, int32_t defaultValue) const {
  const int32_t* value = Find<int32_t>(key);
  return value ? *value : defaultValue;
}

float Store::GetFloat(std::string_view key, float defaultValue) const {
  const float* value = Find<float>(key);
  return value ? *value : defaultValue;
}

// Returns a copy, so the result stays valid when the key is later written or deleted.
std::string Store::GetString(std::string_view key, std::string_view defaultValue) const {
  const std::string* value = Find<std::string>(key);
  return value ? *value : std::string(defaultValue);
}

void Store::SetInt(std::string_view key, int32_t value) { Write(key, Value(value)); }
void Store::SetFloat(std::string_view key, float value) { Write(key, Value(value)); }
void Store::SetString(std::string_view key, std::string_view value) {
  // Most writes repeat the value already held ("true" for a flag): no copy for those.
  auto it = cache_.find(key);
  if (it != cache_.end())
    if (const std::string* held = std::get_if<std::string>(&it->second); held && *held == value) return;
  Write(key, Value(std::string(value)));
}

// Agrees with the getters: a foreign key counts as missing, and asking about it may log its one
// error line.
bool Store::HasKey(std::string_view key) const { return cache_.find(key) != cache_.end() && !IsForeign(key); }

// The cache is changed before the file, so the game sees the new value even when the disk refuses
// it.
void Store::Write(std::string_view key, const Value& value) {
  auto it = cache_.find(key);
  if (it != cache_.end()) {
    // Equal means the same type and the same value: float 1 over int 1 is still written. A NaN
    // differs from itself, so it is written each time.
    if (it->second == value) return;
    it->second = value;
  } else if (!spareEntries_.empty()) {
    Cache::node_type entry = std::move(spareEntries_.back());
    spareEntries_.pop_back();
    entry.key().assign(key);
    // A text goes into the entry's own room; a number replaces it (the room is let go then).
    const std::string* text = std::get_if<std::string>(&value);
    // A recycled entry may hold a number, in which case there is no string to reuse and the whole
    // value is assigned.
    if (std::string* room = std::get_if<std::string>(&entry.mapped()); text && room) room->assign(*text);
    else entry.mapped() = value;
    cache_.insert(std::move(entry));
  } else {
    cache_.emplace(std::string(key), value);
  }
  Classify(key);
  if (!db_) return;
  BindEntry(upsert_, key, value);
  // A success after failures stores only this key. If writing "a" failed and "b" now succeeds, the
  // file still lacks "a", so everything is written again.
  if (Step(upsert_, "write", key) && unwritten_) RewriteAll();
}

void Store::DeleteKey(std::string_view key) {
  auto it = cache_.find(key);
  if (it == cache_.end()) return;
  // The node is kept for a later new key, but only within the reserved capacity, so push_back
  // never reallocates.
  if (spareEntries_.size() < spareEntries_.capacity()) spareEntries_.push_back(cache_.extract(it));
  else cache_.erase(it);
  // The entry is gone, so this just drops any foreign record of the key.
  Classify(key);
  if (!db_) return;
  sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (Step(delete_, "delete", key) && unwritten_) RewriteAll();
}

void Store::DeleteAll() {
  cache_.clear();
  foreign_.clear();
  // Once the delete succeeds, file and cache are both empty and so equal again; no rewrite is
  // needed.
  if (db_ && Step(deleteAll_, "delete every key", std::nullopt)) unwritten_ = false;
}

bool Store::Step(sqlite3_stmt* statement, const char* action, std::optional<std::string_view> key) {
  int rc = sqlite3_step(statement);
  // Reset and unbound on failure too: the statement is ready for its next use and keeps no
  // pointers to the caller's key and text.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (rc == SQLITE_DONE) {
    writeFailing_ = false;
    ++fileChanges_;
    return true;
  }
  // A failing disk would otherwise log one line per coin picked up: report the first
  // failure, stay quiet until a write succeeds again.
  unwritten_ = true;
  if (!writeFailing_) {
    writeFailing_ = true;
    std::string what = action;
    if (key) what += " the key \"" + std::string(*key) + "\"";
    Log::Error("store: " + file_.string() + ": cannot " + what + " (" + Describe(rc, db_) +
               "); the game keeps the value and writes it again once the disk takes it (further failures are "
               "not repeated)");
  }
  return false;
}

// After writes failed, the file is brought back to what the game holds in one transaction.
int Store::RewriteAll() {
  // The delete and the inserts share one transaction, so a failure halfway leaves the file's
  // previous contents and not a partial set.
  int rc = Execute(db_, "BEGIN IMMEDIATE; DELETE FROM entries");
  for (auto it = cache_.begin(); rc == SQLITE_OK && it != cache_.end(); ++it) {
    const auto& [key, value] = *it;
    BindEntry(upsert_, key, value);
    // Stepped directly and not through Step, so a failing disk is reported by the caller, if at
    // all, and not for each key.
    rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  if (rc == SQLITE_OK) rc = Execute(db_, "COMMIT");
  if (rc != SQLITE_OK) {
    // Some errors make SQLite roll back by itself; autocommit is then on again and another
    // ROLLBACK would fail. `unwritten_` stays set, so a later write or Save tries again.
    if (!sqlite3_get_autocommit(db_)) Execute(db_, "ROLLBACK");
    return rc;
  }
  unwritten_ = false;
  writeFailing_ = false;
  return SQLITE_OK;
}

// False means nothing was made durable, which includes a store in memory only. Values that failed
// to reach the file earlier are written first, so the checkpoint covers them.
bool Store::Save() {
  if (!db_) return false;
  if (int failed = unwritten_ ? RewriteAll() : SQLITE_OK; failed != SQLITE_OK) {
    Log::Error("store: " + file_.string() + ": cannot save (" + Describe(failed, db_) + ")");
    return false;
  }
  // Copies the log into the main file and cuts the log to zero length.
  int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    Log::Error("store: " + file_.string() + ": cannot save (" + Describe(rc, db_) + ")");
    return false;
  }
  ++fileChanges_;
  return true;
}

// Writes the same shape that ApplyInit reads, for example {"coins": {"int": 3}}. Foreign keys are
// included, since the cache is walked directly.
nlohmann::json Store::Dump() const {
  nlohmann::json root = nlohmann::json::object();
  for (const auto& [key, value] : cache_) {
    switch (TypeOf(value)) {
      case Type::Int: root[key] = {{"int", std::get<int32_t>(value)}}; break;
      case Type::Float: root[key] = {{"float", ShortestDecimal(std::get<float>(value))}}; break;
      case Type::Text: root[key] = {{"text", std::get<std::string>(value)}}; break;
    }
  }
  return root;
}

// Bytes that are not valid UTF-8 are replaced; the default handler would throw on them.
std::string Store::DumpText() const { return Dump().dump(2, ' ', false, nlohmann::json::error_handler_t::replace); }

bool Store::ApplyInitFile(const fs::path& file, std::vector<std::string>& errors) {
  LoadContext ctx(file.string(), &errors);
  auto root = ReadJsonFile(file, ctx);
  return root && ApplyInit(*root, file.string(), errors);
}

bool Store::ApplyInitText(std::string_view text, const std::string& fileName, std::vector<std::string>& errors) {
  LoadContext ctx(fileName, &errors);
  auto root = ParseJsonText(text, ctx);
  return root && ApplyInit(*root, fileName, errors);
}

// All or nothing: entries are checked and collected first, and written only if none had an error.
// A bad entry does not end the loop, so one run reports them all.
bool Store::ApplyInit(const nlohmann::json& root, const std::string& fileName, std::vector<std::string>& errors) {
  LoadContext ctx(fileName, &errors);
  const char* shape = "{\"int\": 3}, {\"float\": 0.5} or {\"text\": \"true\"}";
  if (!root.is_object()) {
    ctx.Error(std::string("expected an object of keys, each with one typed value: ") + shape);
    return false;
  }
  std::vector<std::pair<std::string, Value>> writes;
  for (const auto& [key, entry] : root.items()) {
    LoadContext::Scope keyScope(ctx, key);
    if (!entry.is_object() || entry.size() != 1) {
      ctx.Error(std::string("expected exactly one typed value: ") + shape + ", got " + entry.dump());
      continue;
    }
    const std::string& type = entry.begin().key();
    const nlohmann::json& v = entry.begin().value();
    LoadContext::Scope typeScope(ctx, type);
    if (type == "int") {
      // The JSON library keeps non-negative whole numbers as unsigned, so they are compared as
      // unsigned, which a huge value cannot slip past by wrapping negative. 3000000000 is refused
      // as too large, -5 passes the signed test, and 2.0 is no whole number.
      bool fits = (v.is_number_unsigned() && v.get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()}) ||
                  (v.is_number_integer() && !v.is_number_unsigned() &&
                   v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                   v.get<int64_t>() <= std::numeric_limits<int32_t>::max());
      if (fits) writes.emplace_back(key, static_cast<int32_t>(v.get<int64_t>()));
      else if (v.is_number_integer()) ctx.Error("the whole number " + v.dump() + " does not fit in 32 bits");
      else ctx.Error("expected a whole number, got " + v.dump());
    } else if (type == "float") {
      if (!v.is_number()) {
        ctx.Error("expected a number, got " + v.dump());
      } else if (std::fabs(v.get<double>()) > std::numeric_limits<float>::max()) {
        ctx.Error("the number " + v.dump() + " is too large for a float");
      } else {
        writes.emplace_back(key, static_cast<float>(v.get<double>()));
      }
    } else if (type == "text") {
      if (v.is_string()) writes.emplace_back(key, v.get<std::string>());
      else ctx.Error("expected a text in quotes, got " + v.dump());
    } else {
      ctx.Error("unknown value type \"" + type + "\"; expected \"int\", \"float\" or \"text\"");
    }
  }
  if (ctx.HasErrors()) return false;
  // Goes through Write, so init values replace held ones, reach the file and are classified like
  // any other.
  for (const auto& [key, value] : writes) Write(key, value);
  return true;
}

}  // namespace engine
