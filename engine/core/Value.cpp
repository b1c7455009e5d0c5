#include "engine/core/Value.h"

#include "engine/core/GameObject.h"

namespace engine {

Value::Value(GameObject* object) : kind_(Kind::Object), object_(object) {}

Value Value::Asset(Object* asset) {
  Value v;
  v.kind_ = Kind::Asset;
  v.asset_ = asset;
  return v;
}

GameObject* Value::ObjectValue() const { return object_.Get(); }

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
