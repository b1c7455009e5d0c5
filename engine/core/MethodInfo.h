#pragma once

#include <cstring>
#include <string>
#include <type_traits>

#include "engine/core/Names.h"

namespace engine {

class Object;
class Value;

// What a method called by name takes as its one optional argument.
enum class ArgKind { None, Number, Text, Object, Asset, Any };
const char* ArgKindName(ArgKind kind);

// A registered method bound for calls by name: one plain function that converts the argument
// and calls the member function it keeps. No allocation, one indirect call, as messages are
// sent every frame.
class MethodCall {
 public:
  using Thunk = bool (*)(const MethodCall&, Object&, const Value&);
  template <class Member>
  void Bind(Thunk thunk, Member member) {
    static_assert(sizeof(Member) <= sizeof(member_) && std::is_trivially_copyable_v<Member>);
    std::memcpy(member_, &member, sizeof(Member));
    thunk_ = thunk;
  }
  template <class Member>
  Member Get() const {
    Member member;
    std::memcpy(&member, member_, sizeof(Member));
    return member;
  }
  // False (and nothing called) when the value cannot become the parameter.
  bool operator()(Object& target, const Value& argument) const { return thunk_(*this, target, argument); }
  explicit operator bool() const { return thunk_ != nullptr; }

 private:
  Thunk thunk_ = nullptr;
  alignas(void*) unsigned char member_[2 * sizeof(void*)] = {};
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
