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
// exactly as if the key were absent (HasKey still says it exists): a reader never gets a
// value reinterpreted from another type. Writing a key with another type replaces it.
//
// A store file that is corrupt or cannot be read is moved aside (renamed with a timestamp
// suffix, so nothing is lost for good), reported with one error line, and the game starts
// from defaults. If no file can be used at all, the store keeps working in memory for the
// session and says so once. Opening never throws and never crashes.
//
// Main thread only.
class Store {
 public:
  using Value = std::variant<int32_t, float, std::string>;
  enum class Type { Int, Float, Text };

  // The store file "store.db" in `directory` (created when missing).
  static std::unique_ptr<Store> Open(const std::filesystem::path& directory);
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
  // Makes every write so far durable (a WAL checkpoint with the disk flushed). False when
  // that failed or the store has no file; the error has been logged.
  bool Save();

  // Every key with its value, in key order.
  const std::map<std::string, Value, std::less<>>& Entries() const { return cache_; }
  static Type TypeOf(const Value& value) { return static_cast<Type>(value.index()); }
  // The file behind the store; empty for an in-memory store.
  const std::filesystem::path& File() const { return file_; }
  bool IsPersistent() const { return db_ != nullptr; }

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
  Store() = default;
  bool OpenFile(const std::filesystem::path& file, std::string& problem, bool& inUse);
  bool PrepareStatements(std::string& problem);
  bool LoadAll(std::string& problem);
  void CloseDatabase();
  void Write(std::string_view key, const Value& value);
  bool Step(sqlite3_stmt* statement, const char* action, std::optional<std::string_view> key);

  std::map<std::string, Value, std::less<>> cache_;
  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  bool writeFailing_ = false;  // a write failure has been reported and none succeeded since
};

}  // namespace engine
