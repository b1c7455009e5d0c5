#include "engine/render/CameraBrain.h"

#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

void CameraBrain::Add(VirtualCamera& shot) {
  shot.activationSerial_ = nextSerial_++;
  shots_.Add(&shot, shot.brainSlot_);
  Apply();
}

void CameraBrain::Remove(VirtualCamera& shot) {
  shots_.Remove(shot.brainSlot_);
  Apply();
}

VirtualCamera* CameraBrain::LiveShot() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* s : shots_.Items())
    if (!best || s->priority > best->priority ||
        (s->priority == best->priority && s->activationSerial_ > best->activationSerial_))
      best = s;
  return best;
}

void CameraBrain::Apply() {
  VirtualCamera* shot = LiveShot();
  Camera* camera = driven_.Get();
  if (!shot) {
    if (camera) {
      camera->Owner().SetPosition(ownPosition_);
      camera->orthographicSize = ownSize_;
    }
    driven_.Reset();
    return;
  }
  if (!camera) {
    camera = Camera::Main(scene_);
    if (!camera) return;
    driven_ = camera;
    ownPosition_ = camera->Owner().Position();
    ownSize_ = camera->orthographicSize;
  }
  Vec3 p = shot->Owner().Position();
  camera->Owner().SetPosition({p.x, p.y, camera->Owner().Position().z});
  camera->orthographicSize = shot->orthographicSize;
}

}  // namespace engine
