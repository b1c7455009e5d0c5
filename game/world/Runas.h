#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/DataCheck.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

// A rune stone: each untagged object that touches it turns it to its next sprite, round the
// list, with its sound. With no sprites a touch changes nothing.
class Runas : public engine::Component {
  ENGINE_CLASS(Runas, engine::Component)

 public:
  std::vector<engine::SpriteFrame> sprites;
  int spriteIndex = 0;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;  // its own, found before the first frame
  engine::Ref<engine::AudioSource> audioSource;        // the first on the stone or its children

  void OnFirstFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void CheckData(engine::DataCheck& check) const;
  void Show(int index);
};

}  // namespace game
