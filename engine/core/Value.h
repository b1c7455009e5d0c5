#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

class GameObject;

// The one optional argument of a method called by name (messages, event hooks, animation
// events, delayed calls): nothing, a number, a text, a scene object or a data asset.
// Only the kind it holds is kept: making a number or nothing is two stores, as messages are
// sent every frame; reading another kind gives 0, "" or nullptr.
class Value {
 public:
  enum class Kind { None, Number, Text, Object, Asset };

  Value() {}
  Value(double n) : kind_(Kind::Number), number_(n) {}
  Value(float n) : kind_(Kind::Number), number_(n) {}
  Value(int n) : kind_(Kind::Number), number_(n) {}
  Value(bool b) : kind_(Kind::Number), number_(b ? 1 : 0) {}
  Value(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}
  Value(const char* text) : kind_(Kind::Text), text_(text) {}
  Value(GameObject* object);
  // A data asset (any registered object outside the scene); held by weak handle.
  static Value Asset(Object* asset);

  Value(const Value& other) { CopyFrom(other); }
  Value(Value&& other) noexcept { MoveFrom(other); }
  Value& operator=(const Value& other);
  Value& operator=(Value&& other) noexcept;
  ~Value() { Reset(); }

  Kind GetKind() const { return kind_; }
  bool IsNone() const { return kind_ == Kind::None; }
  double Number() const { return kind_ == Kind::Number ? number_ : 0; }
  const std::string& Text() const;
  GameObject* ObjectValue() const;
  Object* AssetValue() const { return kind_ == Kind::Asset ? asset_.Get() : nullptr; }

  std::string Describe() const;

 private:
  // Ends the text it may hold; the value holds nothing after.
  void Reset() noexcept {
    if (kind_ == Kind::Text) text_.~basic_string();
    kind_ = Kind::None;
  }
  // Into a value that holds nothing.
  void CopyFrom(const Value& other);
  void MoveFrom(Value& other) noexcept;

  Kind kind_ = Kind::None;
  union {
    double number_ = 0;
    std::string text_;
    Ref<GameObject> object_;
    Ref<Object> asset_;
  };
};

const char* KindName(Value::Kind kind);

}  // namespace engine
