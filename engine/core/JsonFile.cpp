#include "engine/core/JsonFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

namespace engine {
namespace {

std::string LineAndColumn(std::string_view text, size_t offset) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Follows the parser through nested objects to catch a key written twice in one of them.
class DuplicateKeyWatch {
 public:
  explicit DuplicateKeyWatch(LoadContext& ctx) : ctx_(ctx) {}

  bool operator()(int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    switch (event) {
      case Event::object_start: levels_.push_back({true, {}, {}}); break;
      case Event::array_start: levels_.push_back({false, {}, {}}); break;
      case Event::object_end:
      case Event::array_end: levels_.pop_back(); break;
      case Event::key: {
        Level& level = levels_.back();
        level.current = parsed.get<std::string>();
        if (!level.keys.insert(level.current).second) Report();
        break;
      }
      case Event::value: break;
    }
    return true;
  }

 private:
  struct Level {
    bool object;
    std::set<std::string> keys;
    std::string current;
  };

  void Report() {
    // Array indices are not tracked; a duplicate inside an array is named by its object path.
    std::vector<std::unique_ptr<LoadContext::Scope>> scopes;
    for (const Level& level : levels_)
      if (level.object) scopes.push_back(std::make_unique<LoadContext::Scope>(ctx_, level.current));
    ctx_.Error("the key \"" + levels_.back().current + "\" is written twice; only one may be given");
  }

  LoadContext& ctx_;
  std::vector<Level> levels_;
};

}  // namespace

std::optional<nlohmann::json> ParseJsonText(std::string_view text, LoadContext& ctx) {
  int errorsBefore = ctx.ErrorCount();
  DuplicateKeyWatch watch(ctx);
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text.begin(), text.end(), std::ref(watch));
  } catch (const nlohmann::json::parse_error& e) {
    std::string message = e.what();
    // nlohmann's message starts with "[json.exception.parse_error.101] parse error at line..."
    if (auto colon = message.find(": "); colon != std::string::npos) message = message.substr(colon + 2);
    ctx.Error("bad JSON at " + LineAndColumn(text, e.byte == 0 ? 0 : e.byte - 1) + ": " + message);
    return std::nullopt;
  } catch (const nlohmann::json::exception& e) {
    // A number too large for any type ("1e999") is reported as out of range, without a place.
    std::string message = e.what();
    if (auto bracket = message.find("] "); bracket != std::string::npos) message = message.substr(bracket + 2);
    ctx.Error("bad JSON: " + message);
    return std::nullopt;
  }
  if (ctx.ErrorCount() != errorsBefore) return std::nullopt;
  return root;
}

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, LoadContext& ctx) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    ctx.Error("cannot open file " + file.string() + " (" + std::strerror(errno) + ")");
    return std::nullopt;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  return ParseJsonText(buffer.str(), ctx);
}

void CheckKeys(const nlohmann::json& object, std::initializer_list<const char*> allowed, LoadContext& ctx,
               std::string_view what) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool known = false;
    for (const char* a : allowed)
      if (it.key() == a) known = true;
    if (!known) ctx.ErrorAt(it.key(), "unknown key \"" + it.key() + "\" of " + std::string(what));
  }
}

}  // namespace engine
