#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/render/LiveList.h"
#include "engine/render/ParticleEffect.h"

namespace engine {

class Camera;
class SpriteRenderer;
class TileMap;
class ParticleEffect;
class TrailRenderer;
class TextMesh;

// Per scene: the live world drawables, and the pass that turns them into the frame's draw
// list through the main camera, sorted by sorting layer and order.
class RenderWorld : public SceneSystem {
 public:
  static constexpr SystemSlot kSlot = SystemSlot::Render;
  explicit RenderWorld(Scene& scene) : scene_(scene) {}
  static RenderWorld& Of(Scene& scene) { return *scene.System<RenderWorld>(); }

  // Where a sprite's object is, kept up to date from its scene's changed objects (render
  // channel), so that culling reads one packed list instead of every sprite and object.
  struct SpriteSpot {
    Vec2 position;
    Vec2 scale;  // absolute
  };
  static SpriteSpot SpotOf(const GameObject& o);

  LiveList<Camera> cameras;
  LiveList<SpriteRenderer, SpriteSpot> sprites;
  LiveList<TileMap> tileMaps;
  LiveList<ParticleEffect> particles;
  LiveList<TrailRenderer> trails;
  LiveList<TextMesh> texts;

  struct View;

  // Clears `out` to the camera's background and adds the world's drawables; with no camera
  // the list stays empty.
  void Build(DrawList& out);

  // Advances the particle effects that are playing.
  void Animate(float dt) override;

 private:
  friend class ParticleEffect;
  struct SortItem {
    int64_t key;
    uint32_t tie;  // stable order between equal keys
    uint8_t kind;
    const void* item;
  };
  // Only what the view shows goes on to the sort: a level's size costs one test per drawable.
  void Collect(const View& view, Vec2 cameraCenter);
  static bool TileMapShows(const TileMap& m, const View& view, Vec2 cameraCenter);
  void Emit(const SortItem& item, const Camera& camera, const View& view, DrawList& out);
  void EmitImage(const TileMap& map, Vec2 origin, const Camera& camera, const View& view, DrawList& out);

  void RefreshSpots();

  Scene& scene_;
  std::vector<SortItem> order_;
  LiveList<ParticleEffect> playingParticles_;
  ParticlePool particlePool_;
  bool drawRoomTaken_ = false;
};

// Sort key of a sorting layer and order: layers back to front, then order within the layer.
int64_t SortKey(int layerOrder, int sortingOrder);

}  // namespace engine
