#pragma once

#include "engine/core/Component.h"
#include "engine/core/DataCheck.h"
#include "engine/render/VirtualCamera.h"

namespace game {

// Keeps the player, and optionally one enemy, inside the rectangle the camera shows: a
// rectangle centred on this component's object, as large as the virtual camera's lens when
// the scene started (a later change of the screen's shape does not move it).
class ConfinarPlayerCamara : public engine::Component {
  ENGINE_CLASS(ConfinarPlayerCamara, engine::Component)

 public:
  engine::Ref<engine::VirtualCamera> _camera;
  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::GameObject> enemy;  // optional
  float cameraHeight = 0;                 // half the visible height, set before the first frame
  float cameraWidth = 0;                  // half the visible width

  void OnFirstFrame() override;
  void OnLateFrame() override;

 private:
  void CheckData(engine::DataCheck& check) const;
  void RestrictMovement(const engine::Ref<engine::GameObject>& target) const;
};

}  // namespace game
