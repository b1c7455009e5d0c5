#include "engine/render/SpriteRenderer.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Log.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void SpriteRenderer::Describe(ClassBuilder<SpriteRenderer>& c) {
  c.Field("sprite", &SpriteRenderer::sprite)
      .Field("frame", &SpriteRenderer::frame)
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY)
      .Field("sortingLayer", &SpriteRenderer::sortingLayer)
      .Field("sortingOrder", &SpriteRenderer::sortingOrder);
}

// A frame the sheet does not have shows nothing; the designer hears about it once.
void SpriteRenderer::OnCreated() {
  if (sprite && !sprite->HasFrame(frame))
    Log::Error("SpriteRenderer " + Owner().Path() + ": frame " + std::to_string(frame) + " is not in " +
               sprite->Path() + " (frames 0 to " + std::to_string(sprite->FrameCount() - 1) + ")");
}

void SpriteRenderer::OnEnabled() {
  Owner().Watch(WatchChannel::Render);
  RenderWorld::Of(GetScene()).sprites.Add(this, renderSlot_, RenderWorld::SpotOf(Owner()));
}

void SpriteRenderer::OnDisabled() {
  if (GetScene().TearingDown()) return;  // the render world goes after every object, as it is
  Owner().Unwatch(WatchChannel::Render);
  if (auto* world = GetScene().System<RenderWorld>()) world->sprites.Remove(renderSlot_);
}

}  // namespace engine
