#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace engine {

// The stages of a frame, in frame order, as the profile keeps them.
enum class FrameStage : uint8_t { Input, Physics, FrameHooks, Sequences, Animation, LateHooks, Drawing, Audio, Count };
constexpr size_t kFrameStages = static_cast<size_t>(FrameStage::Count);
const char* FrameStageName(FrameStage stage);

// Where each frame's time went, stage by stage, for the last kFrames frames: the runtime and
// the platform add to the frame under way, the F3 overlay and --profile read finished ones.
// A ring of fixed size: keeping it costs no allocation.
class FrameProfile {
 public:
  static constexpr size_t kFrames = 240;
  struct Frame {
    uint64_t number = 0;
    std::array<double, kFrameStages> seconds{};
    double total = 0;  // the whole frame, stages and what lies between them
  };

  static FrameProfile& Get();

  void BeginFrame(uint64_t number);
  // Between frames (the picture a backend presents after them) the time goes to the frame
  // that just ended, its total included.
  void Add(FrameStage stage, double seconds);
  void EndFrame(double totalSeconds);

  // Finished frames, 0 the latest; Count() of them are kept.
  size_t Count() const { return count_; }
  const Frame& Recent(size_t back) const { return frames_[(head_ + kFrames - back) % kFrames]; }
  // The mean of the last `frames` finished frames.
  Frame Average(size_t frames) const;

  // One line per frame for --profile: a header, then frame number and microseconds per stage.
  static void WriteHeader(std::FILE* file);
  static void WriteLine(std::FILE* file, const Frame& frame);

 private:
  std::array<Frame, kFrames> frames_{};
  size_t head_ = kFrames - 1, count_ = 0;
  Frame current_;
  bool open_ = false;
};

// Times a stage of the frame under way, from construction to destruction.
class StageTimer {
 public:
  explicit StageTimer(FrameStage stage) : stage_(stage), start_(std::chrono::steady_clock::now()) {}
  ~StageTimer() {
    FrameProfile::Get().Add(stage_, std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count());
  }
  StageTimer(const StageTimer&) = delete;
  StageTimer& operator=(const StageTimer&) = delete;

 private:
  FrameStage stage_;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace engine
