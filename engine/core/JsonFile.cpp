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

// Builds the document as the plain parser does while following it through nested objects and
// lists, to catch a key written twice in one object (which would otherwise silently keep only
// its last value) and to report syntax errors with their place. One pass: nlohmann's parser
// with a callback is quadratic in the length of a list of objects. Levels are kept for reuse
// (their key lists keep their room), so a large file costs no allocation per object for the watch.
class CheckedDocument {
 public:
  using Json = nlohmann::json;
  CheckedDocument(Json& root, std::string_view text, LoadContext& ctx) : dom_(root, false), text_(text), ctx_(ctx) {}

  bool null() { return Value() && dom_.null(); }
  bool boolean(bool v) { return Value() && dom_.boolean(v); }
  bool number_integer(Json::number_integer_t v) { return Value() && dom_.number_integer(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return Value() && dom_.number_unsigned(v); }
  bool number_float(Json::number_float_t v, const Json::string_t& text) {
    return Value() && dom_.number_float(v, text);
  }
  bool string(Json::string_t& v) { return Value() && dom_.string(v); }
  bool binary(Json::binary_t& v) { return Value() && dom_.binary(v); }
  bool start_object(std::size_t size) {
    Value();
    Push(true);
    return dom_.start_object(size);
  }
  bool end_object() {
    --depth_;
    return dom_.end_object();
  }
  bool start_array(std::size_t size) {
    Value();
    Push(false);
    return dom_.start_array(size);
  }
  bool end_array() {
    --depth_;
    return dom_.end_array();
  }
  bool key(Json::string_t& key) {
    Level& level = levels_[depth_ - 1];
    const size_t hash = std::hash<std::string_view>{}(key);
    for (size_t i = 0; i < level.count; ++i)
      if (level.hashes[i] == hash && level.keys[i] == key) {
        level.current = i;
        Report();
        return dom_.key(key);
      }
    if (level.count == level.keys.size()) {
      level.keys.emplace_back();
      level.hashes.emplace_back();
    }
    level.keys[level.count] = key;
    level.hashes[level.count] = hash;
    level.current = level.count++;
    return dom_.key(key);
  }
  template <class Exception>
  bool parse_error(std::size_t position, const std::string&, const Exception& e) {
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
    bool object = false;
    size_t count = 0;    // keys so far in an object, elements so far in a list
    size_t current = 0;  // the key being read, in an object
    std::vector<std::string> keys;
    std::vector<size_t> hashes;
  };

  // A value begins: in a list, it is the next element.
  bool Value() {
    if (depth_ > 0 && !levels_[depth_ - 1].object) ++levels_[depth_ - 1].count;
    return true;
  }

  void Push(bool object) {
    if (depth_ == levels_.size()) levels_.emplace_back();
    Level& level = levels_[depth_++];
    level.object = object;
    level.count = 0;
  }

  void Report() {
    std::vector<std::unique_ptr<LoadContext::Scope>> scopes;
    for (size_t d = 0; d < depth_; ++d) {
      const Level& level = levels_[d];
      if (level.object) scopes.push_back(std::make_unique<LoadContext::Scope>(ctx_, level.keys[level.current]));
      else scopes.push_back(std::make_unique<LoadContext::Scope>(ctx_, level.count - 1));
    }
    const Level& level = levels_[depth_ - 1];
    ctx_.Error("the key \"" + level.keys[level.current] + "\" is written twice; only one may be given");
  }

  nlohmann::detail::json_sax_dom_parser<Json> dom_;
  std::string_view text_;
  LoadContext& ctx_;
  std::vector<Level> levels_;
  size_t depth_ = 0;
};

}  // namespace

std::optional<nlohmann::json> ParseJsonText(std::string_view text, LoadContext& ctx) {
  int errorsBefore = ctx.ErrorCount();
  nlohmann::json root;
  CheckedDocument document(root, text, ctx);
  if (!nlohmann::json::sax_parse(text.begin(), text.end(), &document) || ctx.ErrorCount() != errorsBefore)
    return std::nullopt;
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
