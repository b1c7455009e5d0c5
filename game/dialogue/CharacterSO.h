#pragma once

#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/DataAsset.h"

namespace game {

// A speaking character: the name shown above its portrait (also how the dialogue panel tells
// which side speaks) and the portrait.
class CharacterSO : public engine::DataAsset {
  ENGINE_CLASS(CharacterSO, engine::DataAsset)

 public:
  std::string fullname;
  engine::SpriteFrame portrait;
};

}  // namespace game
