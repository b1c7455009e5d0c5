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

// Follows the text through nested objects and lists, in a first pass without building
// anything, to catch a key written twice in one object (which would otherwise silently keep
// only its last value) and to report syntax errors with their place.
class DuplicateKeyWatch : public nlohmann::json_sax<nlohmann::json> {
 public:
  DuplicateKeyWatch(std::string_view text, LoadContext& ctx) : text_(text), ctx_(ctx) {}

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override {
    Value();
    levels_.push_back({true, {}, {}, 0});
    return true;
  }
  bool key(string_t& key) override {
    Level& level = levels_.back();
    level.current = key;
    if (!level.keys.insert(key).second) Report();
    return true;
  }
  bool end_object() override {
    levels_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override {
    Value();
    levels_.push_back({false, {}, {}, 0});
    return true;
  }
  bool end_array() override {
    levels_.pop_back();
    return true;
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
    std::string message = e.what();
    if (e.id >= 400) {
      // A number too large for any type ("1e999") is reported as out of range, without a place.
      if (auto bracket = message.find("] "); bracket != std::string::npos) message = message.substr(bracket + 2);
      ctx_.Error("bad JSON: " + message);
      return false;
    }
    // nlohmann's message starts with "[json.exception.parse_error.101] parse error at line..."
    if (auto colon = message.find(": "); colon != std::string::npos) message = message.substr(colon + 2);
    ctx_.Error("bad JSON at " + LineAndColumn(text_, position == 0 ? 0 : position - 1) + ": " + message);
    return false;
  }

 private:
  struct Level {
    bool object;
    std::set<std::string> keys;
    std::string current;  // the key being read, in an object
    size_t count;         // the elements so far, in a list
  };

  // A value begins: in a list, it is the next element.
  bool Value() {
    if (!levels_.empty() && !levels_.back().object) ++levels_.back().count;
    return true;
  }

  void Report() {
    std::vector<std::unique_ptr<LoadContext::Scope>> scopes;
    for (const Level& level : levels_) {
      if (level.object) scopes.push_back(std::make_unique<LoadContext::Scope>(ctx_, level.current));
      else scopes.push_back(std::make_unique<LoadContext::Scope>(ctx_, level.count - 1));
    }
    ctx_.Error("the key \"" + levels_.back().current + "\" is written twice; only one may be given");
  }

  std::string_view text_;
  LoadContext& ctx_;
  std::vector<Level> levels_;
};

}  // namespace

std::optional<nlohmann::json> ParseJsonText(std::string_view text, LoadContext& ctx) {
  int errorsBefore = ctx.ErrorCount();
  DuplicateKeyWatch watch(text, ctx);
  // The watch is a pass of its own: nlohmann's parser with a callback is quadratic in the
  // length of a list of objects.
  if (!nlohmann::json::sax_parse(text.begin(), text.end(), &watch) || ctx.ErrorCount() != errorsBefore)
    return std::nullopt;
  return nlohmann::json::parse(text.begin(), text.end());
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
