/*
 * Chooses the winning shot and writes its view onto the scene's main camera. Add, Remove and
 * EndFrame all end in Apply, which takes the camera over, starts a blend when the shot changes,
 * and restores the saved view once no shot is left.
 */
#include "engine/render/CameraBrain.h"

#include "engine/core/Time.h"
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

// The highest priority wins; on a tie, the shot added last, which has the larger serial.
VirtualCamera* CameraBrain::LiveShot() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* s : shots_.Items())
    if (!best || s->priority > best->priority ||
        (s->priority == best->priority && s->activationSerial_ > best->activationSerial_))
      best = s;
  return best;
}

void CameraBrain::EndFrame() {
  blendElapsed_ += Time::Delta();
  Apply();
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
    current_.Reset();
    return;
  }
  if (!camera) {
    camera = Camera::Main(scene_);
    if (!camera) return;
    driven_ = camera;
    ownPosition_ = camera->Owner().Position();
    ownSize_ = camera->orthographicSize;
  }
  if (current_.Get() != shot) {
    current_ = shot;
    // The blend starts from the view as it stands, so a shot that interrupts another blend carries
    // on without a jump.
    blendFrom_ = camera->Owner().Position().XY();
    blendFromSize_ = camera->orthographicSize;
    blendElapsed_ = 0;
    blendDuration_ = shot->blendTime;
  }
  Vec2 target = shot->Owner().Position().XY();
  float size = shot->orthographicSize;
  // A blend time of zero fails this test at once: the view cuts straight over and nothing is
  // divided by zero.
  if (blendElapsed_ < blendDuration_) {
    float t = blendElapsed_ / blendDuration_;
    // Smoothstep: a quarter of the time covers 0.0625 * 2.5, about 0.156 of the way.
    t = t * t * (3 - 2 * t);
    target = blendFrom_ + (target - blendFrom_) * t;
    size = blendFromSize_ + (size - blendFromSize_) * t;
  }
  camera->Owner().SetPosition({target.x, target.y, camera->Owner().Position().z});
  camera->orthographicSize = size;
}

}  // namespace engine
