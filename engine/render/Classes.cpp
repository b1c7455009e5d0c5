#include "engine/render/Classes.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/SceneSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TileMap.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

// One line per class of the module: a new class adds its own.
void RegisterRenderClasses() {
  RegisterClass<Camera>();
  RegisterClass<ParticleEffect>();
  RegisterClass<SpriteRenderer>();
  RegisterClass<TextMesh>();
  RegisterClass<TileMap>();
  RegisterClass<TrailRenderer>();
  RegisterClass<VirtualCamera>();
  // The module's scene systems.
  SceneSystems::Register<RenderWorld>("RenderWorld");
  SceneSystems::Register<CameraBrain>("CameraBrain");
}

}  // namespace engine
