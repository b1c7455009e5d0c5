#include "engine/scene/Runtime.h"

#include <algorithm>
#include <cassert>
#include <chrono>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBlocks.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

namespace engine {
namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime() {
  assert(!g_current && "one runtime per process");
  g_current = this;
  Time::Reset();
  Input::Reset();
  constexpr size_t kHeldFingers = 10;  // a script's first presses in play find their room
  pressed_.reserve(kHeldFingers);
}

Runtime::~Runtime() {
  scene_.reset();
  if (g_current == this) g_current = nullptr;
}

Runtime* Runtime::Current() { return g_current; }

bool Runtime::LoadBuildList() {
  std::vector<std::string> errors;
  bool ok = build_.Load(errors);
  for (const auto& e : errors) Log::Error(e);
  return ok;
}

bool Runtime::LoadNow(int buildIndex) {
  if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= build_.Count()) {
    Log::Error("LoadScene: build index " + std::to_string(buildIndex) + " is outside the build list (0.." +
               std::to_string(static_cast<int>(build_.Count()) - 1) + ")");
    return false;
  }
  return Replace(build_.Path(buildIndex), buildIndex);
}

bool Runtime::LoadNow(std::string_view nameOrPath) {
  int index = build_.IndexOf(nameOrPath);
  if (index >= 0) return Replace(build_.Path(index), index);
  std::string path(nameOrPath);
  if (path.size() > 5 && path.ends_with(".json")) {
    // A scene outside the build list keeps its list index if it has one.
    for (size_t i = 0; i < build_.Count(); ++i)
      if (build_.Path(i) == path) return Replace(path, static_cast<int>(i));
    return Replace(path, -1);
  }
  Log::Error("LoadScene: no scene named \"" + path + "\" in the build list");
  return false;
}

namespace {
constexpr std::size_t kPlayRoomBytes = std::size_t{512} << 10;
}  // namespace

bool Runtime::Replace(const std::string& path, int buildIndex) {
  std::vector<std::string> errors;
  std::unique_ptr<Scene> next = LoadSceneFile(path, buildIndex, errors);
  if (!next) {
    for (const auto& e : errors) Log::Error(e);
    Log::Error("LoadScene: scene \"" + path + "\" has errors and was not started");
    return false;
  }
  // The old scene's destroyed hooks run before the new scene's created hooks.
  scene_.reset();
  physicsAccumulator_ = 0;
  // Slow motion or a pause of the old scene must not carry over into the new one.
  Time::SetScale(1);
  Time::SetPhysicsStep(Time::kDefaultPhysicsStep);
  Time::ReleaseAllHolds();
  scene_ = std::move(next);
  Log::Info("scene loaded: " + scene_->Name() + " (build index " + std::to_string(buildIndex) + ")");
  scene_->Start();
  // Memory for what its play spawns (objects, components, sequences) is taken now, while it
  // loads, rather than from the heap in the middle of a frame.
  ObjectBlocks::ReserveAhead(kPlayRoomBytes);
  return true;
}

void Runtime::RequestLoad(int buildIndex) {
  if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= build_.Count()) {
    Log::Error("LoadScene: build index " + std::to_string(buildIndex) + " is outside the build list (0.." +
               std::to_string(static_cast<int>(build_.Count()) - 1) + ")");
    return;
  }
  requests_.emplace_back(buildIndex);
}

void Runtime::RequestLoad(std::string_view nameOrPath) { requests_.emplace_back(std::string(nameOrPath)); }

void Runtime::SetInputScript(std::unique_ptr<InputScript> script) { script_ = std::move(script); }

namespace {

// Opens the frame's record in the frame profile and closes it with the frame's whole time.
class ProfiledFrame {
 public:
  ProfiledFrame() : start_(std::chrono::steady_clock::now()) { FrameProfile::Get().BeginFrame(Time::FrameCount()); }
  ~ProfiledFrame() {
    FrameProfile::Get().EndFrame(std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count());
  }

 private:
  std::chrono::steady_clock::time_point start_;
};

}  // namespace

