#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/LoadContext.h"
#include "engine/core/Math.h"
#include "engine/scene/Assets.h"

namespace engine {

// Where one frame sits in its sheet's atlas, in pixels from the atlas' top-left corner.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const PixelRect&) const = default;
};

// A set of equally sized frames in one RGBA atlas: a character's animation frames, a tile
// set, an icon. Loaded from text pixel art (content/sprites/*.txt, see docs/sprite-format.md)
// or from a PNG file. Frames are indexed from 0.
class SpriteSheet : public AssetBase {
 public:
  static std::unique_ptr<SpriteSheet> LoadAsset(const std::string& path, const std::filesystem::path& file,
                                                LoadContext& ctx);
  // Parses the text pixel-art format; `source` names the text in error lines.
  static std::unique_ptr<SpriteSheet> Parse(std::string_view text, const std::string& source, LoadContext& ctx);

  // The frames of a grid in a PNG image, left to right then top to bottom: `margin` pixels
  // around the grid, `spacing` between frames (a remainder at the right or bottom is unused).
  static std::unique_ptr<SpriteSheet> LoadImageGrid(const std::filesystem::path& file, int frameWidth, int frameHeight,
                                                    int margin, int spacing, float pixelsPerUnit, Vec2 pivot,
                                                    LoadContext& ctx);
  // The size of a PNG image in pixels, without decoding it; false when it is no PNG.
  static bool ImageSize(const std::filesystem::path& file, int& width, int& height);

  // A sheet built in code: `frames` holds frameCount frames of width × height RGBA pixels each,
  // row by row from the top.
  static std::unique_ptr<SpriteSheet> FromPixels(int width, int height, int frameCount,
                                                 const std::vector<uint8_t>& frames, float pixelsPerUnit = 16,
                                                 Vec2 pivot = {0.5f, 0.5f});

  int FrameCount() const { return static_cast<int>(frames_.size()); }
  bool HasFrame(int index) const { return index >= 0 && index < FrameCount(); }
  // Size of one frame in pixels.
  int Width() const { return width_; }
  int Height() const { return height_; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  // Size of one frame in world units.
  Vec2 WorldSize() const { return {width_ / pixelsPerUnit_, height_ / pixelsPerUnit_}; }
  // The point of the frame that sits on the object's position, 0..1 from the bottom-left.
  Vec2 Pivot() const { return pivot_; }
  // The largest frame side in world units of every sheet made so far: a bound on any
  // sprite's size before its object's scale, for culling without looking at each sheet.
  static float LargestWorldSide();

  // Frames may be named in the text format; -1 when no frame has that name.
  int FrameIndex(std::string_view name) const;
  const std::string& FrameName(int index) const { return frames_[index].name; }

  // The atlas every frame is cut from, RGBA bytes row by row (what a renderer uploads once).
  int AtlasWidth() const { return atlasWidth_; }
  int AtlasHeight() const { return atlasHeight_; }
  const std::vector<uint8_t>& AtlasPixels() const { return atlas_; }
  PixelRect FrameRect(int index) const { return frames_[index].rect; }
  // One pixel of a frame as 0xRRGGBBAA, x from the left, y from the top.
  uint32_t Pixel(int frame, int x, int y) const;

 private:
  struct Frame {
    std::string name;
    PixelRect rect;
  };
  // Lays out frameCount frames of the sheet's size in the atlas.
  void AllocateAtlas(int frameCount);
  void ExtrudeEdges();
  uint8_t* FramePixel(int frame, int x, int y);

  int width_ = 0, height_ = 0;
  float pixelsPerUnit_ = 16;
  Vec2 pivot_{0.5f, 0.5f};
  std::vector<Frame> frames_;
  int atlasWidth_ = 0, atlasHeight_ = 0;
  std::vector<uint8_t> atlas_;
};

// One frame of one sheet: what a SpriteRenderer shows and what animation clips list.
struct SpriteFrame {
  const SpriteSheet* sheet = nullptr;
  int index = 0;
  constexpr bool operator==(const SpriteFrame&) const = default;
  bool Valid() const { return sheet && sheet->HasFrame(index); }
};

// A picture in data: "sprites/x.txt" (its first frame), "sprites/x.txt#name" (a named frame)
// or "sprites/x.txt#3" (a frame by index); null for none.
template <>
struct FieldCodec<SpriteFrame> {
  static std::string TypeName() { return "sprite frame"; }
  static void Read(const Json& j, SpriteFrame& out, LoadContext& ctx);
  static Json Write(const SpriteFrame& v);
};

}  // namespace engine
