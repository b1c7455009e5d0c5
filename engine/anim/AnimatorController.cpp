/*
 * Turns the JSON of an animation state machine into an AnimatorController, or returns null and
 * leaves the errors in the LoadContext. Parse runs one Parser over the object in a fixed order
 * (parameters, clips, states, transitions, default state), because later sections look up names in
 * the vectors that earlier ones filled and keep only the indices. A mistake is reported and
 * reading goes on, so one load can show several errors. At the end Parse compares error counts and
 * hands out the controller only if none were added.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include "engine/anim/StateHook.h"
#include "engine/core/ClassBuilder.h"  // ClassOf's definition: clang emits no copy of it for others
#include "engine/core/FieldCodec.h"
#include "engine/core/Registry.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ContentCheck.h"
#include "engine/core/JsonFile.h"

namespace engine {
namespace {

using Json = nlohmann::json;

bool ReadNumber(const Json& j, float& out, LoadContext& ctx) { return ReadFloat(j, out, ctx); }

// Calls `each(name, value)` with a scope on each key of an object.
template <class F>
void ForEachKey(const Json& object, const char* key, LoadContext& ctx, F&& each) {
  auto it = object.find(key);
  if (it == object.end()) return;
  LoadContext::Scope scope(ctx, key);
  // A missing section is accepted in silence, but one of the wrong type is an error.
  if (!it->is_object()) return ctx.Error(Expected("an object of names", *it));
  for (auto item = it->begin(); item != it->end(); ++item) {
    LoadContext::Scope inner(ctx, item.key());
    if (!item->is_object()) {
      // The bad entry gets no call, so a callback that counts its calls can fall behind the keys
      // of the object.
      ctx.Error(Expected("an object", *item));
      continue;
    }
    each(item.key(), *item);
  }
}

// Looks through the registered classes, so the component classes must be registered before a
// controller with events is loaded; otherwise its events are refused.
bool AnyClassTakes(NameId method) {
  for (const ClassInfo* c : Registry::All())
    if (c->isComponent && (c->FindMethod(method) || c->FindSequence(method))) return true;
  return false;
}

// Writes straight into the vectors that Parse passes in, which must outlive it. Names become
// indices into these vectors, so entries may be appended but not removed or reordered once
// something refers to them.
class Parser {
 public:
  Parser(std::vector<AnimatorParameter>& params, std::vector<AnimationClip>& clips, std::vector<AnimatorState>& states,
         std::vector<AnimatorTransition>& transitions, LoadContext& ctx)
      : params_(params), clips_(clips), states_(states), transitions_(transitions), ctx_(ctx) {}

  // Defaults of every type end up as a float: true becomes 1, the whole number 3 becomes 3.0, and
  // without "default" the value stays 0.
  void Parameters(const Json& root) {
    ForEachKey(root, "parameters", ctx_, [&](const std::string& name, const Json& p) {
      CheckKeys(p, {"type", "default"}, ctx_, "parameter");
      AnimatorParameter param;
      param.name = Intern(name);
      auto type = p.find("type");
      // Must keep the order of ParameterType, because the position found here is cast to it:
      // "trigger" is 1, as is ParameterType::Trigger.
      static const char* const kTypes[] = {"bool", "trigger", "int", "float"};
      // Leaves only this callback: the parameter is not added and the loop goes on with the next
      // one. A condition that names it will then report it as unknown too.
      if (type == p.end()) return ctx_.Error("missing \"type\": one of bool trigger int float");
      {
        LoadContext::Scope scope(ctx_, "type");
        int t = 0;
        ReadEnum(*type, t, kTypes, ctx_);
        param.type = static_cast<ParameterType>(t);
      }
      // The type has to be known by now, as it decides what is accepted: a bool refuses 1, an int
      // refuses 2.5, a float takes both.
      if (auto d = p.find("default"); d != p.end()) {
        LoadContext::Scope scope(ctx_, "default");
        if (param.type == ParameterType::Bool || param.type == ParameterType::Trigger) {
          if (!d->is_boolean()) ctx_.Error(Expected("true or false", *d));
          else param.defaultValue = d->get<bool>() ? 1.0f : 0.0f;
        } else if (param.type == ParameterType::Int && !d->is_number_integer()) {
          ctx_.Error(Expected("a whole number", *d));
        } else {
          ReadNumber(*d, param.defaultValue, ctx_);
        }
      }
      params_.push_back(param);
    });
  }

  void Clips(const Json& root) {
    ForEachKey(root, "clips", ctx_, [&](const std::string& name, const Json& c) {
      CheckKeys(c, {"sprite", "frames", "frameRate", "loop", "events"}, ctx_, "clip");
      AnimationClip clip;
      clip.name = name;
      if (auto it = c.find("frameRate"); it != c.end()) {
        LoadContext::Scope scope(ctx_, "frameRate");
        if (ReadNumber(*it, clip.frameRate, ctx_) && !(clip.frameRate > 0)) {
          ctx_.Error("the frame rate must be above 0");
          // A rate of 0 would make Length() divide by zero; with the default back in place, the
          // events of this clip can still be checked.
          clip.frameRate = 12;
        }
      }
      if (auto it = c.find("loop"); it != c.end()) {
        LoadContext::Scope scope(ctx_, "loop");
        FieldCodec<bool>::Read(*it, clip.loop, ctx_);
      }
      // Frames and frame rate must be read before the events, which need the clip's length to
      // scale and bound their times.
      Sprite(c, clip);
      Events(c, clip);
      clips_.push_back(std::move(clip));
    });
  }

  void States(const Json& root) {
    // Names first: transitions and the default state refer to them.
    if (auto it = root.find("states"); it != root.end() && it->is_object())
      for (auto s = it->begin(); s != it->end(); ++s) {
        AnimatorState state;
        state.name = Intern(s.key());
        states_.push_back(state);
      }
    // Both loops walk the same object in the same order, so the nth entry meets states_[n]. A
    // non-object entry gets no call and shifts the ones after it, but its error makes Parse drop
    // the controller anyway.
    size_t index = 0;
    ForEachKey(root, "states", ctx_, [&](const std::string&, const Json& s) {
      AnimatorState& state = states_[index++];
      CheckKeys(s, {"tag", "clip", "speed", "loop", "hooks"}, ctx_, "state");
      if (auto it = s.find("tag"); it != s.end()) {
        LoadContext::Scope scope(ctx_, "tag");
        if (!it->is_string()) ctx_.Error(Expected("a tag name", *it));
        else state.tag = Intern(it->get<std::string>());
      }
      if (auto it = s.find("clip"); it != s.end()) {
        LoadContext::Scope scope(ctx_, "clip");
        state.clip = ClipIndex(*it);
        // The clip gives the default and the state's own "loop" overrides it, so this must run
        // before that key is read. A state without a clip starts from true.
        if (state.clip >= 0) state.loop = clips_[state.clip].loop;
      }
      if (auto it = s.find("speed"); it != s.end()) {
        LoadContext::Scope scope(ctx_, "speed");
        if (ReadNumber(*it, state.speed, ctx_) && state.speed < 0) ctx_.Error("the speed cannot be negative");
      }
      if (auto it = s.find("loop"); it != s.end()) {
        LoadContext::Scope scope(ctx_, "loop");
        FieldCodec<bool>::Read(*it, state.loop, ctx_);
      }
      Hooks(s, state);
    });
  }

  // Stores each transition once and files its index under the state it leaves, or in anyState for
  // "*". Both kinds of list keep the order of the data.
  void Transitions(const Json& root, std::vector<int>& anyState) {
    auto it = root.find("transitions");
    if (it == root.end()) return;
    LoadContext::Scope scope(ctx_, "transitions");
    if (!it->is_array()) return ctx_.Error(Expected("a list of transitions", *it));
    for (size_t i = 0; i < it->size(); ++i) {
      LoadContext::Scope item(ctx_, i);
      const Json& t = (*it)[i];
      if (!t.is_object()) {
        ctx_.Error(Expected("an object", t));
        continue;
      }
      CheckKeys(t, {"from", "to", "conditions", "exitTime", "canTransitionToSelf"}, ctx_, "transition");
      AnimatorTransition tr;
      tr.from = StateRef(t, "from", true);
      tr.to = StateRef(t, "to", false);
      // Null counts as absent. A separate flag is needed because 0 is a valid exit time.
      if (auto e = t.find("exitTime"); e != t.end() && !e->is_null()) {
        LoadContext::Scope s(ctx_, "exitTime");
        tr.hasExitTime = ReadNumber(*e, tr.exitTime, ctx_);
      }
      if (auto c = t.find("canTransitionToSelf"); c != t.end()) {
        LoadContext::Scope s(ctx_, "canTransitionToSelf");
        FieldCodec<bool>::Read(*c, tr.canTransitionToSelf, ctx_);
      }
      Conditions(t, tr);
      if (tr.conditions.empty() && !tr.hasExitTime)
        ctx_.Error("a transition needs conditions or an exit time (it would fire at once, every update)");
      // The reference has already been reported. Skipping here keeps a negative index from
      // reaching states_ below; -1 is allowed for from alone.
      if (tr.from == kBadState || tr.to < 0) continue;
      // Taken before the push_back, so it is the position the transition is about to get: with 4
      // stored, the new one is number 4.
      int index = static_cast<int>(transitions_.size());
      if (tr.from == -1) anyState.push_back(index);
      else states_[tr.from].transitions.push_back(index);
      transitions_.push_back(std::move(tr));
    }
  }

  // A controller without states may leave the key out and gets -1. An unknown name gives
  // kBadState, which does not get out, since Parse returns null after the error.
  int DefaultState(const Json& root) {
    auto it = root.find("defaultState");
    if (it == root.end()) {
      if (!states_.empty()) ctx_.Error("missing \"defaultState\"");
      return -1;
    }
    LoadContext::Scope scope(ctx_, "defaultState");
    return StateIndex(*it);
  }

 private:
  // Must differ from -1, which StateRef returns for any state.
  static constexpr int kBadState = -2;

  void Sprite(const Json& c, AnimationClip& clip) {
    auto sprite = c.find("sprite");
    auto frames = c.find("frames");
    if (sprite == c.end() && frames == c.end()) return;  // a clip that only times events
    if (sprite == c.end()) return ctx_.Error("missing \"sprite\": the sheet the frames come from");
    {
      LoadContext::Scope scope(ctx_, "sprite");
      if (!sprite->is_string()) return ctx_.Error(Expected("a sprite sheet path", *sprite));
      clip.sheet = Assets::Get<SpriteSheet>(sprite->get<std::string>(), &ctx_);
    }
    LoadContext::Scope scope(ctx_, "frames");
    if (frames == c.end()) return ctx_.Error("missing \"frames\"");
    if (!frames->is_array() || frames->empty()) return ctx_.Error(Expected("a non-empty list of frames", *frames));
    // Names and ranges can be checked only against a sheet. Without one, the loop still checks
    // that entries are numbers or texts.
    for (size_t i = 0; i < frames->size(); ++i) {
      LoadContext::Scope item(ctx_, i);
      const Json& f = (*frames)[i];
      int index = -1;
      bool read = true;
      if (f.is_number_integer()) read = ReadInt(f, index, ctx_);
      else if (f.is_string() && clip.sheet) index = clip.sheet->FrameIndex(f.get<std::string>());
      else if (!f.is_string()) ctx_.Error(Expected("a frame index or name", f));
      // A number that could not be read has its error already, so the range check is skipped for
      // it.
      if (read && clip.sheet && !clip.sheet->HasFrame(index))
        ctx_.Error("no frame " + f.dump() + " in " + clip.sheet->Path() + " (" +
                   std::to_string(clip.sheet->FrameCount()) + " frames)");
      // Adds an entry even after an error, so that the clip keeps its full length and its events
      // are not reported as outside it. Negative indices become 0.
      clip.frames.push_back(std::max(index, 0));
    }
  }

  void Events(const Json& c, AnimationClip& clip) {
    auto it = c.find("events");
    if (it == c.end()) return;
    LoadContext::Scope scope(ctx_, "events");
    if (!it->is_array()) return ctx_.Error(Expected("a list of events", *it));
    // In seconds: 6 frames at 12 per second last 0.5, so "time": 0.5 is stored as 0.25. Length()
    // is 0 without frames, so one second stands in, and "time" and "seconds" then mean the same.
    float length = clip.frames.empty() ? 1.0f : clip.Length();
    for (size_t i = 0; i < it->size(); ++i) {
      LoadContext::Scope item(ctx_, i);
      const Json& e = (*it)[i];
      if (!e.is_object()) {
        ctx_.Error(Expected("an object", e));
        continue;
      }
      CheckKeys(e, {"time", "seconds", "method", "argument"}, ctx_, "event");
      AnimationEvent event;
      auto normalized = e.find("time"), seconds = e.find("seconds");
      // True when both keys are present or both are missing; exactly one must be given.
      if ((normalized == e.end()) == (seconds == e.end())) {
        ctx_.Error("give either \"time\" (normalized, 0..1) or \"seconds\"");
      } else if (normalized != e.end()) {
        LoadContext::Scope s(ctx_, "time");
        if (ReadNumber(*normalized, event.time, ctx_)) event.time *= length;
      } else {
        LoadContext::Scope s(ctx_, "seconds");
        ReadNumber(*seconds, event.time, ctx_);
      }
      // The margin absorbs float rounding for an event placed in seconds at the very end of the
      // clip.
      if (event.time < 0 || event.time > length + 1e-6f) ctx_.Error("the event lies outside the clip");
      auto method = e.find("method");
      if (method == e.end() || !method->is_string() || method->get<std::string>().empty()) {
        LoadContext::Scope s(ctx_, "method");
        ctx_.Error(Expected("a method name", method == e.end() ? Json() : *method));
      } else {
        event.method = Intern(method->get<std::string>());
        if (!AnyClassTakes(event.method)) {
          LoadContext::Scope s(ctx_, "method");
          ctx_.Error("no component class has a method or sequence \"" + method->get<std::string>() + "\"");
        }
      }
      if (auto a = e.find("argument"); a != e.end()) {
        LoadContext::Scope s(ctx_, "argument");
        if (a->is_number()) {
          float number = 0;
          // ReadFloat serves only as a check here. The value is fetched again as a double, which
          // keeps digits a float would lose, as in 16777217.
          if (ReadFloat(*a, number, ctx_)) event.argument = Value(a->get<double>());
        } else if (a->is_string()) event.argument = Value(a->get<std::string>());
        else if (a->is_boolean()) event.argument = Value(a->get<bool>());
        else ctx_.Error(Expected("a number or a text", *a));
      }
      clip.events.push_back(std::move(event));
    }
    // Establishes the order by time that AnimationClip states for its events. The sort is stable,
    // so events at the same time stay in the order of the data.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }

  void Hooks(const Json& s, AnimatorState& state) {
    auto it = s.find("hooks");
    if (it == s.end()) return;
    LoadContext::Scope scope(ctx_, "hooks");
    if (!it->is_array()) return ctx_.Error(Expected("a list of state hooks", *it));
    for (size_t i = 0; i < it->size(); ++i) {
      LoadContext::Scope item(ctx_, i);
      const Json& h = (*it)[i];
      // The end iterator stands for "not an object" as well as "no type". The test below relies on
      // || stopping before the iterator is read.
      auto type = h.is_object() ? h.find("type") : h.end();
      if (!h.is_object() || type == h.end() || !type->is_string()) {
        ctx_.Error("expected { \"type\": \"HookClass\", fields... }");
        continue;
      }
      const ClassInfo* cls = Registry::Find(type->get<std::string>());
      // CheckFields creates an instance of the class, so abstract classes, StateHook itself among
      // them, have to be turned away first.
      if (!cls || !cls->IsA(ClassOf<StateHook>()) || cls->isAbstract) {
        LoadContext::Scope t(ctx_, "type");
        ctx_.Error("\"" + type->get<std::string>() + "\" is not a state hook class");
        continue;
      }
      StateHookSpec spec;
      spec.type = cls;
      spec.fields = h;
      // "type" selects the class and is no field of it; left in, it would be passed to ReadField
      // with the rest.
      spec.fields.erase("type");
      CheckFields(spec);
      state.hooks.push_back(std::move(spec));
    }
  }

  // Reads the fields into a throwaway instance, so that data errors show at load.
  void CheckFields(const StateHookSpec& spec) {
    std::unique_ptr<Object> probe = spec.type->create();
    // Fixups up to this count come from earlier reads and must survive; those beyond it were added
    // by the probe.
    size_t fixups = ctx_.Fixups().size();
    for (auto f = spec.fields.begin(); f != spec.fields.end(); ++f) {
      LoadContext::Scope scope(ctx_, f.key());
      spec.type->ReadField(*probe, f.key(), *f, ctx_);
    }
    if (ctx_.Fixups().size() != fixups) {
      ctx_.Error("state hooks are shared data: they cannot refer to scene objects");
      // The probe is destroyed when this function returns, so no fixup it caused may remain in the
      // list.
      ctx_.Fixups().resize(fixups);
    }
  }

  void Conditions(const Json& t, AnimatorTransition& tr) {
    auto it = t.find("conditions");
    if (it == t.end()) return;
    LoadContext::Scope scope(ctx_, "conditions");
    if (!it->is_array()) return ctx_.Error(Expected("a list of conditions", *it));
    for (size_t i = 0; i < it->size(); ++i) {
      LoadContext::Scope item(ctx_, i);
      const Json& c = (*it)[i];
      auto name = c.is_object() ? c.find("parameter") : c.end();
      if (name == c.end() || !name->is_string()) {
        ctx_.Error("expected { \"parameter\": NAME, ... }");
        continue;
      }
      CheckKeys(c, {"parameter", "is", "greater", "less", "equals", "notEquals"}, ctx_, "condition");
      TransitionCondition cond;
      cond.parameter = ParamIndex(name->get<std::string>());
      if (cond.parameter < 0) {
        LoadContext::Scope s(ctx_, "parameter");
        ctx_.Error("no parameter \"" + name->get<std::string>() + "\"");
        continue;
      }
      // The parameter's type decides which form the condition must have. The size checks below
      // count "parameter" itself, so a trigger condition has size 1 and the others 2.
      ParameterType type = params_[cond.parameter].type;
      if (type == ParameterType::Trigger) {
        cond.mode = TransitionCondition::Mode::Trigger;
        if (c.size() != 1) ctx_.Error("a trigger condition has only \"parameter\"");
      } else if (type == ParameterType::Bool) {
        auto is = c.find("is");
        if (is == c.end() || !is->is_boolean() || c.size() != 2) {
          ctx_.Error("a bool condition is { \"parameter\": NAME, \"is\": true or false }");
          continue;
        }
        cond.mode = is->get<bool>() ? TransitionCondition::Mode::True : TransitionCondition::Mode::False;
      } else {
        static const std::pair<const char*, TransitionCondition::Mode> kModes[] = {
            {"greater", TransitionCondition::Mode::Greater},
            {"less", TransitionCondition::Mode::Less},
            {"equals", TransitionCondition::Mode::Equals},
            {"notEquals", TransitionCondition::Mode::NotEquals}};
        // Goes through all four keys instead of stopping at the first, so that "greater" and
        // "less" in one condition are caught as an error.
        int found = 0;
        for (const auto& [key, mode] : kModes)
          if (auto v = c.find(key); v != c.end()) {
            ++found;
            cond.mode = mode;
            LoadContext::Scope s(ctx_, key);
            ReadNumber(*v, cond.threshold, ctx_);
          }
        if (found != 1 || c.size() != 2) {
          ctx_.Error("a number condition has one of \"greater\", \"less\", \"equals\", \"notEquals\"");
          continue;
        }
      }
      tr.conditions.push_back(cond);
    }
  }

  // Clips keep their names as plain text, so this compares strings, where StateIndex and
  // ParamIndex compare interned ids.
  int ClipIndex(const Json& j) {
    if (j.is_string())
      for (size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == j.get<std::string>()) return static_cast<int>(i);
    ctx_.Error(j.is_string() ? "no clip \"" + j.get<std::string>() + "\"" : Expected("a clip name", j));
    return -1;
  }

  int StateIndex(const Json& j) {
    if (j.is_string()) {
      // States has interned the name of every state, so a name without an id cannot match, and the
      // loop does not run.
      NameId id = FindName(j.get<std::string>());
      for (size_t i = 0; id && i < states_.size(); ++i)
        if (states_[i].name == id) return static_cast<int>(i);
    }
    ctx_.Error(j.is_string() ? "no state \"" + j.get<std::string>() + "\"" : Expected("a state name", j));
    return kBadState;
  }

  // "from": "*" is any state.
  int StateRef(const Json& t, const char* key, bool allowAny) {
    auto it = t.find(key);
    if (it == t.end()) {
      ctx_.Error(std::string("missing \"") + key + "\"");
      return kBadState;
    }
    LoadContext::Scope scope(ctx_, key);
    if (allowAny && it->is_string() && it->get<std::string>() == "*") return -1;
    return StateIndex(*it);
  }

  // Reports nothing itself, unlike ClipIndex and StateIndex; Conditions adds the error under the
  // "parameter" scope.
  int ParamIndex(const std::string& name) {
    NameId id = FindName(name);
    for (size_t i = 0; id && i < params_.size(); ++i)
      if (params_[i].name == id) return static_cast<int>(i);
    return -1;
  }

  std::vector<AnimatorParameter>& params_;
  std::vector<AnimationClip>& clips_;
  std::vector<AnimatorState>& states_;
  std::vector<AnimatorTransition>& transitions_;
  LoadContext& ctx_;
};

void CheckController(const std::string& path, LoadContext& ctx) { Assets::Get<AnimatorController>(path, &ctx); }

// --check-content loads every controller, used by a scene or not.
const bool kControllersChecked [[maybe_unused]] = RegisterContentKind("anim", {".json"}, CheckController);

}  // namespace

std::unique_ptr<AnimatorController> AnimatorController::LoadAsset(const std::string&, const std::filesystem::path& file,
                                                                  LoadContext& ctx) {
  std::optional<Json> json = ReadJsonFile(file, ctx);
  if (!json) return nullptr;
  return Parse(*json, ctx);
}

std::unique_ptr<AnimatorController> AnimatorController::Parse(const Json& json, LoadContext& ctx) {
  if (!json.is_object()) {
    ctx.Error(Expected("an animation controller object", json));
    return nullptr;
  }
  // The context may already hold errors from other content, so only a rise above this count speaks
  // against the controller.
  int errorsBefore = ctx.ErrorCount();
  CheckKeys(json, {"parameters", "clips", "states", "defaultState", "transitions"}, ctx, "animation controller");
  auto controller = std::make_unique<AnimatorController>();
  Parser parser(controller->parameters_, controller->clips_, controller->states_, controller->transitions_, ctx);
  parser.Parameters(json);
  parser.Clips(json);
  parser.States(json);
  parser.Transitions(json, controller->anyState_);
  controller->defaultState_ = parser.DefaultState(json);
  // Numbers the hooks of all states in one row: states with 2, 0 and 3 hooks get firstHook 0, 2
  // and 2, and hookCount_ ends at 5. A state without hooks shares its number with the next, so
  // read firstHook together with hooks.size().
  for (AnimatorState& s : controller->states_) {
    s.firstHook = controller->hookCount_;
    controller->hookCount_ += static_cast<int>(s.hooks.size());
  }
  if (ctx.ErrorCount() != errorsBefore) return nullptr;
  return controller;
}

int AnimatorController::FindState(NameId name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(NameId name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

const std::string& AnimatorController::Source() const {
  // Static because the function returns a reference to it.
  static const std::string inlined = "(inline controller)";
  return Path().empty() ? inlined : Path();
}

// The list belongs to the controller, so animators that share it get one report per name between
// them. It is mutable so that a const controller can remember.
bool AnimatorController::FirstReport(NameId name) const {
  if (std::find(reported_.begin(), reported_.end(), name) != reported_.end()) return false;
  reported_.push_back(name);
  return true;
}

}  // namespace engine