void Runtime::Frame(float realDelta, bool gameHeld) {
  AdvanceTime(realDelta, gameHeld);
  ProfiledFrame profiled;
  TakeInput();
  if (Scene* scene = scene_.get()) {
    AfterInput(*scene);
    FirstFrames(*scene);
    PhysicsSteps(*scene);
    FrameHooks(*scene);
    SequencesAndDelayedCalls(*scene);
    Animation(*scene);
    LateFrame(*scene);
    SwitchScene();
  }
  Audio(realDelta);
}

void Runtime::AdvanceTime(float realDelta, bool gameHeld) {
  Time::BeginFrame(gameHeld ? 0.0f : realDelta);
  scriptTime_ += std::clamp(realDelta, 0.0f, Time::kMaxRealDelta);
  Clock::Advance(Time::RealDelta());
}

void Runtime::TakeInput() {
  StageTimer timer(FrameStage::Input);
  Input::BeginFrame();
  if (script_) ApplyScript();
  else if (poll_) poll_();
  if (filter_) filter_();
}

void Runtime::AfterInput(Scene& scene) {
  StageTimer timer(FrameStage::Input);
  scene.AfterInputSystems();
}

// Components made since the last frame (at load, or by the last frame's late hooks) meet
// their first physics step already started. The profile counts this with physics.
void Runtime::FirstFrames(Scene& scene) {
  StageTimer timer(FrameStage::Physics);
  scene.FlushFirstFrames();
}

void Runtime::PhysicsSteps(Scene& scene) {
  StageTimer timer(FrameStage::Physics);
  physicsAccumulator_ += Time::Delta();
  int steps = 0;
  // The step length is read anew each step: game code may change it from a physics hook.
  while (Time::PhysicsStep() > 0 && physicsAccumulator_ + 1e-9 >= Time::PhysicsStep()) {
    if (++steps > kMaxPhysicsStepsPerFrame) {
      physicsAccumulator_ = 0;  // far behind: drop the backlog rather than spiral
      break;
    }
    const float step = Time::PhysicsStep();
    Time::SetInPhysicsStep(true);
    scene.CallPhysicsStep();
    scene.StepSystemsPhysics(step);
    Time::SetInPhysicsStep(false);
    physicsAccumulator_ -= step;
  }
}

void Runtime::FrameHooks(Scene& scene) {
  StageTimer timer(FrameStage::FrameHooks);
  scene.CallFrame();
  scene.FlushFirstFrames();  // components made by the frame hooks start before the sequences
}

void Runtime::SequencesAndDelayedCalls(Scene& scene) {
  StageTimer timer(FrameStage::Sequences);
  scene.TickSequences();
  scene.TickDelayedCalls();
}

void Runtime::Animation(Scene& scene) {
  StageTimer timer(FrameStage::Animation);
  scene.AnimateSystems(Time::Delta());
}

void Runtime::LateFrame(Scene& scene) {
  StageTimer timer(FrameStage::LateHooks);
  scene.CallLateFrame();
  scene.ProcessDestroys();
  scene.EndFrameSystems();
}

void Runtime::SwitchScene() {
  if (requests_.empty()) return;
  SceneRequest last = requests_.back();  // the last request of the frame wins
  requests_.clear();
  if (auto* index = std::get_if<int>(&last)) LoadNow(*index);
  else LoadNow(std::get<std::string>(last));
}

// Real time, held or not: a device's mixer keeps playing under an ad, and so does this one.
void Runtime::Audio(float realDelta) {
  StageTimer timer(FrameStage::Audio);
  if (audioStep_) audioStep_(std::clamp(realDelta, 0.0f, Time::kMaxRealDelta));
}

