#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace game {

// The first-run language choice: until a language has been picked once, shows `image` and
// runs the game at `_velocidad` (0 holds it) under it. The language buttons call BotonIdioma.
class InicioIdioma : public engine::Component {
  ENGINE_CLASS(InicioIdioma, engine::Component)

 public:
  static constexpr std::string_view ImageShownKey = "ImageShown";

  engine::Ref<engine::GameObject> image;
  float _velocidad = 0;
  float _backUpScaleTime = 1;
  float _backUpScaleFixed = 0;

  // Records that the image was answered (on disk at once) and gives time back.
  void BotonIdioma();

  void OnCreated() override;
  void OnFirstFrame() override;
};

}  // namespace game
