#pragma once

#include <algorithm>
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

// What one frame shows, in drawing order. Commands are reused from frame to frame, and the
// texts of text commands come from rooms of their own, lent by order (the third text of a frame
// gets the third room) whatever the commands around them: a steady scene allocates nothing here.
class DrawList {
 public:
  void Begin(Color background) {
    background_ = background;
    for (size_t i = 0; i < lentTo_.size(); ++i) std::swap(commands_[lentTo_[i]].text, textRooms_[i]);
    lentTo_.clear();
    count_ = 0;
    roomedCommands_ = roomedTexts_ = 0;
  }
  DrawCommand& Push(DrawCommand::Kind kind, const Object* source) {
    if (count_ == commands_.size()) commands_.emplace_back();
    DrawCommand& c = commands_[count_++];
    c = DrawCommand{};  // its text is a room of its own only while the frame is built
    c.kind = kind;
    c.source = source;
    if (kind == DrawCommand::Kind::Text) LendText(c);
    return c;
  }
  // Room for `commands` more commands, `texts` of them texts, beyond those of the frame so far
  // and those an earlier part of the same frame asked room for: a part of the picture that knows
  // what it may show asks for it once its scene is loaded (the world, then the interface over
  // it), so that something first shown in play finds its room ready.
  void Reserve(size_t commands, size_t texts) {
    roomedCommands_ = std::max(roomedCommands_, count_) + commands;
    roomedTexts_ = std::max(roomedTexts_, lentTo_.size()) + texts;
    commands_.reserve(roomedCommands_);
    lentTo_.reserve(roomedTexts_);
    textRooms_.reserve(roomedTexts_);
    while (textRooms_.size() < roomedTexts_) textRooms_.emplace_back().reserve(kTextRoom);
  }
  Color Background() const { return background_; }
  size_t Size() const { return count_; }
  const DrawCommand& operator[](size_t i) const { return commands_[i]; }
  const DrawCommand* begin() const { return commands_.data(); }
  const DrawCommand* end() const { return commands_.data() + count_; }

  // Most texts fit the first room they get; texts that change in play (dialogue, localized
  // labels) are given this much room ahead.
  static constexpr size_t kTextRoom = 256;

 private:
  void LendText(DrawCommand& c) {
    if (lentTo_.size() == textRooms_.size()) textRooms_.emplace_back().reserve(kTextRoom);
    std::swap(c.text, textRooms_[lentTo_.size()]);
    c.text.clear();
    lentTo_.push_back(count_ - 1);
  }

  Color background_ = {0, 0, 0, 1};
  std::vector<DrawCommand> commands_;
  size_t count_ = 0;
  std::vector<std::string> textRooms_;
  std::vector<size_t> lentTo_;                   // the command each lent room is with, in lending order
  size_t roomedCommands_ = 0, roomedTexts_ = 0;  // what this frame's parts asked room for so far
};

}  // namespace engine
