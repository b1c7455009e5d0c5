#pragma once

#include "engine/core/Component.h"
#include "engine/core/DataCheck.h"
#include "engine/render/TextMesh.h"

namespace game {

// A sign whose text (a TextMesh on the sign or a child) shows only while the player is near.
class Letrero : public engine::Component {
  ENGINE_CLASS(Letrero, engine::Component)

 public:
  engine::Ref<engine::TextMesh> _meshRenderer;  // found before the first frame

  void OnFirstFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void CheckData(engine::DataCheck& check) const;
};

}  // namespace game
