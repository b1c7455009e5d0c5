#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

class Object;

enum class TextAlign { Left, Center, Right };
ENGINE_ENUM(TextAlign, "Left", "Center", "Right")

// One thing to draw. Coordinates are logical screen pixels of the designed screen (Screen),
// origin top-left, y down; a backend scales them to its window.
struct DrawCommand {
  enum class Kind : uint8_t { Sprite, Rect, Text, Line, Quad };
  Kind kind = Kind::Rect;
  const Object* source = nullptr;  // the component that asked for it

  // Sprite: `frame` of its sheet into the rectangle x, y, w, h, turned by `rotation` degrees
  // clockwise about (x + pivotX, y + pivotY). Rect: the rectangle, filled or outlined.
  float x = 0, y = 0, w = 0, h = 0;
  float rotation = 0;
  float pivotX = 0, pivotY = 0;
  SpriteFrame frame;
  PixelRect src;  // the part of the frame to draw (fills cut frames)
  bool flipX = false, flipY = false;
  bool filled = true;
  Color color;

  // Text: laid out inside the rectangle (or from its left/centre/right edge at y when w is 0).
  std::string text;
  float fontSize = 0;
  TextAlign align = TextAlign::Left;
  bool middle = false;  // centred vertically in the rectangle instead of from its top

  // Line: from (x, y) to (x + w, y + h), `lineWidth` pixels wide. Quad: the four corners.
  float lineWidth = 1;
  Vec2 corners[4];
};

// What one frame shows, in drawing order. Commands and their texts are reused from frame to
// frame, so a steady scene allocates nothing here.
class DrawList {
 public:
  void Begin(Color background) {
    background_ = background;
    count_ = 0;
  }
  DrawCommand& Push(DrawCommand::Kind kind, const Object* source) {
    if (count_ == commands_.size()) commands_.emplace_back();
    DrawCommand& c = commands_[count_++];
    std::string keep = std::move(c.text);
    c = DrawCommand{};
    keep.clear();
    c.text = std::move(keep);
    c.kind = kind;
    c.source = source;
    return c;
  }
  Color Background() const { return background_; }
  size_t Size() const { return count_; }
  const DrawCommand& operator[](size_t i) const { return commands_[i]; }
  const DrawCommand* begin() const { return commands_.data(); }
  const DrawCommand* end() const { return commands_.data() + count_; }

 private:
  Color background_ = {0, 0, 0, 1};
  std::vector<DrawCommand> commands_;
  size_t count_ = 0;
};

}  // namespace engine
