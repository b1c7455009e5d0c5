/*
 * Keeps posted callbacks in an unsorted list and searches it again for the earliest due one after
 * each run.
 */
#include "engine/platform/services/ServiceQueue.h"

#include <algorithm>

namespace engine {

void ServiceQueue::Post(double delaySeconds, ServiceJob callback) {
  items_.push_back({now_ + std::max(0.0, delaySeconds), nextOrder_++, std::move(callback)});
}

void ServiceQueue::Pump(double realDelta) {
  now_ += std::max(0.0, realDelta);
  // Callbacks posted during this pump get this number or higher and are skipped, so a job that
  // reposts itself with no delay cannot loop forever.
  const uint64_t postedBefore = nextOrder_;
  for (;;) {
    auto next = items_.end();
    for (auto it = items_.begin(); it != items_.end(); ++it) {
      if (it->due > now_ || it->order >= postedBefore) continue;
      if (next == items_.end() || it->due < next->due || (it->due == next->due && it->order < next->order)) next = it;
    }
    if (next == items_.end()) return;
    // Taken out before it runs: the callback may post (and so grow the vector).
    ServiceJob callback = std::move(next->callback);
    items_.erase(next);
    callback();
  }
}

}  // namespace engine
