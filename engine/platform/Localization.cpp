/*
 * Maps text keys to the selected language's strings and tells listeners when the language changes.
 * LoadFolder or FromTables builds an instance, Install makes it the process-wide one, and Text
 * then looks keys up through Get. The locale list and the table list run in parallel, so one index
 * serves both. Listeners and code-declared keys belong to the process rather than to an instance,
 * so they outlast an Install.
 */
#include "engine/platform/Localization.h"

#include <algorithm>
#include <set>

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Holds an instance from the first call on, and Install puts an empty one in place of null, which
// is why Get can dereference it unchecked.
std::unique_ptr<Localization>& Installed() {
  static std::unique_ptr<Localization> instance = Localization::FromTables({});
  return instance;
}

// The pointers are not owned: a listener has to be removed before it is destroyed, or the next
// change calls into freed memory.
std::vector<LocaleListener*>& Listeners() {
  static std::vector<LocaleListener*> listeners;
  return listeners;
}

// The locale fills the upper 32 bits and the key the lower ones: locale 1 with key 5 gives
// 0x100000005. Locale -1 (none loaded) gets an upper half of its own.
uint64_t PairKey(int locale, NameId key) { return (static_cast<uint64_t>(locale) << 32) | key; }

}  // namespace

// The result is never null. An unusable list gives an instance without locales, while a bad table
// costs only what could not be read from it.
std::unique_ptr<Localization> Localization::LoadFolder(const std::filesystem::path& folder,
                                                       const std::string& contentPrefix,
                                                       std::vector<std::string>& errors) {
  auto loc = std::make_unique<Localization>();
  const std::string listName = contentPrefix + "locales.json";
  LoadContext listCtx(listName, &errors);
  auto list = ReadJsonFile(folder / "locales.json", listCtx);
  if (!list) return loc;
  // A root that is not an object is mapped to end(), so the test below covers a wrong root and a
  // missing key alike.
  const auto codes = list->is_object() ? list->find("locales") : list->end();
  if (codes == list->end() || !codes->is_array()) {
    listCtx.Error(Expected("{\"locales\": [\"en\", \"es\"]}", *list));
    return loc;
  }
  for (size_t i = 0; i < codes->size(); ++i) {
    LoadContext::Scope at(listCtx, "locales");
    LoadContext::Scope item(listCtx, i);
    const Json& code = (*codes)[i];
    if (!code.is_string() || code.get<std::string>().empty()) {
      listCtx.Error(Expected("a locale code such as \"en\"", code));
      continue;
    }
    // The name starts as the code, so a table without a usable "name" still has something to show.
    Locale locale{code.get<std::string>(), code.get<std::string>(), contentPrefix + code.get<std::string>() + ".json"};
    std::unordered_map<NameId, std::string> table;
    // Each table gets its own context, so its errors carry its own file name and not that of the
    // list.
    LoadContext ctx(locale.file, &errors);
    if (auto json = ReadJsonFile(folder / (locale.code + ".json"), ctx)) {
      if (!json->is_object()) {
        ctx.Error(Expected("{\"name\": ..., \"texts\": {...}}", *json));
      } else {
        CheckKeys(*json, {"name", "texts"}, ctx, "a string table");
        if (auto name = json->find("name"); name != json->end() && name->is_string()) locale.name = *name;
        else ctx.Error("a string table needs \"name\", the language's own name");
        auto texts = json->find("texts");
        if (texts == json->end() || !texts->is_object()) {
          ctx.Error("a string table needs \"texts\": {\"key\": \"text\", ...}");
        } else {
          LoadContext::Scope in(ctx, "texts");
          for (auto it = texts->begin(); it != texts->end(); ++it) {
            if (!it->is_string()) {
              ctx.ErrorAt(it.key(), Expected("a text", *it));
              continue;
            }
            table[Intern(it.key())] = it->get<std::string>();
          }
        }
      }
    }
    // Pushed even when the table failed to load: both lists must grow together. Such a locale
    // stays selectable, and its keys read as themselves.
    loc->locales_.push_back(std::move(locale));
    loc->tables_.push_back(std::move(table));
  }
  if (!loc->locales_.empty()) loc->selected_ = 0;
  return loc;
}

std::unique_ptr<Localization> Localization::FromTables(
    const std::vector<std::pair<std::string, std::unordered_map<std::string, std::string>>>& tables) {
  auto loc = std::make_unique<Localization>();
  for (const auto& [code, texts] : tables) {
    // The code doubles as the display name, and the file name is made up only for error lines.
    loc->locales_.push_back({code, code, "locale/" + code + ".json"});
    std::unordered_map<NameId, std::string> table;
    for (const auto& [key, text] : texts) table[Intern(key)] = text;
    loc->tables_.push_back(std::move(table));
  }
  if (!loc->locales_.empty()) loc->selected_ = 0;
  return loc;
}

