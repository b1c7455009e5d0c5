#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine::overlay {

// Drawing what device services show over the game, in logical screen pixels. Service screens
// look like the device's own views, not like the game: light paper, dark ink.

// A rectangle of the designed screen, in logical pixels.
struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

constexpr Color Hex(uint32_t rgb, float alpha = 1) {
  return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
}

// The device's own screens (ads, consent form, update flow) look like the device's, not the
// game's: light paper, dark ink, a dark header, over a dimmed game.
constexpr Color kPaper = Hex(0xf4f4f4);
constexpr Color kInk = Hex(0x1a1c2c);
constexpr Color kMuted = Hex(0x566c86);
constexpr Color kDim = Hex(0x000000, 0.72f);
constexpr Color kHeader = Hex(0x333c57);
constexpr Color kHeaderText = Hex(0xf4f4f4);

inline void Fill(DrawList& out, const ScreenRect& r, Color color, bool filled = true) {
  DrawCommand& c = out.Push(DrawCommand::Kind::Rect, nullptr);
  c.x = r.x;
  c.y = r.y;
  c.w = r.w;
  c.h = r.h;
  c.color = color;
  c.filled = filled;
}

// A line of text centred vertically in `r`. The caller writes its text before the next Push
// (which may move the commands); the command's string keeps its capacity from frame to frame.
inline std::string& Label(DrawList& out, const ScreenRect& r, float fontSize, Color color, TextAlign align,
                          bool middle = true) {
  DrawCommand& c = out.Push(DrawCommand::Kind::Text, nullptr);
  c.x = r.x;
  c.y = r.y;
  c.w = r.w;
  c.h = r.h;
  c.fontSize = fontSize;
  c.color = color;
  c.align = align;
  c.middle = middle;
  return c.text;
}

// The keyboard focus around a control: a frame `width` pixels wide, `gap` pixels outside it.
inline void FocusFrame(DrawList& out, const ScreenRect& r, Color color, float width = 3, float gap = 3) {
  const float outer = gap + width;
  Fill(out, {r.x - outer, r.y - outer, r.w + 2 * outer, width}, color);
  Fill(out, {r.x - outer, r.y + r.h + gap, r.w + 2 * outer, width}, color);
  Fill(out, {r.x - outer, r.y - gap, width, r.h + 2 * gap}, color);
  Fill(out, {r.x + r.w + gap, r.y - gap, width, r.h + 2 * gap}, color);
}

}  // namespace engine::overlay
