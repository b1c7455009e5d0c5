/*
 * Runs coroutines that wait on frames, time or a predicate. Start puts a coroutine in a record and
 * resumes it until its first wait; Tick resumes it again once that wait is over. While a coroutine
 * runs, g_current points at its record, and the awaiters write there what to resume next and when,
 * so awaiting works only from within Resume. Finish destroys the coroutine frame, and Compact then
 * moves the record to the spares that Start draws from.
 */
#include "engine/core/Sequence.h"

#include <algorithm>
#include <cassert>
#include <new>

#include "engine/core/Component.h"
#include "engine/core/ObjectBlocks.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

SequenceRecord* g_current = nullptr;

// Restores the record being resumed when a sequence starts another from inside itself.
struct CurrentScope {
  SequenceRecord* saved;
  explicit CurrentScope(SequenceRecord* r) : saved(g_current) { g_current = r; }
  ~CurrentScope() { g_current = saved; }
};

}  // namespace

// Coroutine frames come from the object blocks: starting a sequence in play asks no heap.
void* Sequence::promise_type::operator new(std::size_t size) { return ObjectBlocks::Take(size); }

void Sequence::promise_type::operator delete(void* p, std::size_t size) { ObjectBlocks::Give(p, size); }

// A called sequence that ends makes its caller the leaf, and the loop in Resume carries on there
// in the same pass. Only the outermost one, with no continuation, ends the record.
void Sequence::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
  SequenceRecord* r = g_current;
  assert(r && "a sequence ran outside the sequence runner");
  if (!r) return;
  if (auto parent = h.promise().continuation) {
    r->leaf = parent;
    r->handOver = true;
  } else {
    r->done = true;
  }
}