void Runtime::ApplyScript() {
  script_->TakeDue(scriptTime_, [this](const InputAction& a) {
    using K = InputAction::Kind;
    // A script plays as a player would: pointer actions are touches, the rest keys or buttons.
    const bool touch = a.kind == K::Joystick || a.kind == K::JoystickRelease || a.kind == K::Press ||
                       a.kind == K::Release || a.kind == K::Cancel || a.kind == K::Click || a.kind == K::Slider;
    Input::SetTouchInUse(touch);
    switch (a.kind) {
      case K::Axis: Input::SetAxis(Intern(a.name), a.value); break;
      case K::ButtonDown: Input::SetButton(Intern(a.name), true); break;
      case K::ButtonUp: Input::SetButton(Intern(a.name), false); break;
      case K::KeyDown:
      case K::KeyUp: {
        bool ok;
        Key key = Input::KeyFromName(a.name, ok);
        if (ok) Input::SetKey(key, a.kind == K::KeyDown);
        break;
      }
      case K::Joystick: Input::SetScriptedJoystick(a.value); break;
      case K::JoystickRelease: Input::ReleaseScriptedJoystick(); break;
      case K::Press:
      case K::Release:
      case K::Cancel:
      case K::Click:
      case K::Slider: PointerAction(static_cast<int>(a.kind), a.name, a.value, a.line); break;
    }
  });
}

void Runtime::PointerAction(int kind, const std::string& path, float value, int line) {
  using K = InputAction::Kind;
  static const NameId kSetValue = Intern("SetValue");
  GameObject* target = scene_ ? scene_->FindPath(path) : nullptr;
  auto fail = [&](const std::string& what) {
    Log::Error({"input script line ", std::to_string(line), ": ", what});
    scriptFailed_ = true;
    quit_ = true;
  };
  if (!target) return fail("no object \"" + path + "\" in the scene");
  if (!target->ActiveInHierarchy()) return fail("\"" + path + "\" is inactive and takes no pointer");
  if (static_cast<K>(kind) == K::Slider &&
      std::none_of(target->Components().begin(), target->Components().end(),
                   [](const auto& c) { return c->Class()->FindMethod(kSetValue) != nullptr; }))
    return fail("\"" + path + "\" has no slider to set");
  PointerEvent event;
  switch (static_cast<K>(kind)) {
    case K::Press:
      scene_->DeliverPointer(*target, PointerPhase::Down, event);
      std::erase_if(pressed_, [](const Ref<GameObject>& p) { return !p.Get(); });
      pressed_.push_back(target);
      break;
    case K::Release:
    case K::Cancel: {
      scene_->DeliverPointer(*target, PointerPhase::Up, event);
      // A release over an object that was pressed is a click, as with a real pointer; a
      // cancel is a finger that slid off before it let go.
      auto held =
          std::find_if(pressed_.begin(), pressed_.end(), [&](const Ref<GameObject>& p) { return p.Get() == target; });
      if (held == pressed_.end()) break;
      pressed_.erase(held);
      if (static_cast<K>(kind) == K::Release) scene_->DeliverPointer(*target, PointerPhase::Click, event);
      break;
    }
    case K::Click:
      scene_->DeliverPointer(*target, PointerPhase::Down, event);
      scene_->DeliverPointer(*target, PointerPhase::Up, event);
      scene_->DeliverPointer(*target, PointerPhase::Click, event);
      break;
    case K::Slider: target->SendMessage(kSetValue, Value(value)); break;
    default: break;
  }
}

namespace SceneManager {

void LoadScene(int buildIndex) {
  if (Runtime* r = Runtime::Current()) r->RequestLoad(buildIndex);
}

void LoadScene(std::string_view name) {
  if (Runtime* r = Runtime::Current()) r->RequestLoad(name);
}

int BuildCount() {
  Runtime* r = Runtime::Current();
  return r ? static_cast<int>(r->Build().Count()) : 0;
}

int ActiveBuildIndex() {
  Runtime* r = Runtime::Current();
  return r && r->CurrentScene() ? r->CurrentScene()->BuildIndex() : -1;
}

std::string ActiveName() {
  Runtime* r = Runtime::Current();
  return r && r->CurrentScene() ? r->CurrentScene()->Name() : std::string();
}

}  // namespace SceneManager
}  // namespace engine