Localization& Localization::Get() { return *Installed(); }

std::unique_ptr<Localization> Localization::Install(std::unique_ptr<Localization> localization) {
  if (!localization) localization = FromTables({});
  // After the swap Get already returns the new instance, while the old one lives on in
  // `localization` until the caller lets it go. Listeners therefore run with both alive.
  std::swap(Installed(), localization);
  NotifyListeners();
  return localization;
}

bool Localization::SelectLocale(int index) {
  if (index < 0 || index >= LocaleCount()) return false;
  // Selecting the current locale counts as success but tells nobody.
  if (index == selected_) return true;
  selected_ = index;
  NotifyListeners();
  return true;
}

const std::string& Localization::Text(NameId key) const {
  if (selected_ >= 0) {
    const auto& table = tables_[selected_];
    if (auto it = table.find(key); it != table.end()) return it->second;
  }
  // insert reports true only the first time a pair is added, so a label that asks again on every
  // frame logs one line per locale and key.
  if (key != kNoName && reported_.insert(PairKey(selected_, key)).second) {
    const std::string where =
        selected_ >= 0 ? locales_[selected_].file : std::string("the string tables (none loaded)");
    Log::Error(where + ": no text for \"" + NameText(key) + "\"");
  }
  return NameText(key);
}

// Accepts any index, so callers need no range check of their own; -1 simply has no texts.
bool Localization::Has(int locale, NameId key) const {
  return locale >= 0 && locale < LocaleCount() && tables_[locale].count(key) > 0;
}

std::vector<std::string> Localization::MissingTexts() const {
  // The union of all tables' keys and the code keys, sorted by name so that the report does not
  // depend on hash order. If "en" has a and b while "es" has only a, the result is one line for b
  // in the "es" file.
  std::set<std::string> all;
  for (const auto& table : tables_)
    for (const auto& [key, text] : table) all.insert(NameText(key));
  for (NameId key : CodeKeys()) all.insert(NameText(key));
  std::vector<std::string> out;
  for (int i = 0; i < LocaleCount(); ++i)
    for (const std::string& key : all)
      if (!Has(i, FindName(key))) out.push_back(locales_[i].file + ": no text for \"" + key + "\"");
  return out;
}

namespace {
std::vector<NameId>& CodeKeyList() {
  static std::vector<NameId> keys;
  return keys;
}
}  // namespace

std::string Localization::Fill(std::string_view pattern, std::string_view value) {
  constexpr std::string_view kSlot = "{0}";
  std::string text(pattern);
  // Only the first slot is filled: "{0}/{0}" with "3" gives "3/{0}".
  if (const size_t at = text.find(kSlot); at != std::string::npos) text.replace(at, kSlot.size(), value);
  return text;
}

NameId Localization::CodeKey(std::string_view key) {
  NameId id = Intern(key);
  auto& keys = CodeKeyList();
  // A key declared in several places is listed once.
  if (std::find(keys.begin(), keys.end(), id) == keys.end()) keys.push_back(id);
  return id;
}

const std::vector<NameId>& Localization::CodeKeys() { return CodeKeyList(); }

void Localization::AddListener(LocaleListener* listener) {
  auto& list = Listeners();
  if (std::find(list.begin(), list.end(), listener) == list.end()) list.push_back(listener);
}

void Localization::ReserveListeners(size_t count) {
  auto& list = Listeners();
  list.reserve(list.size() + count);
}

void Localization::RemoveListener(LocaleListener* listener) {
  auto& list = Listeners();
  list.erase(std::remove(list.begin(), list.end(), listener), list.end());
}

void Localization::NotifyListeners() {
  // A copy: a listener may switch others on or off while it updates.
  const std::vector<LocaleListener*> listeners = Listeners();
  // The live list is searched again before each call, because an earlier listener may have
  // removed, and even destroyed, a later one. Listeners added during the round are not in the copy
  // and wait for the next change.
  for (LocaleListener* l : listeners)
    if (std::find(Listeners().begin(), Listeners().end(), l) != Listeners().end()) l->OnLocaleChanged();
}

void FieldCodec<TextKey>::Read(const Json& j, TextKey& out, LoadContext& ctx) {
  // On a wrong type `out` keeps the value it had.
  if (!j.is_string()) return ctx.Error(Expected("a text key such as \"menu.play\"", j));
  out.id = Intern(j.get<std::string>());
  if (!LoadContext::ContentCheckRunning() || out.Empty()) return;
  const Localization& loc = Localization::Get();
  // Checks against the installed instance, so the tables must be installed before content is
  // checked. Each locale that lacks the key gives its own error.
  for (int i = 0; i < loc.LocaleCount(); ++i)
    if (!loc.Has(i, out.id)) ctx.Error("no text for \"" + out.Key() + "\" in " + loc.LocaleAt(i).file);
}

}  // namespace engine
