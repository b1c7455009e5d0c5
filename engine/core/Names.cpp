#include "engine/core/Names.h"

#include <deque>
#include <unordered_map>

namespace engine {
namespace {

struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct NameTable {
  std::deque<std::string> texts{""};  // deque: the views in `ids` stay valid as it grows
  std::unordered_map<std::string_view, NameId, TextHash, std::equal_to<>> ids{{texts.front(), kNoName}};
};

// Never destroyed: names are read by destructors of other process-wide objects at exit.
NameTable& Table() {
  static auto* table = new NameTable();
  return *table;
}

}  // namespace

NameId Intern(std::string_view text) {
  NameTable& t = Table();
  if (auto it = t.ids.find(text); it != t.ids.end()) return it->second;
  t.texts.emplace_back(text);
  NameId id = static_cast<NameId>(t.texts.size() - 1);
  t.ids.emplace(t.texts.back(), id);
  return id;
}

NameId FindName(std::string_view text) {
  NameTable& t = Table();
  auto it = t.ids.find(text);
  return it == t.ids.end() ? kNoName : it->second;
}

const std::string& NameText(NameId id) {
  NameTable& t = Table();
  return id < t.texts.size() ? t.texts[id] : t.texts.front();
}

}  // namespace engine
