#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Names.h"

namespace engine {

// Told when the selected locale changes, so that what is on screen follows at once.
class LocaleListener {
 public:
  virtual void OnLocaleChanged() = 0;

 protected:
  ~LocaleListener() = default;
};

// The game's languages: an ordered list of available locales, one selected locale, and a
// string table per locale mapping text keys ("menu.play") to what the player reads.
//
// Data: content/locale/locales.json lists the locale codes in order ({"locales": ["en", "es"]});
// content/locale/CODE.json holds {"name": "English", "texts": {"menu.play": "Play", ...}}.
// A key that the selected locale lacks shows as the key itself and is logged once.
//
// Main thread only.
class Localization {
 public:
  struct Locale {
    std::string code;  // "en"
    std::string name;  // "English", in its own language
    std::string file;  // "locale/en.json", for error lines
  };

  // Loads the locale list and every table of `folder` (content/locale). Problems go to
  // `errors`, one line each, named after `contentPrefix` + file ("locale/es.json: ...");
  // whatever could be read is kept.
  static std::unique_ptr<Localization> LoadFolder(const std::filesystem::path& folder, const std::string& contentPrefix,
                                                  std::vector<std::string>& errors);
  // One locale per code, with the given texts (tests and tools).
  static std::unique_ptr<Localization> FromTables(
      const std::vector<std::pair<std::string, std::unordered_map<std::string, std::string>>>& tables);

  // The process-wide instance; an empty one (no locales) until the app installs one.
  static Localization& Get();
  // Makes `localization` the process-wide one (listeners are told) and returns the previous one.
  static std::unique_ptr<Localization> Install(std::unique_ptr<Localization> localization);

  int LocaleCount() const { return static_cast<int>(locales_.size()); }
  const Locale& LocaleAt(int index) const { return locales_[index]; }
  // -1 only when there is no locale at all; 0 at start.
  int SelectedIndex() const { return selected_; }
  // Selects the locale at `index` of the available list; out of range changes nothing and
  // returns false. Listeners are told of every change.
  bool SelectLocale(int index);

  // The text of `key` in the selected locale. A key it lacks reads as the key itself, with one
  // error line the first time.
  const std::string& Text(NameId key) const;
  const std::string& Text(std::string_view key) const { return Text(Intern(key)); }
  bool Has(int locale, NameId key) const;

  // `pattern` with its "{0}" replaced by `value` ("{0} %" and "57" give "57 %"); a pattern
  // without "{0}" comes back as it is.
  static std::string Fill(std::string_view pattern, std::string_view value);

  // Every key that some locale has and another lacks: "locale/es.json: no text for "menu.play"".
  std::vector<std::string> MissingTexts() const;

  // Keys that code (not data) shows, declared once by the code that uses them so that the
  // content check can hold every table to them.
  static NameId CodeKey(std::string_view key);
  static const std::vector<NameId>& CodeKeys();

  static void AddListener(LocaleListener* listener);
  static void RemoveListener(LocaleListener* listener);
  // Room for `count` more listeners than there are now (a loaded scene's labels, before they
  // first show).
  static void ReserveListeners(size_t count);

 private:
  static void NotifyListeners();

  std::vector<Locale> locales_;
  std::vector<std::unordered_map<NameId, std::string>> tables_;
  int selected_ = -1;
  mutable std::unordered_set<uint64_t> reported_;  // (locale, key) pairs already logged as missing
};

// A text key in designer data ("menu.play"). While the content is checked, a key that some
// locale lacks is an error of the file that names it.
struct TextKey {
  NameId id = kNoName;
  bool Empty() const { return id == kNoName; }
  const std::string& Key() const { return NameText(id); }
  // The text in the selected locale.
  const std::string& Text() const { return Localization::Get().Text(id); }
};

template <>
struct FieldCodec<TextKey> {
  static std::string TypeName() { return "text key"; }
  static void Read(const Json& j, TextKey& out, LoadContext& ctx);
  static Json Write(const TextKey& v) { return v.Key(); }
};

}  // namespace engine
