#include "engine/render/RenderWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TileMap.h"
#include "engine/render/TrailRenderer.h"

namespace engine {
namespace {

enum ItemKind : uint8_t { kSprite, kTileMap, kParticles, kTrail, kText };

Color Lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

// The visible world rectangle of a camera.
struct RenderWorld::View {
  float left, right, bottom, top;
  bool Overlaps(float l, float r, float b, float t) const { return r >= left && l <= right && t >= bottom && b <= top; }
};

namespace {

RenderWorld::View VisibleRect(const Camera& camera) {
  const float ppu = camera.PixelsPerUnit();
  const Vec2 center = camera.Owner().Position().XY();
  const float halfW = Screen::Width() * 0.5f / ppu, halfH = Screen::Height() * 0.5f / ppu;
  return {center.x - halfW, center.x + halfW, center.y - halfH, center.y + halfH};
}

}  // namespace

int64_t SortKey(int layerOrder, int sortingOrder) {
  return (static_cast<int64_t>(layerOrder) << 32) + (static_cast<int64_t>(sortingOrder) + 0x80000000LL);
}

namespace {

// Whether a sprite shows anything inside the view, with its drawn size (world units).
bool SpriteShows(const SpriteRenderer& s, const RenderWorld::View& view, float& w, float& h) {
  if (!s.HasVisibleFrame()) return false;
  const GameObject& o = s.Owner();
  Vec3 scale = o.Scale();
  Vec2 size = s.sprite->WorldSize();
  w = size.x * std::abs(scale.x);
  h = size.y * std::abs(scale.y);
  if (w <= 0 || h <= 0) return false;
  Vec2 pos = o.Position().XY();
  float reach = w + h;  // covers any rotation about any pivot inside the sprite
  return view.Overlaps(pos.x - reach, pos.x + reach, pos.y - reach, pos.y + reach);
}

}  // namespace

// Whether a tile layer has cells inside the view (placed as drawn: parallax layers lag behind
// the camera). An image layer is tested when it is drawn, copy by copy.
bool RenderWorld::TileMapShows(const TileMap& m, const View& view, Vec2 cameraCenter) {
  if (m.cellSize <= 0) return false;
  if (m.image_) return true;
  if (m.sheets_.empty()) return false;
  const Vec2 origin = m.DrawOrigin(cameraCenter);
  return view.Overlaps(origin.x, origin.x + m.Columns() * m.cellSize, origin.y - m.Rows() * m.cellSize, origin.y);
}

RenderWorld::SpriteSpot RenderWorld::SpotOf(const GameObject& o) {
  Vec3 scale = o.Scale();
  return {o.Position().XY(), {std::abs(scale.x), std::abs(scale.y)}};
}

void RenderWorld::RefreshSpots() {
  for (const Ref<GameObject>& r : scene_.TakeChangedObjects(WatchChannel::Render))
    if (const GameObject* o = r.Get())
      for (const auto& c : o->Components())
        if (const auto* s = AsA<SpriteRenderer>(*c); s && s->renderSlot_ >= 0)
          sprites.ExtraAt(s->renderSlot_) = SpotOf(*o);
}

void RenderWorld::Collect(const View& view, Vec2 cameraCenter) {
  RefreshSpots();
  order_.clear();
  // Room for every drawable twice over and more: the camera showing more of the level, or
  // drawables spawned or switched on in play, do not grow the list (the first frame of a scene
  // makes its room).
  constexpr size_t kMoreDrawables = 512;
  const size_t drawables = tileMaps.Items().size() + sprites.Items().size() + particles.Items().size() +
                           trails.Items().size() + texts.Items().size();
  if (order_.capacity() < drawables) order_.reserve(2 * drawables + kMoreDrawables);
  auto add = [&](const auto* c, uint8_t kind) {
    order_.push_back(
        {SortKey(SortingLayers::Order(c->sortingLayer), c->sortingOrder), c->Owner().HandleIndex(), kind, c});
  };
  for (const TileMap* m : tileMaps.Items())
    if (TileMapShows(*m, view, cameraCenter)) add(m, kTileMap);
  // Every sprite is at most the largest sheet's side times its scale on each axis.
  const float side = SpriteSheet::LargestWorldSide();
  const auto spots = sprites.Extras();
  float w, h;
  for (size_t i = 0; i < spots.size(); ++i) {
    const SpriteSpot& p = spots[i];
    float reach = side * (p.scale.x + p.scale.y);
    if (!view.Overlaps(p.position.x - reach, p.position.x + reach, p.position.y - reach, p.position.y + reach))
      continue;
    if (SpriteShows(*sprites.Items()[i], view, w, h)) add(sprites.Items()[i], kSprite);
  }
  for (const ParticleEffect* e : particles.Items())
    if (e->AliveCount() > 0) add(e, kParticles);
  for (const TrailRenderer* t : trails.Items()) add(t, kTrail);
  for (const TextMesh* t : texts.Items())
    if (!t->text.empty()) add(t, kText);
  std::sort(order_.begin(), order_.end(), [](const SortItem& a, const SortItem& b) {
    if (a.key != b.key) return a.key < b.key;
    if (a.kind != b.kind) return a.kind < b.kind;
    return a.tie < b.tie;
  });
}

void RenderWorld::Animate(float dt) {
  // An effect that has stopped leaves the list (its slot takes the last one, visited next).
  for (size_t i = 0; i < playingParticles_.Items().size();) {
    ParticleEffect& e = *playingParticles_.Items()[i];
    e.Advance(dt);
    if (e.IsPlaying()) ++i;
    else playingParticles_.Remove(e.playingSlot_);
  }
}

void RenderWorld::Build(DrawList& out) {
  Camera* camera = Camera::Main(scene_);
  out.Begin(camera ? camera->backgroundColor : Color{0, 0, 0, 1});
  if (!camera) return;
  const View view = VisibleRect(*camera);
  Collect(view, camera->Owner().Position().XY());
  for (const SortItem& item : order_) Emit(item, *camera, view, out);
  if (!drawRoomTaken_) {
    // The scene's first picture, in the frame after its load: room for the world to show as
    // much again and more (the camera moving to a busier part, effects playing) in play.
    constexpr size_t kMoreCommands = 512;
    drawRoomTaken_ = true;
    out.Reserve(out.Size() + kMoreCommands, 0);
  }
}

void RenderWorld::Emit(const SortItem& item, const Camera& camera, const View& view, DrawList& out) {
  const float ppu = camera.PixelsPerUnit();

  switch (item.kind) {
    case kSprite: {
      const auto& s = *static_cast<const SpriteRenderer*>(item.item);
      float w, h;
      if (!SpriteShows(s, view, w, h)) return;  // again, for its drawn size
      const GameObject& o = s.Owner();
      Vec3 scale = o.Scale();
      // A negative scale mirrors the sprite about its pivot, as flipping a character does.
      bool flipX = s.flipX != (scale.x < 0), flipY = s.flipY != (scale.y < 0);
      Vec2 pivot = s.sprite->Pivot();
      float px = flipX ? 1 - pivot.x : pivot.x, py = flipY ? 1 - pivot.y : pivot.y;
      Vec2 pos = o.Position().XY();
      Vec2 topLeft = camera.WorldToScreen({pos.x - px * w, pos.y + (1 - py) * h});
      DrawCommand& c = out.Push(DrawCommand::Kind::Sprite, &s);
      c.x = topLeft.x;
      c.y = topLeft.y;
      c.w = w * ppu;
      c.h = h * ppu;
      c.pivotX = px * c.w;
      c.pivotY = (1 - py) * c.h;
      c.rotation = -o.Rotation();
      c.frame = s.Frame();
      c.src = s.sprite->FrameRect(s.frame);
      c.flipX = flipX;
      c.flipY = flipY;
      c.color = s.color;
      return;
    }
    case kTileMap: {
      const auto& m = *static_cast<const TileMap*>(item.item);
      if (m.cellSize <= 0) return;
      const Vec2 origin = m.DrawOrigin(camera.Owner().Position().XY());
      if (m.image_) return EmitImage(m, origin, camera, view, out);
      int firstColumn = std::max(0, static_cast<int>(std::floor((view.left - origin.x) / m.cellSize)));
      int lastColumn = std::min(m.Columns() - 1, static_cast<int>(std::floor((view.right - origin.x) / m.cellSize)));
      int firstRow = std::max(0, static_cast<int>(std::floor((origin.y - view.top) / m.cellSize)));
      int lastRow = std::min(m.Rows() - 1, static_cast<int>(std::floor((origin.y - view.bottom) / m.cellSize)));
      for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column) {
          const TileMap::Cell& cell = m.cells_[static_cast<size_t>(row) * m.Columns() + column];
          const SpriteSheet* sheet = m.sheets_[cell.sheet];
          if (cell.frame < 0 || !sheet) continue;
          Vec2 topLeft = camera.WorldToScreen({origin.x + column * m.cellSize, origin.y - row * m.cellSize});
          Vec2 bottomRight =
              camera.WorldToScreen({origin.x + (column + 1) * m.cellSize, origin.y - (row + 1) * m.cellSize});
          DrawCommand& c = out.Push(DrawCommand::Kind::Sprite, &m);
          // Whole pixels on both edges, and each edge computed exactly as the neighbour's own
          // (adding the cell's width instead would land a hair off it, on the other side of a
          // whole pixel now and then): neighbouring tiles never show a seam.
          c.x = std::floor(topLeft.x);
          c.y = std::floor(topLeft.y);
          c.w = std::floor(bottomRight.x) - c.x;
          c.h = std::floor(bottomRight.y) - c.y;
          c.frame = {sheet, cell.frame};
          c.src = sheet->FrameRect(cell.frame);
          c.flipX = cell.flipX;
          c.flipY = cell.flipY;
          c.color = m.color;
        }
      return;
    }
    case kParticles: {
      const auto& e = *static_cast<const ParticleEffect*>(item.item);
      bool sprite = e.sprite && e.sprite->HasFrame(e.frame);
      for (const ParticleEffect::Particle& p : e.Particles()) {
        float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        float size = (e.startSize + (e.endSize - e.startSize) * t) * ppu;
        Vec2 at = camera.WorldToScreen(p.position);
        DrawCommand& c = out.Push(sprite ? DrawCommand::Kind::Sprite : DrawCommand::Kind::Rect, &e);
        c.x = at.x - size * 0.5f;
        c.y = at.y - size * 0.5f;
        c.w = c.h = size;
        c.color = Lerp(e.startColor, e.endColor, t);
        if (sprite) {
          c.frame = {e.sprite, e.frame};
          c.src = e.sprite->FrameRect(e.frame);
        }
      }
      return;
    }
    case kTrail: {
      const auto& t = *static_cast<const TrailRenderer*>(item.item);
      int n = t.PointCount();
      if (n < 2 || t.time <= 0) return;
      double now = t.PointAt(0).time;
      auto edge = [&](int i, Vec2 dir, Vec2 sides[2]) {
        float fade = 1.0f - static_cast<float>((now - t.PointAt(i).time) / t.time);
        float half = t.width * 0.5f * std::max(fade, 0.0f);
        Vec2 normal{-dir.y, dir.x};
        sides[0] = camera.WorldToScreen(t.PointAt(i).position + normal * half);
        sides[1] = camera.WorldToScreen(t.PointAt(i).position - normal * half);
        return std::max(fade, 0.0f);
      };
      for (int i = 0; i + 1 < n; ++i) {
        Vec2 dir = (t.PointAt(i).position - t.PointAt(i + 1).position).Normalized();
        Vec2 a[2], b[2];
        float fadeA = edge(i, dir, a);
        edge(i + 1, dir, b);
        DrawCommand& c = out.Push(DrawCommand::Kind::Quad, &t);
        c.corners[0] = a[0];
        c.corners[1] = a[1];
        c.corners[2] = b[1];
        c.corners[3] = b[0];
        c.color = t.color;
        c.color.a *= fadeA;
      }
      return;
    }
    case kText: {
      const auto& m = *static_cast<const TextMesh*>(item.item);
      if (m.text.empty()) return;
      Vec2 at = camera.WorldToScreen(m.Owner().Position().XY());
      DrawCommand& c = out.Push(DrawCommand::Kind::Text, &m);
      c.x = at.x;
      c.y = at.y - m.size * ppu * 0.5f;
      c.text = m.text;
      c.fontSize = m.size * ppu;
      c.align = m.alignment;
      c.color = m.color;
      return;
    }
  }
}

// An image layer: its picture with its top-left corner at the origin, repeated across the view
// along the axes it repeats on.
void RenderWorld::EmitImage(const TileMap& m, Vec2 origin, const Camera& camera, const View& view, DrawList& out) {
  const Vec2 size = m.imageSize_;
  if (size.x <= 0 || size.y <= 0) return;
  auto span = [](bool repeat, float start, float length, float low, float high, float& first, int& count) {
    if (!repeat) {
      first = start;
      count = 1;
      return;
    }
    first = start + std::floor((low - start) / length) * length;
    count = static_cast<int>(std::ceil((high - first) / length)) + 1;
  };
  float firstX, firstTop;
  int countX, countY;
  span(m.repeatX_, origin.x, size.x, view.left, view.right, firstX, countX);
  // Rows go down from the top edge: measured as distance below the view's top.
  span(m.repeatY_, -origin.y, size.y, -view.top, -view.bottom, firstTop, countY);
  const float ppu = camera.PixelsPerUnit();
  for (int row = 0; row < countY; ++row)
    for (int column = 0; column < countX; ++column) {
      const float left = firstX + column * size.x, top = -(firstTop + row * size.y);
      if (!view.Overlaps(left, left + size.x, top - size.y, top)) continue;
      Vec2 topLeft = camera.WorldToScreen({left, top});
      DrawCommand& c = out.Push(DrawCommand::Kind::Sprite, &m);
      c.x = std::floor(topLeft.x);
      c.y = std::floor(topLeft.y);
      c.w = std::floor(topLeft.x + size.x * ppu) - c.x;
      c.h = std::floor(topLeft.y + size.y * ppu) - c.y;
      c.frame = {m.image_, 0};
      c.src = m.image_->FrameRect(0);
      c.color = m.color;
    }
}

}  // namespace engine
