/*
 * Steps through the list `sprites`, one entry for each untagged collider that enters, and plays a
 * sound with the step. OnFirstFrame finds the renderer and the audio source, which OnTriggerEnter
 * and Show then use.
 */
#include "game/world/Runas.h"

#include <string>

#include "engine/core/ClassBuilder.h"
#include "engine/physics/Collider.h"
#include "game/world/LevelExit.h"

namespace game {

void Runas::Describe(engine::ClassBuilder<Runas>& c) {
  c.Field("sprites", &Runas::sprites)
      .Field("spriteIndex", &Runas::spriteIndex)
      .Field("spriteRenderer", &Runas::spriteRenderer)
      .Field("audioSource", &Runas::audioSource)
      .Check(&Runas::CheckData);
}

void Runas::CheckData(engine::DataCheck& check) const {
  check.NeedsOwn<engine::SpriteRenderer>();
  for (size_t i = 0; i < sprites.size(); ++i)
    if (!sprites[i].sheet) check.Problem("sprites/" + std::to_string(i) + " is not set");
}

void Runas::OnFirstFrame() {
  audioSource = Owner().GetComponentInChildren<engine::AudioSource>();
  spriteRenderer = GetComponent<engine::SpriteRenderer>();
  if (!sprites.empty()) Show(0);
}

void Runas::OnTriggerEnter(engine::Collider& other) {
  if (!LevelExit::IsUntagged(other.Owner()) || sprites.empty()) return;
  const int count = static_cast<int>(sprites.size());
  // The second % keeps the index in range even when it starts negative: with 4 sprites, 3 goes on
  // to 0, and -3 gives -2, then 2.
  spriteIndex = ((spriteIndex + 1) % count + count) % count;
  Show(spriteIndex);
  if (engine::AudioSource* audio = audioSource.Get()) audio->Play();
}

void Runas::Show(int index) {
  if (engine::SpriteRenderer* renderer = spriteRenderer.Get()) renderer->SetFrame(sprites[static_cast<size_t>(index)]);
}

}  // namespace game
