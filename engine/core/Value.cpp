#include "engine/core/Value.h"

#include "engine/core/GameObject.h"

namespace engine {

Value::Value(GameObject* object) : kind_(Kind::Object), object_(object) {}

GameObject* Value::ObjectValue() const { return object_.Get(); }

const char* KindName(Value::Kind kind) {
  switch (kind) {
    case Value::Kind::None: return "nothing";
    case Value::Kind::Number: return "a number";
    case Value::Kind::Text: return "a text";
    case Value::Kind::Object: return "an object";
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
  }
  return "?";
}

}  // namespace engine
