/*
 * Opens a chest once hits have used up its health, then releases its items in timed waves.
 * AddDamage starts VisualFeedback on each hit and GetChestItem when health runs out. The sequences
 * work on shared members: itemPicked shuts the opening branch after the first wave, and
 * _ContarItems keeps the number of waves released.
 */
#include "game/economy/Cofre.h"

#include "engine/core/ClassBuilder.h"
#include "game/common/SavedProgress.h"

namespace game {

void Cofre::Describe(engine::ClassBuilder<Cofre>& c) {
  c.Field("_anim", &Cofre::_anim)
      .Field("ItemsCofre", &Cofre::ItemsCofre)
      .Field("ItemsCofre2", &Cofre::ItemsCofre2)
      .Field("ItemsCofre3", &Cofre::ItemsCofre3)
      .Field("ItemDelay", &Cofre::ItemDelay)
      .State("itemPicked", &Cofre::itemPicked)
      .Field("_CantidadItems", &Cofre::_CantidadItems)
      .State("_ContarItems", &Cofre::_ContarItems)
      .Field("totalhealth", &Cofre::totalhealth)
      .Field("health", &Cofre::health)
      .Field("_particulas", &Cofre::_particulas)
      .Field("_renderer", &Cofre::_renderer)
      .Field("_Audio", &Cofre::_Audio)
      .Method<&Cofre::AddDamage>("AddDamage")
      .Sequence("VisualFeedback", &Cofre::VisualFeedback)
      .Sequence("GetChestItem", &Cofre::GetChestItem);
}

void Cofre::OnCreated() {
  _anim = GetComponent<engine::Animator>();
  _renderer = GetComponent<engine::SpriteRenderer>();
  _Audio = GetComponent<engine::AudioSource>();
}

// Any value given to the health field is replaced, so totalhealth alone decides how much damage
// the chest takes.
void Cofre::OnFirstFrame() { health = totalhealth; }

void Cofre::AddDamage(int amount) {
  static const engine::NameId kOpen = engine::Intern("Cofre");
  health -= amount;
  // Enabled for the hit; VisualFeedback disables it again 0.2 s later.
  if (engine::AudioSource* audio = _Audio.Get()) audio->SetEnabled(true);
  StartSequence(VisualFeedback());
  // With 3 health left, a hit of 5 gives -2, which passes this test and is set to 0 below. Once
  // the first wave is out, hits give feedback only.
  if (health > 0 || itemPicked) return;
  // Every hit while the first wave is still due opens it again: one more release sequence.
  health = 0;
  if (engine::Animator* anim = _anim.Get()) anim->Play(kOpen);
  StartSequence(GetChestItem());
  SavedProgress::MarkCollected(Owner());
}

engine::Sequence Cofre::VisualFeedback() {
  if (engine::ParticleEffect* particles = _particulas.Get()) particles->Play();
  if (engine::SpriteRenderer* sprite = _renderer.Get()) sprite->SetColor(engine::Color::Red());
  co_await engine::Wait(0.2f);
  // The components are fetched again after the wait, since they may have gone in the meantime.
  if (engine::SpriteRenderer* sprite = _renderer.Get()) sprite->SetColor(engine::Color::White());
  if (engine::AudioSource* audio = _Audio.Get()) audio->SetEnabled(false);
}

engine::Sequence Cofre::GetChestItem() {
  // One sequence with 3 waves and a delay of 0.5 s releases them at 0.5, 1 and 1.5 s. With
  // _CantidadItems at 0 nothing comes out and itemPicked stays false.
  while (_ContarItems < _CantidadItems) {
    co_await engine::Wait(ItemDelay);
    engine::Vec3 here = Owner().Position();
    for (const engine::ObjectTemplate* item : {ItemsCofre, ItemsCofre2, ItemsCofre3})
      if (item) engine::Instantiate(GetScene(), *item, here, 0);
    itemPicked = true;
    _ContarItems += 1;
  }
}

}  // namespace game