Sequence& Sequence::operator=(Sequence&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Sequence::~Sequence() {
  if (handle_) handle_.destroy();
}

// Notes the caller as the continuation and returns to the loop in Resume, which then starts the
// child. Going through that loop keeps a long chain of calls from deepening the stack.
void Sequence::await_suspend(coro::coroutine_handle<> awaiting) noexcept {
  handle_.promise().continuation = awaiting;
  SequenceRecord* r = g_current;
  assert(r && "a sequence ran outside the sequence runner");
  if (!r) return;
  r->leaf = handle_;
  r->handOver = true;
}

namespace detail {
void SuspendOn(coro::coroutine_handle<> h, const WaitState& wait) {
  SequenceRecord* r = g_current;
  assert(r && "a sequence waited outside the sequence runner");
  if (!r) return;
  r->leaf = h;
  r->wait = wait;
}
}  // namespace detail

// A zero or negative time still waits one frame: begun in frame 10, it is ready from frame 11.
// With Now() at 2.0, a scaled wait of 0.5 is ready from 2.5.
void TimedWait::await_suspend(coro::coroutine_handle<> h) const {
  WaitState w;
  if (kind == WaitKind::Frame || seconds <= 0) {
    w.kind = WaitKind::Frame;
    w.frame = Time::FrameCount() + 1;
  } else {
    w.kind = kind;
    w.until = (kind == WaitKind::Scaled ? Time::Now() : Time::RealNow()) + seconds;
  }
  detail::SuspendOn(h, w);
}

// Room for as many sequences as a busy level runs at once, taken with the scene, so that
// starting them in play allocates nothing.
SequenceRunner::SequenceRunner() {
  constexpr size_t kStartingRoom = 32;
  records_.reserve(kStartingRoom);
  spare_.reserve(kStartingRoom);
  for (size_t i = 0; i < kStartingRoom; ++i) spare_.push_back(std::make_unique<SequenceRecord>());
}

SequenceRunner::~SequenceRunner() { StopEverything(); }

SequenceRecord* SequenceRunner::Current() { return g_current; }

SequenceId SequenceRunner::Start(Component* owner, Sequence sequence, NameId name) {
  if (!sequence.Valid()) return 0;
  std::unique_ptr<SequenceRecord> record;
  if (!spare_.empty()) {
    record = std::move(spare_.back());
    spare_.pop_back();
    *record = SequenceRecord{};
  } else {
    record = std::make_unique<SequenceRecord>();
  }
  record->root = sequence.Release();
  record->leaf = record->root;
  record->owner = owner;
  record->name = name;
  record->id = nextId_++;
  if (owner) ++owner->runningSequences_;
  SequenceRecord& r = *record;
  // Listed before it first runs, so that code inside the sequence can already find or stop it.
  // Resume may finish it and move it to the spares, but only the pointer moves, so r still holds
  // for the return.
  records_.push_back(std::move(record));
  Resume(r);
  return r.done ? 0 : r.id;
}

void SequenceRunner::Resume(SequenceRecord& record) {
  {
    CurrentScope scope(&record);
    record.running = true;
    // A sequence that calls another, or returns to its caller, hands over here: the frame it
    // names runs on within this same resume.
    do {
      record.handOver = false;
      record.wait = {};
      record.leaf.resume();
    } while (record.handOver);
    record.running = false;
  }
  // A sequence stopped from inside itself runs on to its next wait or its end and is destroyed
  // here, because a coroutine may be destroyed only while suspended.
  if (record.done || record.stopRequested) Finish(record);
  if (!ticking_) Compact();
}

void SequenceRunner::Finish(SequenceRecord& record) {
  if (record.owner && record.root) --record.owner->runningSequences_;  // root goes with the first finish
  if (record.root) record.root.destroy();
  record.root = {};
  record.leaf = {};
  record.done = true;
}

bool SequenceRunner::Ready(const SequenceRecord& r) const {
  constexpr double kEpsilon = 1e-7;
  switch (r.wait.kind) {
    case WaitKind::None: return true;
    case WaitKind::Frame: return Time::FrameCount() >= r.wait.frame;
    // The tolerance absorbs small rounding in the clock: a wait due at 1.0 is ready at 0.99999995.
    case WaitKind::Scaled: return Time::Now() + kEpsilon >= r.wait.until;
    case WaitKind::Real: return Time::RealNow() + kEpsilon >= r.wait.until;
    case WaitKind::Until: return r.wait.predicate(r.wait.predicateContext);
  }
  return false;
}

void SequenceRunner::Tick() {
  ++ticking_;
  // Sequences started during this pass have already run to their first wait.
  const size_t count = records_.size();
  // Resuming can add records but not remove them: Compact holds off while ticking_ is above zero,
  // so the indexes stay right. r refers to the record itself, which stays put when the list grows.
  for (size_t i = 0; i < count; ++i) {
    SequenceRecord& r = *records_[i];
    if (r.done || r.running) continue;
    if (Ready(r)) Resume(r);
  }
  --ticking_;
  Compact();
}

void SequenceRunner::Compact() {
  // In place and in order; finished records are kept for reuse, so a frame allocates nothing.
  size_t kept = 0;
  // With A done in A, B, C: A goes to the spares, B moves to 0, C to 1, and the list shrinks to 2.
  // A record already in place is not moved onto itself.
  for (size_t i = 0; i < records_.size(); ++i) {
    if (records_[i]->done) spare_.push_back(std::move(records_[i]));
    else if (kept++ != i) records_[kept - 1] = std::move(records_[i]);
  }
  records_.resize(kept);
}

void SequenceRunner::Stop(SequenceId id) {
  for (auto& r : records_)
    if (r->id == id && !r->done) {
      if (r->running) r->stopRequested = true;
      else Finish(*r);
    }
  if (!ticking_) Compact();
}

void SequenceRunner::StopAll(Component* owner) {
  // The owner's count, kept by Start and Finish, saves the scan when nothing of it runs. A null
  // owner has no count and matches the sequences started without one.
  if (owner && owner->runningSequences_ == 0) return;
  for (auto& r : records_)
    if (r->owner == owner && !r->done) {
      if (r->running) r->stopRequested = true;
      else Finish(*r);
    }
  if (!ticking_) Compact();
}

void SequenceRunner::StopNamed(Component* owner, NameId name) {
  if (owner && owner->runningSequences_ == 0) return;
  for (auto& r : records_)
    if (r->owner == owner && r->name == name && !r->done) {
      if (r->running) r->stopRequested = true;
      else Finish(*r);
    }
  if (!ticking_) Compact();
}

void SequenceRunner::StopEverything() {
  for (auto& r : records_)
    if (!r->done) {
      if (r->running) r->stopRequested = true;
      else Finish(*r);
    }
  if (!ticking_) Compact();
}

// Records that finish during a tick stay listed until it ends, hence the check of done.
bool SequenceRunner::IsRunning(SequenceId id) const {
  return std::any_of(records_.begin(), records_.end(), [id](const auto& r) { return r->id == id && !r->done; });
}

size_t SequenceRunner::Count(const Component* owner) const {
  return static_cast<size_t>(std::count_if(records_.begin(), records_.end(),
                                           [owner](const auto& r) { return r->owner == owner && !r->done; }));
}

size_t SequenceRunner::Count() const {
  return static_cast<size_t>(std::count_if(records_.begin(), records_.end(), [](const auto& r) { return !r->done; }));
}

}  // namespace engine
