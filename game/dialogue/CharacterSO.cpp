/*
 * Binds a speaker's name and portrait to the keys that data uses.
 */
#include "game/dialogue/CharacterSO.h"

#include "engine/core/ClassBuilder.h"

namespace game {

void CharacterSO::Describe(engine::ClassBuilder<CharacterSO>& c) {
  c.Field("fullname", &CharacterSO::fullname).Field("portrait", &CharacterSO::portrait);
}

}  // namespace game
