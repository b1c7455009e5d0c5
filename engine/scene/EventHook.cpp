/*
 * Stores, runs, reads and writes lists of method calls described in data. Read turns each JSON
 * action into an interned method name, an optional fixed argument and a target, and checks them
 * against the class information. Assets are resolved at once, while objects and components of the
 * scene are filled in later by deferred callbacks. Invoke then walks the list and passes each call
 * to InvokeMethod. Several hooks may share one list, so changes go through Own.
 */
#include "engine/scene/EventHook.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/scene/Assets.h"
#include "engine/scene/DataAsset.h"
#include "engine/core/JsonFile.h"

namespace engine {

// A hook without actions may hold no list at all; the static empty one spares callers a null test.
const std::vector<EventHook::Action>& EventHook::Actions() const {
  static const std::vector<Action> kNone;
  return actions_ ? *actions_ : kNone;
}

// Copy on write: the list is cloned when something else holds it too, so a change is seen by this
// hook alone. With two hooks on one list the count is 2; Own on the first clones it, both lists
// then have count 1, and later changes are made in place.
std::vector<EventHook::Action>& EventHook::Own() {
  if (!actions_) actions_ = std::make_shared<std::vector<Action>>();
  else if (actions_.use_count() > 1) actions_ = std::make_shared<std::vector<Action>>(*actions_);
  return *actions_;
}

void EventHook::Invoke(const Value& value) const {
  if (!actions_) return;
  // The extra reference also raises the count to at least 2. A called method that changes this
  // very hook therefore makes Own clone the list: the loop finishes over the old one, and the
  // change takes effect at the next Invoke.
  const std::shared_ptr<const std::vector<Action>> actions = actions_;  // this list stays alive
  for (const Action& a : *actions) {
    // An argument written in the data wins over the value the event passes.
    const Value& arg = a.hasArgument ? a.argument : value;
    // The first target that is set decides: asset, then component, then object. An action for
    // which all three are null is passed over without a message.
    if (a.asset) {
      InvokeMethod(*a.asset, a.method, arg);
    } else if (Component* c = a.component.Get()) {
      InvokeMethod(*c, a.method, arg);
    } else if (GameObject* o = a.object.Get()) {
      // The size and the element are fetched anew each round, because a called method may add or
      // remove components, which could invalidate an iterator.
      for (size_t i = 0; i < o->Components().size(); ++i) InvokeMethod(*o->Components()[i], a.method, arg);
    }
  }
}

namespace {

// Kinds must match exactly, nothing is converted: the text "5" does not fit a method that takes a
// number.
bool ArgumentFits(ArgKind wanted, const Value& v) {
  switch (wanted) {
    case ArgKind::None:  // an argument for a method without one is ignored
    case ArgKind::Any: return true;
    case ArgKind::Number: return v.GetKind() == Value::Kind::Number;
    case ArgKind::Text: return v.GetKind() == Value::Kind::Text;
    case ArgKind::Object: return v.GetKind() == Value::Kind::Object;
    case ArgKind::Asset: return v.GetKind() == Value::Kind::Asset;
  }
  return false;
}

}  // namespace

void FieldCodec<EventHook>::Read(const Json& j, EventHook& out, LoadContext& ctx) {
  if (!j.is_array()) return ctx.Error(Expected("a list of actions", j));
  // Starting from an empty hook replaces the old list without touching other hooks that share it.
  // Data that is not a list returns above and leaves the hook as it was.
  out = EventHook{};
  // A bad action is reported and the loop goes on, so one load shows the problems of all of them.
  for (size_t i = 0; i < j.size(); ++i) {
    LoadContext::Scope item(ctx, i);
    const Json& a = j[i];
    if (!a.is_object()) {
      ctx.Error(Expected("an action {\"target\": \"path#Type\", \"method\": \"Name\"}", a));
      continue;
    }
    CheckKeys(a, {"target", "asset", "method", "arg"}, ctx, "an action");
    auto method = a.find("method");
    if (method == a.end() || !method->is_string()) {
      ctx.Error("an action needs \"method\", the name of the method to call");
      continue;
    }
    EventHook::Action action;
    const std::string methodName = method->get<std::string>();
    action.method = Intern(methodName);
    if (auto arg = a.find("arg"); arg != a.end()) {
      LoadContext::Scope s(ctx, "arg");
      action.hasArgument = true;
      float number = 0;
      // ReadFloat serves only to check the number; the value stored is the double from the JSON.
      // When it refuses, the argument stays none, and the last branch leaves numbers out so that
      // no second error is added.
      if (arg->is_number() && ReadFloat(*arg, number, ctx)) action.argument = Value(arg->get<double>());
      else if (arg->is_boolean()) action.argument = Value(arg->get<bool>());
      else if (arg->is_string()) action.argument = Value(arg->get<std::string>());
      else if (!arg->is_number()) ctx.Error(Expected("a number, true/false or a text", *arg));
      if (action.argument.IsNone()) continue;  // reported: the action is left out
    }
    const bool hasTarget = a.contains("target"), hasAsset = a.contains("asset");
    // Equal flags cover both mistakes: true and true means both keys are given, false and false
    // means neither is.
    if (hasTarget == hasAsset) {
      ctx.Error("an action needs exactly one of \"target\" (an object or \"path#Type\") and \"asset\"");
      continue;
    }
    if (hasAsset) {
      LoadContext::Scope s(ctx, "asset");
      const Json& path = a["asset"];
      if (!path.is_string()) {
        ctx.Error(Expected("an asset path", path));
        continue;
      }
      DataAsset* asset = Assets::Get<DataAsset>(path.get<std::string>(), &ctx);
      // Get has already reported the reason to ctx.
      if (!asset) continue;
      const MethodInfo* m = asset->Class()->FindMethod(action.method);
      if (!m) {
        ctx.Error(asset->Class()->name + " has no method \"" + methodName + "\"");
        continue;
      }
      if (action.hasArgument && !ArgumentFits(m->arg, action.argument)) {
        ctx.Error(asset->Class()->name + "." + methodName + " takes " + ArgKindName(m->arg));
        continue;
      }
      action.asset = asset;
      out.Add(std::move(action));
      continue;
    }
    LoadContext::Scope s(ctx, "target");
    const Json& target = a["target"];
    if (!target.is_string()) {
      ctx.Error(Expected("an object path or \"path#Type\"", target));
      continue;
    }
    std::string_view path, type;
    SplitComponentPath(target.get_ref<const std::string&>(), path, type);
    // The action goes into the list before its target is known, and the callbacks find it again by
    // index. A pointer to the element would not do: the vector moves its elements as it grows, and
    // Own may clone it.
    size_t index = out.Actions().size();
    out.Add(std::move(action));
    // The callbacks keep the address of the hook, so it must stay in place until the deferred
    // references have been resolved.
    EventHook* hook = &out;
    if (type.empty()) {
      // The call goes to every component of the object: one of them must take it.
      const bool hasArgument = out.Actions()[index].hasArgument;
      // Copied, because the check runs later and must not depend on a reference into the list.
      const Value argument = out.Actions()[index].argument;
      // An empty text means the object will do. `named` separates the two failures: a component
      // has the method but does not take this argument, or no component has it at all.
      auto check = [methodName, hasArgument, argument](const GameObject& o) -> std::string {
        const NameId id = Intern(methodName);
        bool named = false;
        for (const auto& c : o.Components()) {
          const MethodInfo* m = c->Class()->FindMethod(id);
          if (m && (!hasArgument || ArgumentFits(m->arg, argument))) return {};
          named = named || m;
        }
        if (named)
          return "no component of \"" + o.Path() + "\" takes " + argument.Describe() + " in \"" + methodName + "\"";
        return "no component of \"" + o.Path() + "\" has a method \"" + methodName + "\"";
      };
      ctx.DeferObject(
          path, [hook, index](GameObject* o) { hook->At(index).object = o; }, nullptr, std::move(check));
      continue;
    }
    // With a type given, the method and its argument can be checked right now against the class;
    // only the component itself has to wait.
    const ClassInfo* cls = Registry::Find(type);
    if (!cls) {
      ctx.Error(std::string("unknown component type \"").append(type).append("\""));
      continue;
    }
    const MethodInfo* m = cls->FindMethod(Intern(methodName));
    if (!m) {
      ctx.Error(std::string(type).append(" has no method \"").append(methodName).append("\""));
      continue;
    }
    if (out.Actions()[index].hasArgument && !ArgumentFits(m->arg, out.Actions()[index].argument)) {
      ctx.Error(std::string(type).append(".").append(methodName).append(" takes ").append(ArgKindName(m->arg)));
      continue;
    }
    ctx.DeferComponent(path, type, cls, [hook, index](Component* c) { hook->At(index).component = c; });
  }
}

Json FieldCodec<EventHook>::Write(const EventHook& v) {
  Json list = Json::array();
  for (const auto& a : v.Actions()) {
    Json action;
    // Same order of targets as in Invoke. When none is left, the action is still written, with a
    // null target, so the list keeps its length and order.
    if (a.asset) action["asset"] = a.asset->Path();
    else if (Component* c = a.component.Get()) action["target"] = WriteComponentRef(c);
    else if (GameObject* o = a.object.Get()) action["target"] = o->Path();
    else action["target"] = nullptr;
    action["method"] = NameText(a.method);
    if (a.hasArgument) {
      const Value& arg = a.argument;
      if (arg.GetKind() == Value::Kind::Number) action["arg"] = arg.Number();
      else if (arg.GetKind() == Value::Kind::Text) action["arg"] = arg.Text();
    }
    list.push_back(std::move(action));
  }
  return list;
}

}  // namespace engine
