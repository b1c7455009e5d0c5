#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Names.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectBlocks.h"

namespace engine {

class Component;
struct SequenceRecord;

// A timed sequence: a member function returning Sequence, written straight down with
// co_await Wait(s), WaitReal(s), NextFrame(), Until(pred) or co_await of another Sequence.
// Coroutine frames come from a size-class pool, so starting one in steady state and every
// resume allocate nothing.
class [[nodiscard]] Sequence {
 public:
  struct promise_type;
  using Handle = coro::coroutine_handle<promise_type>;

  struct promise_type {
    coro::coroutine_handle<> continuation;  // the sequence that awaits this one, if any

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      void await_suspend(Handle h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);
  };

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Sequence& operator=(Sequence&& o) noexcept;
  ~Sequence();

  bool Valid() const { return static_cast<bool>(handle_); }
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

  // Awaiting a sequence runs it to its end inside the awaiting one. Control passes between
  // the two through the runner (see SequenceRecord::handOver) rather than by returning a
  // handle from await_suspend: that form needs tail calls, which many phone browsers lack.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  void await_suspend(coro::coroutine_handle<> awaiting) noexcept;
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

enum class WaitKind { None, Frame, Scaled, Real, Until };

struct WaitState {
  WaitKind kind = WaitKind::None;
  double until = 0;    // Scaled and Real: the time at which the wait is over
  uint64_t frame = 0;  // Frame: the first frame count on which to resume
  bool (*predicate)(void*) = nullptr;
  void* predicateContext = nullptr;
};

// The scheduler's entry for one started sequence.
struct SequenceRecord {
  Sequence::Handle root;
  coro::coroutine_handle<> leaf;  // the innermost frame, the one to resume
  bool handOver = false;          // leaf changed to a frame that runs on at once (a call or a return)
  Component* owner = nullptr;
  NameId name = kNoName;
  uint64_t id = 0;
  WaitState wait;
  bool running = false;
  bool stopRequested = false;
  bool done = false;

  // From the object blocks, as are the runner's lists: a busy moment starts sequences freely.
  static void* operator new(std::size_t bytes) { return ObjectBlocks::Take(bytes); }
  static void operator delete(void* block, std::size_t bytes) noexcept { ObjectBlocks::Give(block, bytes); }
};

using SequenceId = uint64_t;

// Runs the sequences of one scene. Resume happens once per frame, in start order.
class SequenceRunner {
 public:
  SequenceRunner();
  ~SequenceRunner();
  SequenceRunner(const SequenceRunner&) = delete;
  SequenceRunner& operator=(const SequenceRunner&) = delete;

  // Runs the sequence at once up to its first wait. Returns 0 if it finished right away.
  SequenceId Start(Component* owner, Sequence sequence, NameId name = kNoName);
  void Tick();
  void Stop(SequenceId id);
  void StopAll(Component* owner);
  void StopNamed(Component* owner, NameId name);
  void StopEverything();
  bool IsRunning(SequenceId id) const;
  size_t Count(const Component* owner) const;
  size_t Count() const;

  // The record being resumed; awaiters attach their wait to it.
  static SequenceRecord* Current();

 private:
  void Resume(SequenceRecord& record);
  void Finish(SequenceRecord& record);
  void Compact();
  bool Ready(const SequenceRecord& record) const;

  using Records = std::vector<std::unique_ptr<SequenceRecord>, ObjectBlockAllocator<std::unique_ptr<SequenceRecord>>>;
  Records records_;
  Records spare_;  // reused records
  uint64_t nextId_ = 1;
  int ticking_ = 0;
};

namespace detail {
void SuspendOn(coro::coroutine_handle<> h, const WaitState& wait);
}

struct TimedWait {
  WaitKind kind;
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(coro::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

// Waits in scaled game time: never ends while the time scale is 0. Zero waits one frame.
inline TimedWait Wait(float seconds) { return {WaitKind::Scaled, seconds}; }
// Waits in real time, whatever the time scale.
inline TimedWait WaitReal(float seconds) { return {WaitKind::Real, seconds}; }
// Resumes on the next frame.
inline TimedWait NextFrame() { return {WaitKind::Frame, 0}; }

template <class Predicate>
struct UntilAwaiter {
  Predicate predicate;
  bool await_ready() { return predicate(); }
  void await_suspend(coro::coroutine_handle<> h) {
    WaitState w;
    w.kind = WaitKind::Until;
    w.predicate = [](void* self) { return static_cast<UntilAwaiter*>(self)->predicate(); };
    w.predicateContext = this;
    detail::SuspendOn(h, w);
  }
  void await_resume() const noexcept {}
};

// Resumes on the first frame on which the predicate holds (checked once per frame).
template <class Predicate>
UntilAwaiter<Predicate> Until(Predicate predicate) {
  return {std::move(predicate)};
}

}  // namespace engine
