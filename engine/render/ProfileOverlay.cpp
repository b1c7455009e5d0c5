/*
 * Appends a panel of average frame timings to the draw list: the total on the first row, then one
 * row per frame stage.
 */
#include "engine/render/ProfileOverlay.h"

#include <cstdio>

#include "engine/core/FrameProfile.h"
#include "engine/render/DrawList.h"

namespace engine {
namespace {

constexpr size_t kAveragedFrames = 60;
constexpr float kLine = 18, kLeft = 12, kTop = 12, kWidth = 260;

void Line(DrawList& out, int row, const char* text) {
  DrawCommand& c = out.Push(DrawCommand::Kind::Text, nullptr);
  c.x = kLeft + 8;
  c.y = kTop + 6 + row * kLine;
  c.text.assign(text);
  c.fontSize = 14;
  c.color = {1, 1, 0.85f, 1};
}

}  // namespace

void AppendProfileOverlay(const FrameProfile& profile, DrawList& out) {
  const FrameProfile::Frame mean = profile.Average(kAveragedFrames);
  // Pushed first so that the text lies on top, and filled in before the next Push, which may grow
  // the list and leave this reference dangling.
  DrawCommand& panel = out.Push(DrawCommand::Kind::Rect, nullptr);
  panel.x = kLeft;
  panel.y = kTop;
  panel.w = kWidth;
  // One row for the total plus one per stage, with 6 pixels of padding above and below: five
  // stages would give 6 * 18 + 12 = 120.
  panel.h = (kFrameStages + 1) * kLine + 12;
  panel.color = {0, 0, 0, 0.7f};
  char text[64];
  std::snprintf(text, sizeof(text), "frame %.0f us (last %zu)", mean.total * 1e6, kAveragedFrames);
  Line(out, 0, text);
  for (size_t s = 0; s < kFrameStages; ++s) {
    std::snprintf(text, sizeof(text), "  %-12s %7.0f us", FrameStageName(static_cast<FrameStage>(s)),
                  mean.seconds[s] * 1e6);
    Line(out, static_cast<int>(s) + 1, text);
  }
}

}  // namespace engine
