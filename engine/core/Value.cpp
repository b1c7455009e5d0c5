/*
 * Fills, copies and reads a union whose live member is named by kind_. Assignment ends the old
 * content through Reset, then CopyFrom or MoveFrom builds the new member in place and sets the
 * kind; the readers check the kind before they touch the union.
 */
#include "engine/core/Value.h"

#include <new>

#include "engine/core/GameObject.h"

namespace engine {

Value::Value(GameObject* object) : kind_(Kind::Object), object_(object) {}

Value Value::Asset(Object* asset) {
  Value v;
  v.kind_ = Kind::Asset;
  new (&v.asset_) Ref<Object>(asset);
  return v;
}

void Value::CopyFrom(const Value& other) {
  switch (other.kind_) {
    case Kind::None: break;
    case Kind::Number: number_ = other.number_; break;
    case Kind::Text: new (&text_) std::string(other.text_); break;
    case Kind::Object: new (&object_) Ref<GameObject>(other.object_); break;
    case Kind::Asset: new (&asset_) Ref<Object>(other.asset_); break;
  }
  // Set last: if copying a text throws, the kind is still None and no destructor runs on a string
  // that was never built.
  kind_ = other.kind_;
}

void Value::MoveFrom(Value& other) noexcept {
  if (other.kind_ == Kind::Text) {
    new (&text_) std::string(std::move(other.text_));
    // The source stays Kind::Text with a moved-from string, which its own Reset ends later.
    kind_ = Kind::Text;
  } else {
    CopyFrom(other);
  }
}

Value& Value::operator=(const Value& other) {
  // Without this check Reset would destroy the text about to be copied.
  if (this == &other) return *this;
  // Text over text assigns to the live string, which can reuse its buffer.
  if (kind_ == Kind::Text && other.kind_ == Kind::Text) {
    text_ = other.text_;
    return *this;
  }
  Reset();
  CopyFrom(other);
  return *this;
}

Value& Value::operator=(Value&& other) noexcept {
  if (this == &other) return *this;
  Reset();
  MoveFrom(other);
  return *this;
}

const std::string& Value::Text() const {
  static const std::string none;
  return kind_ == Kind::Text ? text_ : none;
}

GameObject* Value::ObjectValue() const { return kind_ == Kind::Object ? object_.Get() : nullptr; }

const char* KindName(Value::Kind kind) {
  switch (kind) {
    case Value::Kind::None: return "nothing";
    case Value::Kind::Number: return "a number";
    case Value::Kind::Text: return "a text";
    case Value::Kind::Object: return "an object";
    case Value::Kind::Asset: return "a data asset";
  }
  return "?";
}

std::string Value::Describe() const {
  switch (kind_) {
    case Kind::None: return "nothing";
    case Kind::Number: return std::to_string(number_);
    case Kind::Text: return '"' + text_ + '"';
    case Kind::Object: {
      GameObject* o = object_.Get();
      return o ? "object " + o->Name() : "a destroyed object";
    }
    case Kind::Asset: return asset_.Get() ? "a data asset" : "no data asset";
  }
  return "?";
}

}  // namespace engine
