#pragma once

#include <memory>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Names.h"
#include "engine/core/Object.h"
#include "engine/core/Value.h"

namespace engine {

class Component;
class GameObject;
class AssetBase;

// A designer-bound list of actions: call a method by name on a component, on every component
// of an object, or on a data asset, with the action's own argument or the one given to Invoke.
class EventHook {
 public:
  struct Action {
    Ref<GameObject> object;      // set when the target is a whole object
    Ref<Component> component;    // set when the target is "path#Type"
    AssetBase* asset = nullptr;  // set when the target is a data asset
    NameId method = kNoName;
    bool hasArgument = false;
    Value argument;
  };

  void Invoke() const { Invoke(Value{}); }
  // Actions without an argument of their own receive `value`.
  void Invoke(const Value& value) const;
  bool Empty() const { return Actions().empty(); }
  const std::vector<Action>& Actions() const;
  void Add(Action action) { Own().push_back(std::move(action)); }
  Action& At(size_t index) { return Own()[index]; }

 private:
  // Shared between copies and with a running Invoke, which holds on to the list it started
  // with (an action may rebind this very hook) without copying it; changed, it is copied first.
  std::vector<Action>& Own();
  std::shared_ptr<std::vector<Action>> actions_;
};

// In data: [{ "target": "path#Type" | "path", "method": "Name", "arg": value },
//           { "asset": "assets/x.json", "method": "Name" }]
template <>
struct FieldCodec<EventHook> {
  static std::string TypeName() { return "event hook"; }
  static void Read(const Json& j, EventHook& out, LoadContext& ctx);
  static Json Write(const EventHook& v);
};

}  // namespace engine
