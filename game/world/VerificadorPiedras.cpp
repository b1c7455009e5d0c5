/*
 * Compares the frames of two stones with `requiredSprite` in each frame and switches its own
 * sprite, light and platform to match. OnFirstFrame finds the renderers, the box and the sound
 * that the other methods use. OnTriggerEnter makes the first start and sets `started_`, which lets
 * OnFrame start the platform again after a mismatch has stopped it.
 */
#include "game/world/VerificadorPiedras.h"

#include <string>
#include <utility>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/common/Shared.h"

namespace game {

void VerificadorPiedras::Describe(engine::ClassBuilder<VerificadorPiedras>& c) {
  c.Field("primeraPiedra", &VerificadorPiedras::primeraPiedra)
      .Field("segundaPiedra", &VerificadorPiedras::segundaPiedra)
      .Field("requiredSprite", &VerificadorPiedras::requiredSprite)
      .Field("spriteMadre", &VerificadorPiedras::spriteMadre)
      .Field("script", &VerificadorPiedras::script)
      .Field("script2", &VerificadorPiedras::script2)
      .Field("_luz", &VerificadorPiedras::_luz)
      .Field("primeraPiedraRenderer", &VerificadorPiedras::primeraPiedraRenderer)
      .Field("segundaPiedraRenderer", &VerificadorPiedras::segundaPiedraRenderer)
      .Field("miSpriteRenderer", &VerificadorPiedras::miSpriteRenderer)
      .Field("Box2d", &VerificadorPiedras::Box2d)
      .Field("_audio", &VerificadorPiedras::_audio)
      .Check(&VerificadorPiedras::CheckData);
}

void VerificadorPiedras::CheckData(engine::DataCheck& check) const {
  for (auto [stone, field] : {std::pair{&primeraPiedra, "primeraPiedra"}, std::pair{&segundaPiedra, "segundaPiedra"}})
    if (check.Required(*stone, field) && !(*stone)->GetComponent<engine::SpriteRenderer>())
      check.Problem(std::string(field) + " (" + (*stone)->Path() + ") has no SpriteRenderer to show its sprite");
  if (!requiredSprite.sheet) check.Problem("requiredSprite is not set");
  if (!spriteMadre.sheet) check.Problem("spriteMadre is not set");
  check.NeedsOwn<engine::SpriteRenderer>();
  check.NeedsOwn<engine::BoxCollider>();
}

void VerificadorPiedras::OnFirstFrame() {
  // A stone that is not set leaves its renderer reference empty; Shows then returns false, so the
  // pair never matches.
  if (primeraPiedra) primeraPiedraRenderer = primeraPiedra->GetComponent<engine::SpriteRenderer>();
  if (segundaPiedra) segundaPiedraRenderer = segundaPiedra->GetComponent<engine::SpriteRenderer>();
  Box2d = GetComponent<engine::BoxCollider>();
  _audio = Owner().GetComponentInChildren<engine::AudioSource>();
  miSpriteRenderer = GetComponent<engine::SpriteRenderer>();
  Show(spriteMadre);
}

void VerificadorPiedras::OnFrame() {
  if (Shows(primeraPiedraRenderer) && Shows(segundaPiedraRenderer)) {
    Show(requiredSprite);
    // Repeated in each matching frame. Once OnTriggerEnter has had the box destroyed, Get finds
    // none and this step is skipped.
    if (engine::BoxCollider* area = Box2d.Get()) area->SetEnabled(true);
    SetActive(_luz, true);
    // Once started by the player the trigger is gone, so the match itself restarts the platform.
    if (started_)
      if (PlatafromaMovil* platform = script.Get()) platform->SetEnabled(true);
  } else {
    Show(spriteMadre);
    // Only the platform is stopped by a mismatch; `script2`, once enabled, is left running.
    if (PlatafromaMovil* platform = script.Get()) platform->SetEnabled(false);
    SetActive(_luz, false);
  }
}

void VerificadorPiedras::OnTriggerEnter(engine::Collider& other) {
  if (!IsPlayer(other.Owner())) return;
  started_ = true;
  if (PlatafromaMovil* platform = script.Get()) platform->SetEnabled(true);
  if (PuzzleCastillo1* riser = script2.Get()) riser->SetEnabled(true);
  // The box goes 0.5 s after the touch and the light after 0.1 s. Without its box the area cannot
  // be entered again, so OnFrame alone controls the platform from then on.
  GetScene().Destroy(Box2d.Get(), 0.5f);
  if (engine::AudioSource* audio = _audio.Get()) audio->Play();
  GetScene().Destroy(_luz.Get(), 0.1f);
}

bool VerificadorPiedras::Shows(const engine::Ref<engine::SpriteRenderer>& stone) const {
  const engine::SpriteRenderer* renderer = stone.Get();
  // The sheet test keeps an unset `requiredSprite` from matching a stone that has no frame either.
  return renderer && requiredSprite.sheet && renderer->Frame() == requiredSprite;
}

void VerificadorPiedras::Show(const engine::SpriteFrame& sprite) {
  if (engine::SpriteRenderer* renderer = miSpriteRenderer.Get()) renderer->SetFrame(sprite);
}

}  // namespace game
