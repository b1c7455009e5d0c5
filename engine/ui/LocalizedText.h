#pragma once

#include "engine/core/Component.h"
#include "engine/platform/Localization.h"

namespace engine {

// Shows the text of `key` in the selected language on the object's UIText (or, in the world,
// its TextMesh), and follows every change of language at once.
class LocalizedText : public Component, public LocaleListener {
  ENGINE_CLASS(LocalizedText, Component)

 public:
  TextKey key;

  // Shows another key (a panel that says something else now).
  void SetKey(const std::string& value);
  void OnLocaleChanged() override { Apply(); }
  // Room for a text of `bytes` in whatever shows it, so that showing one allocates nothing.
  void ReserveRoom(size_t bytes);

  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  void Apply();
};

}  // namespace engine
