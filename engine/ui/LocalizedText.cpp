/*
 * Copies the text of `key` into the label on the same object whenever the component is enabled,
 * the key changes or the language does. It listens for language changes only while enabled, and
 * OnEnabled applies the text again to catch up on what it missed. A content check for the string
 * tables is registered here too.
 */
#include "engine/ui/LocalizedText.h"

#include "engine/core/ClassBuilder.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ContentCheck.h"
#include "engine/ui/UIGraphic.h"

namespace engine {

void LocalizedText::Describe(ClassBuilder<LocalizedText>& c) {
  c.Field("key", &LocalizedText::key).Method<&LocalizedText::SetKey>("SetKey");
}

namespace {

// The string tables themselves: each loads clean, and every key one language has (or code
// shows) is in every other.
void CheckStringTables(const std::string& path, LoadContext& ctx) {
  // One call loads the whole folder, so the other files are skipped to keep each problem from
  // being reported once per file.
  if (path != "locale/locales.json") return;
  std::vector<std::string> errors;
  auto tables = Localization::LoadFolder(Assets::Resolve("locale"), "locale/", errors);
  for (auto& e : errors) ctx.AddLine(std::move(e));
  for (auto& m : tables->MissingTexts()) ctx.AddLine(std::move(m));
}

// The variable exists for its initializer, which registers the check during static initialization.
const bool kStringTables [[maybe_unused]] = RegisterContentKind("locale", {".json"}, CheckStringTables);

}  // namespace

void LocalizedText::SetKey(const std::string& value) {
  key.id = Intern(value);
  // While disabled only the key is stored; OnEnabled shows it later.
  if (IsActiveAndEnabled()) Apply();
}

void LocalizedText::OnEnabled() {
  Localization::AddListener(this);
  Apply();
}

void LocalizedText::OnDisabled() { Localization::RemoveListener(this); }
void LocalizedText::OnDestroyed() { Localization::RemoveListener(this); }

void LocalizedText::ReserveRoom(size_t bytes) {
  if (UIText* label = GetComponent<UIText>()) label->text.reserve(bytes);
  else if (TextMesh* mesh = GetComponent<TextMesh>()) mesh->text.reserve(bytes);
}

void LocalizedText::Apply() {
  // With an empty key the label keeps the text it already has.
  if (key.Empty()) return;
  const std::string& text = key.Text();
  if (UIText* label = GetComponent<UIText>()) label->text = text;
  else if (TextMesh* mesh = GetComponent<TextMesh>()) mesh->text = text;
}

}  // namespace engine
