#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The device's persistent store: a flat map from text keys to one value each, a 32-bit
// integer, a float or a text. Everything the game keeps across restarts lives here.
//
// Reads come from an in-memory copy; every write goes through to SQLite at once (WAL, so a
// write costs no disk flush) and is visible to later reads immediately. Save() makes all
// writes so far durable against a power loss, not only against the game being closed.
//
// A key has one type at a time. Reading it as another type returns the reader's default,
// exactly as if the key were absent: a reader never gets a value reinterpreted from another
// type. Writing a key with another type replaces it. A key whose type the game declares
// (DeclareKeyType) but that holds another type (a damaged or foreign store) is absent for
// HasKey too, and its first read says so in one error line.
//
// Only a file that is not a store (SQLite finds no database in it, its integrity check
// fails, or its tables are not ours) is moved aside (renamed with a timestamp suffix, so
// nothing is lost for good); the game then starts from defaults. A store that can be read
// but not written (no space left, no permission) is never touched: the game plays from its
// contents and keeps the session's changes in memory, and one error line says what is
// wrong. One running copy of the game owns a store folder; another started on it works in
// memory. Opening never throws and never crashes.
//
// Main thread only.
class Store {
 public:
  using Value = std::variant<int32_t, float, std::string>;
  enum class Type { Int, Float, Text };

  // The store file "store.db" in `directory` (created when missing), through the SQLite VFS
  // named `vfs` (null: SQLite's default; tests name one that injects disk faults).
  static std::unique_ptr<Store> Open(const std::filesystem::path& directory, const char* vfs = nullptr);
  // A store that keeps nothing beyond the process (tests, tools, and the last resort).
  static std::unique_ptr<Store> InMemory();
  // Where the game keeps its store when the app is given no directory:
  // $XDG_DATA_HOME/platformer, else ~/.local/share/platformer.
  static std::filesystem::path DefaultDirectory();

  // The store game code uses. Until the app installs one, an in-memory store, so that code
  // and tests that never set one up still run (and never touch the player's real progress).
  static Store& Get();
  // Makes `store` the process-wide one and returns the previous one.
  static std::unique_ptr<Store> Install(std::unique_ptr<Store> store);

  // The type the game keeps under `key`, for every store of the process (see above).
  static void DeclareKeyType(std::string_view key, Type type);

  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Makes every write so far durable (a WAL checkpoint with the disk flushed); writes that
  // failed before (a full disk) are written again first. False when that failed or the store
  // has no file; the error has been logged.
  bool Save();

  // Every key with its value, in key order.
  const std::map<std::string, Value, std::less<>>& Entries() const { return cache_; }
  static Type TypeOf(const Value& value) { return static_cast<Type>(value.index()); }
  // The file behind the store; empty for an in-memory store.
  const std::filesystem::path& File() const { return file_; }
  bool IsPersistent() const { return db_ != nullptr; }
  // How many times the file has changed (a write, a deletion or a save that reached it)
  // since it was opened: a copy of the file kept elsewhere, such as the browser's storage,
  // is behind while this has moved on from the count it copied at.
  uint64_t FileChanges() const { return fileChanges_; }

  // The whole store as {"Vidas": {"int": 3}, "volumen": {"float": 0.5}, "Moneda (1)": {"text": "true"}}.
  nlohmann::json Dump() const;
  // The same, as text ready to print (invalid UTF-8 in a key or text is replaced, not fatal).
  std::string DumpText() const;

  // Writes the keys of an init file in the shape Dump() produces. Every problem is one line
  // "FILE: /POINTER: what" in `errors`; a file with any problem writes nothing.
  bool ApplyInitFile(const std::filesystem::path& file, std::vector<std::string>& errors);
  bool ApplyInitText(std::string_view text, const std::string& fileName, std::vector<std::string>& errors);
  bool ApplyInit(const nlohmann::json& root, const std::string& fileName, std::vector<std::string>& errors);

 private:
  enum class Outcome { Open, InUse, NotAStore, CannotWrite, Newer };
  struct Attempt {
    Outcome outcome = Outcome::Open;
    std::string problem;
  };

  Store();
  bool LockFolder(const std::filesystem::path& file);
  Attempt OpenFile(const std::filesystem::path& file, const char* vfs);
  Attempt Failed(int rc);
  bool ReadOnly(const std::filesystem::path& file, const char* vfs, std::string& problem);
  bool PrepareStatements(std::string& problem);
  int LoadAll(const std::filesystem::path& file);
  void CloseDatabase();
  void Write(std::string_view key, const Value& value);
  bool Step(sqlite3_stmt* statement, const char* action, std::optional<std::string_view> key);
  int RewriteAll();
  // Keeps foreign_ up to date for one key after it changed.
  void Classify(std::string_view key);
  // A declared key that holds another type; its first read is logged.
  bool IsForeign(std::string_view key) const;
  template <class T>
  const T* Find(std::string_view key) const {
    auto it = cache_.find(key);
    if (it == cache_.end() || IsForeign(key)) return nullptr;
    return std::get_if<T>(&it->second);
  }

  using Cache = std::map<std::string, Value, std::less<>>;
  Cache cache_;
  // Entries made ahead, their key and text with room: a key first written in play (a coin
  // taken, a checkpoint reached) takes one instead of allocating its own. Erased keys return.
  std::vector<Cache::node_type> spareEntries_;
  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  int lockFd_ = -1;  // the folder lock, held while the store is open
  uint64_t fileChanges_ = 0;
  bool writeFailing_ = false;  // a write failure has been reported and none succeeded since
  bool unwritten_ = false;     // the file misses writes that failed: rewrite it whole
  struct Foreign {
    std::string key;
    bool reported;
  };
  mutable std::vector<Foreign> foreign_;  // declared keys that hold another type
};

}  // namespace engine
