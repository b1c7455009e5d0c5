#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

class GameObject;

// The one optional argument of a method called by name (messages, event hooks, animation
// events, delayed calls): nothing, a number, a text, a scene object or a data asset.
class Value {
 public:
  enum class Kind { None, Number, Text, Object, Asset };

  Value() = default;
  Value(double n) : kind_(Kind::Number), number_(n) {}
  Value(float n) : kind_(Kind::Number), number_(n) {}
  Value(int n) : kind_(Kind::Number), number_(n) {}
  Value(bool b) : kind_(Kind::Number), number_(b ? 1 : 0) {}
  Value(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}
  Value(const char* text) : kind_(Kind::Text), text_(text) {}
  Value(GameObject* object);
  // A data asset (any registered object outside the scene); held by weak handle.
  static Value Asset(Object* asset);

  Kind GetKind() const { return kind_; }
  bool IsNone() const { return kind_ == Kind::None; }
  double Number() const { return number_; }
  const std::string& Text() const { return text_; }
  GameObject* ObjectValue() const;
  Object* AssetValue() const { return asset_.Get(); }

  std::string Describe() const;

 private:
  Kind kind_ = Kind::None;
  double number_ = 0;
  std::string text_;
  Ref<GameObject> object_;
  Ref<Object> asset_;
};

const char* KindName(Value::Kind kind);

}  // namespace engine
