#include "engine/render/SpriteRenderer.h"

#include "engine/core/ClassBuilder.h"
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
ENGINE_REGISTER(SpriteRenderer);

void SpriteRenderer::OnEnabled() { RenderWorld::Of(GetScene()).sprites.Add(this, renderSlot_); }
void SpriteRenderer::OnDisabled() {
  if (auto* world = GetScene().System<RenderWorld>()) world->sprites.Remove(renderSlot_);
}

}  // namespace engine
