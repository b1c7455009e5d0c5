#include "engine/core/JsonFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <algorithm>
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
// Levels are kept for reuse (their key lists keep their room), so a large file costs no
// allocation per object.
class DuplicateKeyWatch {
 public:
  explicit DuplicateKeyWatch(LoadContext& ctx) : ctx_(ctx) {}

  bool operator()(int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    switch (event) {
      case Event::object_start: Push(true); break;
      case Event::array_start: Push(false); break;
      case Event::object_end:
      case Event::array_end: --depth_; break;
      case Event::key: {
        Level& level = levels_[depth_ - 1];
        const std::string& key = parsed.get_ref<const std::string&>();
        const size_t hash = std::hash<std::string_view>{}(key);
        for (size_t i = 0; i < level.count; ++i)
          if (level.hashes[i] == hash && level.keys[i] == key) {
            level.current = i;
            Report();
            return true;
          }
        if (level.count == level.keys.size()) {
          level.keys.emplace_back();
          level.hashes.emplace_back();
        }
        level.keys[level.count] = key;
        level.hashes[level.count] = hash;
        level.current = level.count++;
        break;
      }
      case Event::value: break;
    }
    return true;
  }

 private:
  struct Level {
    bool object = false;
    size_t count = 0, current = 0;
    std::vector<std::string> keys;
    std::vector<size_t> hashes;
  };

  void Push(bool object) {
    if (depth_ == levels_.size()) levels_.emplace_back();
    Level& level = levels_[depth_++];
    level.object = object;
    level.count = 0;
  }

  void Report() {
    // Array indices are not tracked; a duplicate inside an array is named by its object path.
    std::vector<std::unique_ptr<LoadContext::Scope>> scopes;
    for (size_t d = 0; d < depth_; ++d)
      if (levels_[d].object && levels_[d].count > 0)
        scopes.push_back(std::make_unique<LoadContext::Scope>(ctx_, levels_[d].keys[levels_[d].current]));
    const Level& level = levels_[depth_ - 1];
    ctx_.Error("the key \"" + level.keys[level.current] + "\" is written twice; only one may be given");
  }

  LoadContext& ctx_;
  std::vector<Level> levels_;
  size_t depth_ = 0;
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
  std::string text;
  in.seekg(0, std::ios::end);
  text.resize(static_cast<size_t>(std::max<std::streamoff>(0, in.tellg())));
  in.seekg(0, std::ios::beg);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  return ParseJsonText(text, ctx);
}

void CheckKeys(const nlohmann::json& object, std::initializer_list<std::string_view> allowed, LoadContext& ctx,
               std::string_view what) {
  if (!object.is_object()) return;
  for (const auto& [key, value] : object.get_ref<const nlohmann::json::object_t&>()) {
    const std::string_view k = key;
    if (std::find(allowed.begin(), allowed.end(), k) == allowed.end())
      ctx.ErrorAt(key, "unknown key \"" + key + "\" of " + std::string(what));
  }
}

}  // namespace engine
