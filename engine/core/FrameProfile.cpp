/*
 * Gathers stage times for the frame under way and keeps finished frames in a ring. BeginFrame
 * clears the open frame, Add sums seconds into it, and EndFrame copies it to the next slot, which
 * then counts as the latest. Average and the two writers turn finished frames into figures.
 */
#include "engine/core/FrameProfile.h"

#include <algorithm>

namespace engine {

const char* FrameStageName(FrameStage stage) {
  switch (stage) {
    case FrameStage::Input: return "input";
    case FrameStage::Physics: return "physics";
    case FrameStage::FrameHooks: return "frame hooks";
    case FrameStage::Sequences: return "sequences";
    case FrameStage::Animation: return "animation";
    case FrameStage::LateHooks: return "late hooks";
    case FrameStage::Drawing: return "drawing";
    case FrameStage::Audio: return "audio";
    case FrameStage::Count: break;
  }
  return "?";
}

FrameProfile& FrameProfile::Get() {
  static FrameProfile profile;
  return profile;
}

void FrameProfile::BeginFrame(uint64_t number) {
  current_ = Frame{};
  current_.number = number;
  open_ = true;
}

void FrameProfile::Add(FrameStage stage, double seconds) {
  if (open_) {
    current_.seconds[static_cast<size_t>(stage)] += seconds;
    return;
  }
  if (count_ == 0) return;
  // EndFrame has already set this total, so late time goes into both figures: 1 ms of drawing
  // after a 10 ms frame makes it 11 ms.
  Frame& last = frames_[head_];
  last.seconds[static_cast<size_t>(stage)] += seconds;
  last.total += seconds;
}

void FrameProfile::EndFrame(double totalSeconds) {
  open_ = false;
  current_.total = totalSeconds;
  // head_ starts at the last slot, so the first finished frame lands in slot 0; once the ring is
  // full the oldest is overwritten.
  head_ = (head_ + 1) % kFrames;
  frames_[head_] = current_;
  count_ = std::min(count_ + 1, kFrames);
}

FrameProfile::Frame FrameProfile::Average(size_t frames) const {
  Frame mean;
  // Asking for more frames than are kept averages those there are; with none the result is all
  // zeros.
  const size_t n = std::min(frames, count_);
  if (n == 0) return mean;
  for (size_t i = 0; i < n; ++i) {
    const Frame& f = Recent(i);
    for (size_t s = 0; s < kFrameStages; ++s) mean.seconds[s] += f.seconds[s] / static_cast<double>(n);
    mean.total += f.total / static_cast<double>(n);
  }
  mean.number = Recent(0).number;
  return mean;
}

void FrameProfile::WriteHeader(std::FILE* file) {
  std::fputs("frame", file);
  for (size_t s = 0; s < kFrameStages; ++s) std::fprintf(file, "\t%s", FrameStageName(static_cast<FrameStage>(s)));
  std::fputs("\ttotal\n", file);
}

void FrameProfile::WriteLine(std::FILE* file, const Frame& frame) {
  std::fprintf(file, "%llu", static_cast<unsigned long long>(frame.number));
  for (double seconds : frame.seconds) std::fprintf(file, "\t%.1f", seconds * 1e6);
  std::fprintf(file, "\t%.1f\n", frame.total * 1e6);
}

}  // namespace engine
