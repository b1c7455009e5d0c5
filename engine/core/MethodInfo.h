#pragma once

#include <string>

#include "engine/core/Names.h"

namespace engine {

class Object;
class Value;

// What a method called by name takes as its one optional argument.
enum class ArgKind { None, Number, Text, Object, Asset, Any };
const char* ArgKindName(ArgKind kind);

// A registered method bound for calls by name: one plain function, made for that member
// function, that converts the argument and calls it. No allocation and one indirect call, as
// messages are sent every frame.
class MethodCall {
 public:
  using Thunk = bool (*)(Object&, const Value&);
  MethodCall() = default;
  explicit MethodCall(Thunk thunk) : thunk_(thunk) {}
  // False (and nothing called) when the value cannot become the parameter.
  bool operator()(Object& target, const Value& argument) const { return thunk_(target, argument); }
  explicit operator bool() const { return thunk_ != nullptr; }

 private:
  Thunk thunk_ = nullptr;
};

// A method of a registered class callable by name. The call comes first: a message's
// delivery reaches it without an offset.
struct MethodInfo {
  MethodCall invoke;
  std::string name;
  NameId id = kNoName;
  ArgKind arg = ArgKind::None;
};

}  // namespace engine
