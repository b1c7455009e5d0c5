#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class ServiceJob;
// What a job is made from: anything callable with no argument, other than a job (which moves).
template <class F>
concept PostableJob = !std::is_same_v<std::decay_t<F>, ServiceJob> && std::is_invocable_v<std::decay_t<F>&>;

// A posted callback. What it captures is kept inside it when it fits (a callback of the game
// and a pointer or two), so that a service answering in play takes no heap memory; a bigger one
// goes to the heap.
class ServiceJob {
 public:
  ServiceJob() = default;
  // Not explicit: a lambda is posted as it stands. The constraint keeps a ServiceJob off this
  // constructor, which the check does not read.
  template <PostableJob F>
  ServiceJob(F&& f) {  // NOLINT(bugprone-forwarding-reference-overload)
    using T = std::decay_t<F>;
    if constexpr (sizeof(T) <= kRoom && alignof(T) <= alignof(std::max_align_t) &&
                  std::is_nothrow_move_constructible_v<T>) {
      new (room_) T(std::forward<F>(f));
      ops_ = &kInside<T>;
    } else {
      *reinterpret_cast<T**>(room_) = new T(std::forward<F>(f));
      ops_ = &kOnHeap<T>;
    }
  }
  ServiceJob(ServiceJob&& o) noexcept { Take(o); }
  ServiceJob& operator=(ServiceJob&& o) noexcept {
    if (this != &o) {
      Reset();
      Take(o);
    }
    return *this;
  }
  ServiceJob(const ServiceJob&) = delete;
  ServiceJob& operator=(const ServiceJob&) = delete;
  ~ServiceJob() { Reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  void operator()() { ops_->call(room_); }

 private:
  static constexpr size_t kRoom = 64;
  struct Ops {
    void (*call)(void* room);
    void (*move)(void* from, void* to) noexcept;  // leaves `from` with nothing to destroy
    void (*destroy)(void* room) noexcept;
  };
  template <class T>
  static constexpr Ops kInside{[](void* p) { (*static_cast<T*>(p))(); },
                               [](void* from, void* to) noexcept {
                                 new (to) T(std::move(*static_cast<T*>(from)));
                                 static_cast<T*>(from)->~T();
                               },
                               [](void* p) noexcept { static_cast<T*>(p)->~T(); }};
  template <class T>
  static constexpr Ops kOnHeap{[](void* p) { (**static_cast<T**>(p))(); },
                               [](void* from, void* to) noexcept { *static_cast<T**>(to) = *static_cast<T**>(from); },
                               [](void* p) noexcept { delete *static_cast<T**>(p); }};

  void Take(ServiceJob& o) noexcept {
    if (!o.ops_) return;
    o.ops_->move(o.room_, room_);
    ops_ = o.ops_;
    o.ops_ = nullptr;
  }
  void Reset() noexcept {
    if (ops_) ops_->destroy(room_);
    ops_ = nullptr;
  }

  alignas(std::max_align_t) unsigned char room_[kRoom];
  const Ops* ops_ = nullptr;
};

// Callbacks of the device services, delivered on the main thread. A service posts a callback
// with a delay in real seconds; the runtime pumps the queue once per frame, and every
// callback that is due by then runs, earliest first (ties in posting order). A callback
// posted while the queue is being pumped waits for the next pump, as an answer from outside
// the game would arrive asynchronously.
class ServiceQueue {
 public:
  ServiceQueue() { items_.reserve(kRoom); }

  void Post(double delaySeconds, ServiceJob callback);
  void Pump(double realDelta);

  // Real seconds pumped so far.
  double Now() const { return now_; }
  size_t Pending() const { return items_.size(); }

 private:
  static constexpr size_t kRoom = 16;  // callbacks waiting at once, before the list grows
  struct Item {
    double due;
    uint64_t order;
    ServiceJob callback;
  };
  std::vector<Item> items_;
  double now_ = 0;
  uint64_t nextOrder_ = 0;
};

}  // namespace engine
