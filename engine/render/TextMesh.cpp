/*
 * Exposes the text's fields and the SetText, Show and Hide methods to data, and lists the
 * component in the scene's RenderWorld from OnEnabled until OnDisabled, with renderSlot_ linking
 * the two.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/ClassBuilder.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void TextMesh::Describe(ClassBuilder<TextMesh>& c) {
  c.Field("text", &TextMesh::text)
      .Field("size", &TextMesh::size)
      .Field("color", &TextMesh::color)
      .Field("alignment", &TextMesh::alignment)
      .Field("sortingLayer", &TextMesh::sortingLayer)
      .Field("sortingOrder", &TextMesh::sortingOrder)
      .Method<&TextMesh::SetText>("SetText")
      .Method<&TextMesh::Show>("Show")
      .Method<&TextMesh::Hide>("Hide");
}

void TextMesh::OnEnabled() { RenderWorld::Of(GetScene()).texts.Add(this, renderSlot_); }
void TextMesh::OnDisabled() {
  // Without a render world there is no list to leave.
  if (auto* world = GetScene().System<RenderWorld>()) world->texts.Remove(renderSlot_);
}

}  // namespace engine
