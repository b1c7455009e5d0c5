#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// Callbacks of the device services, delivered on the main thread. A service posts a callback
// with a delay in real seconds; the runtime pumps the queue once per frame, and every
// callback that is due by then runs, earliest first (ties in posting order). A callback
// posted while the queue is being pumped waits for the next pump, as an answer from outside
// the game would arrive asynchronously.
class ServiceQueue {
 public:
  void Post(double delaySeconds, std::function<void()> callback);
  void Pump(double realDelta);

  // Real seconds pumped so far.
  double Now() const { return now_; }
  size_t Pending() const { return items_.size(); }

 private:
  struct Item {
    double due;
    uint64_t order;
    std::function<void()> callback;
  };
  std::vector<Item> items_;
  double now_ = 0;
  uint64_t nextOrder_ = 0;
};

}  // namespace engine
