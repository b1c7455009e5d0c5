#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ObjectBlocks.h"

namespace engine {

class GameObject;
class Component;
struct ClassInfo;

// What a reader of designer data needs: where it is (file and JSON pointer, for error
// lines), where to report problems, and a list of object references to resolve once every
// object of the scene or template exists.
class LoadContext {
 public:
  LoadContext(std::string file, std::vector<std::string>* errors) : file_(std::move(file)), errors_(errors) {}

  const std::string& File() const { return file_; }
  // Starts over on another file, keeping the room of its strings (a builder reusing contexts
  // that have nothing left to resolve).
  void Restart(std::string_view file, std::vector<std::string>* errors) {
    file_ = file;
    errors_ = errors;
    pointer_.clear();
    errorCount_ = 0;
  }
  const std::string& Pointer() const { return pointer_; }
  // Room for the file and pointer of any template or controller a kept context is reused for
  // in play.
  void KeepRoom() {
    constexpr size_t kRoom = 256;
    file_.reserve(kRoom);
    pointer_.reserve(kRoom);
  }

  // Reports "FILE: POINTER: what" (the pointer of the value being read).
  void Error(std::string_view what);
  // Reports a problem of a value below the current one (a key or an index).
  void ErrorAt(std::string_view key, std::string_view what);
  // Adds a line that already names its file and place (errors of a nested file).
  void AddLine(std::string line);
  // The same, unless the very line was reported already (a broken file used many times).
  void AddLineOnce(std::string line);
  bool HasErrors() const { return errors_ && errorCount_ > 0; }

  // True while --check-content loads everything: readers then also report what a running game
  // only logs when it happens (a text key that a language lacks, say).
  static bool ContentCheckRunning();
  static void SetContentCheckRunning(bool running);
  int ErrorCount() const { return errorCount_; }

  // An absolute JSON pointer of the file ("/layers/2/objects/5").
  struct At {
    std::string_view pointer;
  };

  // Descends into a key or index of the JSON pointer (or moves to an absolute one) for as
  // long as the scope lives.
  class Scope {
   public:
    Scope(LoadContext& ctx, std::string_view key);
    Scope(LoadContext& ctx, size_t index);
    Scope(LoadContext& ctx, At at);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    LoadContext& ctx_;
    size_t oldSize_;
    std::string oldPointer_;  // for a move to an absolute pointer
  };

  struct Fixup {
    // Texts and lists from the object blocks: a reference read by a spawn in play asks no heap.
    BlockString path;                   // object path; for a component reference the part before '#'
    BlockString component;              // class name after '#', or empty
    const ClassInfo* wanted = nullptr;  // for component references: the field's class
    BlockString pointer;                // where the reference was written, for its error line
    std::function<void(GameObject*)> assignObject;
    std::function<void(Component*)> assignComponent;
    const void* slot = nullptr;  // the field written, when known
    uint64_t order = 0;          // when it was written, counted across every file of a load
    // For object references: what is wrong with the object found (empty: nothing).
    std::function<std::string(const GameObject&)> check;
  };
  // `slot` is the field the reference goes into. When one field is written more than once (a
  // template's own reference, then an instance's "set"), the last write wins.
  void DeferObject(std::string_view path, std::function<void(GameObject*)> assign, const void* slot = nullptr,
                   std::function<std::string(const GameObject&)> check = nullptr);
  void DeferComponent(std::string_view path, std::string_view component, const ClassInfo* wanted,
                      std::function<void(Component*)> assign, const void* slot = nullptr);
  // The reference field `slot` was just set to none: that write is the latest one.
  void NoteCleared(const void* slot);
  using FixupList = std::vector<Fixup, ObjectBlockAllocator<Fixup>>;
  FixupList& Fixups() { return fixups_; }
  struct Clear {
    const void* slot;
    uint64_t order;
  };
  using ClearList = std::vector<Clear, ObjectBlockAllocator<Clear>>;
  ClearList& Clears() { return clears_; }

 private:
  std::string file_;
  std::vector<std::string>* errors_;
  std::string pointer_;
  int errorCount_ = 0;
  FixupList fixups_;
  ClearList clears_;
};

// Escapes one reference token of a JSON pointer ("~" → "~0", "/" → "~1").
std::string EscapePointerToken(std::string_view token);

}  // namespace engine
