/*
 * Turns the text of a JSON file into a parsed document and compares an object's keys with a list
 * of accepted ones, with problems reported through the caller's LoadContext. Malformed text does
 * not throw at the caller: the parser's exceptions become an error and an empty result.
 */
#include "engine/scene/JsonFile.h"

#include <fstream>
#include <sstream>

namespace engine {
namespace {

// Line and column of a byte offset, for syntax errors.
std::string Where(const std::string& text, size_t offset) {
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

}  // namespace

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, LoadContext& ctx) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    ctx.Error("cannot open file " + file.string());
    return std::nullopt;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string text = buffer.str();
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    std::string message = e.what();
    // nlohmann's message starts with "[json.exception.parse_error.101] parse error at line..."
    if (auto colon = message.find(": "); colon != std::string::npos) message = message.substr(colon + 2);
    // The parser counts bytes from 1 while Where takes an offset from 0; the test for 0 keeps the
    // unsigned subtraction from wrapping around.
    ctx.Error("bad JSON at " + Where(text, e.byte == 0 ? 0 : e.byte - 1) + ": " + message);
    return std::nullopt;
  } catch (const nlohmann::json::exception& e) {
    // A number too large for a double, say: the parser reports it outside parse_error.
    std::string message = e.what();
    if (auto bracket = message.find("] "); bracket != std::string::npos) message = message.substr(bracket + 2);
    ctx.Error("bad JSON: " + message);
    return std::nullopt;
  }
}

void CheckKeys(const nlohmann::json& object, std::initializer_list<const char*> allowed, LoadContext& ctx,
               std::string_view what) {
  // The walk goes on after an unknown key, so one call reports them all. The value must be an
  // object: array iterators have no key().
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool known = false;
    for (const char* a : allowed)
      if (it.key() == a) known = true;
    if (!known) ctx.ErrorAt(it.key(), "unknown key \"" + it.key() + "\" of " + std::string(what));
  }
}

}  // namespace engine
