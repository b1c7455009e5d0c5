/*
 * Tracks the place being read as a JSON pointer, turns problems into lines that carry that place,
 * and queues object references to be resolved later. Scopes change the pointer when built and put
 * it back when destroyed, so nested ones must end in reverse order. Deferred references and clears
 * take their order from one shared counter, which makes writes comparable even between different
 * contexts.
 */
#include "engine/core/LoadContext.h"

#include <algorithm>

namespace engine {

std::string EscapePointerToken(std::string_view token) {
  std::string out;
  out.reserve(token.size());
  for (char c : token) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

void LoadContext::Error(std::string_view what) {
  // Counted even when there is no list to write to, so a caller comparing ErrorCount() before and
  // after still notices the failure.
  ++errorCount_;
  if (!errors_) return;
  std::string line = file_;
  line += ": ";
  line += pointer_.empty() ? "/" : pointer_;
  line += ": ";
  line += what;
  errors_->push_back(std::move(line));
}

void LoadContext::AddLine(std::string line) {
  ++errorCount_;
  if (errors_) errors_->push_back(std::move(line));
}

void LoadContext::AddLineOnce(std::string line) {
  // A repeated line still raises the count, though it is not added again.
  ++errorCount_;
  if (errors_ && std::find(errors_->begin(), errors_->end(), line) == errors_->end())
    errors_->push_back(std::move(line));
}

void LoadContext::ErrorAt(std::string_view key, std::string_view what) {
  Scope scope(*this, key);
  Error(what);
}

LoadContext::Scope::Scope(LoadContext& ctx, std::string_view key) : ctx_(ctx), oldSize_(ctx.pointer_.size()) {
  std::string& p = ctx_.pointer_;
  p += '/';
  if (key.find_first_of("~/") == std::string_view::npos) p += key;
  else p += EscapePointerToken(key);
}

LoadContext::Scope::Scope(LoadContext& ctx, size_t index) : ctx_(ctx), oldSize_(ctx.pointer_.size()) {
  char digits[24];
  char* end = digits + sizeof(digits);
  char* at = end;
  // Digits fill the buffer from its end backwards: 120 stores 0, then 2, then 1, and reads as
  // "120". The body runs before the test, so index 0 still gives "0".
  do *--at = static_cast<char>('0' + index % 10);
  while ((index /= 10) != 0);
  ctx_.pointer_ += '/';
  ctx_.pointer_.append(at, end);
}

LoadContext::Scope::Scope(LoadContext& ctx, At at)
    : ctx_(ctx), oldSize_(std::string::npos), oldPointer_(std::move(ctx.pointer_)) {
  ctx_.pointer_ = at.pointer;
}

LoadContext::Scope::~Scope() {
  // npos marks a move to an absolute pointer, whose predecessor was saved whole. Otherwise cutting
  // to the old length drops what was appended: "/layers/2" with oldSize_ 7 becomes "/layers".
  if (oldSize_ == std::string::npos) ctx_.pointer_ = std::move(oldPointer_);
  else ctx_.pointer_.resize(oldSize_);
}

namespace {
// Orders the writes of reference fields across all the files (scene, templates) of a load.
uint64_t NextWrite() {
  static uint64_t writes = 0;
  return ++writes;
}
}  // namespace

void LoadContext::DeferObject(std::string_view path, std::function<void(GameObject*)> assign, const void* slot,
                              std::function<std::string(const GameObject&)> check) {
  Fixup f;
  f.path = path;
  f.pointer = pointer_;
  f.assignObject = std::move(assign);
  f.slot = slot;
  f.order = NextWrite();
  f.check = std::move(check);
  fixups_.push_back(std::move(f));
}

void LoadContext::DeferComponent(std::string_view path, std::string_view component, const ClassInfo* wanted,
                                 std::function<void(Component*)> assign, const void* slot) {
  Fixup f;
  f.path = path;
  f.component = component;
  f.wanted = wanted;
  f.pointer = pointer_;
  f.assignComponent = std::move(assign);
  f.slot = slot;
  f.order = NextWrite();
  fixups_.push_back(std::move(f));
}

void LoadContext::NoteCleared(const void* slot) { clears_.push_back({slot, NextWrite()}); }

namespace {
bool contentCheckRunning = false;
}

bool LoadContext::ContentCheckRunning() { return contentCheckRunning; }
void LoadContext::SetContentCheckRunning(bool running) { contentCheckRunning = running; }

}  // namespace engine
