#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/DataCheck.h"
#include "engine/physics/Colliders.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/PlatafromaMovil.h"
#include "game/world/PuzzleCastillo1.h"

namespace game {

// Watches two stones. While both show `requiredSprite` it shows that sprite too, lights
// `_luz` and opens its trigger area (its BoxCollider, disabled in data until then); the
// player's touch there starts the platform `script` and the rising body `script2`. A stone
// that turns away stops the platform; turned back, the platform starts again.
class VerificadorPiedras : public engine::Component {
  ENGINE_CLASS(VerificadorPiedras, engine::Component)

 public:
  engine::Ref<engine::GameObject> primeraPiedra;
  engine::Ref<engine::GameObject> segundaPiedra;
  engine::SpriteFrame requiredSprite;
  engine::SpriteFrame spriteMadre;       // its own sprite while the stones do not match
  engine::Ref<PlatafromaMovil> script;   // optional
  engine::Ref<PuzzleCastillo1> script2;  // optional
  engine::Ref<engine::GameObject> _luz;  // optional
  // Found before the first frame:
  engine::Ref<engine::SpriteRenderer> primeraPiedraRenderer;
  engine::Ref<engine::SpriteRenderer> segundaPiedraRenderer;
  engine::Ref<engine::SpriteRenderer> miSpriteRenderer;
  engine::Ref<engine::BoxCollider> Box2d;
  engine::Ref<engine::AudioSource> _audio;

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void CheckData(engine::DataCheck& check) const;
  bool Shows(const engine::Ref<engine::SpriteRenderer>& stone) const;
  void Show(const engine::SpriteFrame& sprite);

  bool started_ = false;  // the player has started the platform
};

}  // namespace game
