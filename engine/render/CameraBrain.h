#pragma once

#include <span>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/LiveList.h"

namespace engine {

class Camera;
class VirtualCamera;

// Per scene: which virtual camera drives the main camera. The camera's own position and size
// are kept while a shot drives it and put back when no shot is live. A shot that goes live
// with a blend time moves the view over from what was shown before, easing in and out.
class CameraBrain : public SceneSystem {
 public:
  static constexpr SystemSlot kSlot = SystemSlot::Cameras;
  explicit CameraBrain(Scene& scene) : scene_(scene) {}
  static CameraBrain& Of(Scene& scene) { return *scene.System<CameraBrain>(); }

  void Add(VirtualCamera& shot);
  void Remove(VirtualCamera& shot);
  // Puts the live shot's view onto the main camera (or gives the camera back).
  void Apply();
  // The shot driving the camera, or nullptr.
  VirtualCamera* LiveShot() const;
  std::span<VirtualCamera* const> Shots() const { return shots_.Items(); }
  void EndFrame() override;

 private:
  Scene& scene_;
  LiveList<VirtualCamera> shots_;
  Ref<Camera> driven_;
  Ref<VirtualCamera> current_;
  Vec2 blendFrom_;
  float blendFromSize_ = 5;
  float blendElapsed_ = 0, blendDuration_ = 0;
  Vec3 ownPosition_;
  float ownSize_ = 5;
  uint64_t nextSerial_ = 1;
};

}  // namespace engine
