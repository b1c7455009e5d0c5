#include "app/Session.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/Classes.h"
#include "engine/core/Clock.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputScript.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/Application.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Store.h"
#include "engine/platform/services/Services.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sdl/WindowLoop.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ContentCheck.h"
#include "engine/scene/Dump.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/InputRecorder.h"

#ifdef __EMSCRIPTEN__
#include "app/BrowserHost.h"
#endif

namespace app {
namespace {

std::filesystem::path ContentRoot(const Options& o, const char* argv0) {
  if (!o.content.empty()) return o.content;
  if (const char* env = std::getenv("PLATFORMER_CONTENT")) return env;
  std::error_code ec;
  // An installed game keeps content/ beside the binary's folder; a build uses the source tree.
  auto beside = std::filesystem::weakly_canonical(std::filesystem::path(argv0), ec).parent_path().parent_path() / "content";
  if (std::filesystem::is_regular_file(beside / "build.json", ec)) return beside;
  return PLATFORMER_CONTENT_DIR;
}

// A scene given as "3" is a build index; anything else a name or a content path.
bool StartScene(engine::Runtime& runtime, const std::string& scene) {
  if (scene.empty()) return runtime.LoadNow(0);
  bool numeric = scene.find_first_not_of("0123456789") == std::string::npos;
  if (!numeric) return runtime.LoadNow(scene);
  int index = 0;
  auto [end, ec] = std::from_chars(scene.data(), scene.data() + scene.size(), index);
  if (ec != std::errc() || end != scene.data() + scene.size()) {
    engine::Log::Error("--scene: build index " + scene + " is outside the build list (0.." +
                       std::to_string(static_cast<int>(runtime.Build().Count()) - 1) + ")");
    return false;
  }
  return runtime.LoadNow(index);
}

// --profile: one line per frame from the frame profile, written as each frame ends.
class ProfileFile {
 public:
  explicit ProfileFile(const std::string& path) {
    if (path.empty()) return;
    file_ = std::fopen(path.c_str(), "w");
    if (file_) engine::FrameProfile::WriteHeader(file_);
  }
  ~ProfileFile() {
    if (file_) std::fclose(file_);
  }
  bool Failed(const std::string& path) const { return !path.empty() && !file_; }
  void AfterFrame() {
    const engine::FrameProfile& profile = engine::FrameProfile::Get();
    if (file_ && profile.Count() > 0) engine::FrameProfile::WriteLine(file_, profile.Recent(0));
  }

 private:
  std::FILE* file_ = nullptr;
};

class LogFile {
 public:
  explicit LogFile(const std::string& path) {
    if (path.empty()) return;
    file_ = std::fopen(path.c_str(), "w");
    if (file_) engine::Log::SetFile(file_);
  }
  ~LogFile() {
    if (!file_) return;
    engine::Log::SetFile(nullptr);
    std::fclose(file_);
  }
  bool Failed(const std::string& path) const { return !path.empty() && !file_; }

 private:
  std::FILE* file_ = nullptr;
};

// The game's languages: content/locale, when the content has one.
void InstallLanguages(std::vector<std::string>& errors) {
  std::error_code ec;
  auto folder = engine::Assets::Resolve("locale");
  if (std::filesystem::is_directory(folder, ec))
    engine::Localization::Install(engine::Localization::LoadFolder(folder, "locale/", errors));
}

// Project-wide settings every scene relies on: the layer names and collision matrix, and the
// languages.
bool LoadProjectSettings() {
  std::vector<std::string> errors;
  std::error_code ec;
  auto physics = engine::Assets::Resolve("physics.json");
  if (std::filesystem::is_regular_file(physics, ec)) engine::LoadPhysicsSettings(physics, errors);
  InstallLanguages(errors);
  for (const auto& e : errors) engine::Log::Error(e);
  return errors.empty();
}

// The axis and button names of content/input.json.
bool LoadInputBindings() {
  std::vector<std::string> errors;
  std::error_code ec;
  auto file = engine::Assets::Resolve("input.json");
  if (std::filesystem::is_regular_file(file, ec)) engine::InputDevices::LoadBindings(file, errors);
  for (const auto& e : errors) engine::Log::Error(e);
  return errors.empty();
}

// The simulated device services (ads, consent, update) as content/settings.json sets them up.
// Without a window nobody can press an ad's close button or answer the consent form, so the
// simulation does; a recording does the same, so that the runner replays it frame for frame.
bool InstallServices(const Options& o) {
  std::vector<std::string> errors;
  std::error_code ec;
  engine::ServiceSettings settings;
  auto file = engine::Assets::Resolve("settings.json");
  if (std::filesystem::is_regular_file(file, ec)) {
    auto loaded = engine::ServiceSettings::LoadFile(file, errors);
    for (const auto& e : errors) engine::Log::Error(e);
    if (!loaded) return false;
    settings = std::move(*loaded);
  }
  if (o.headless || !o.record.empty()) {
    settings.ads.autoClose = true;
    // A form that waits for the player is answered at once: nobody could.
    if (settings.consent.formAnswerDelay < 0) settings.consent.formAnswerDelay = 0;
  }
  engine::Services::Install(std::make_unique<engine::Services>(std::move(settings)));
  return true;
}

// Headless runs without --save-dir keep their store in memory: a test or a playtest never
// reads or changes the player's real progress.
bool OpenStore(const Options& o) {
  if (!o.saveDir.empty()) engine::Store::Install(engine::Store::Open(o.saveDir));
  else if (o.headless) engine::Store::Install(engine::Store::InMemory());
  else engine::Store::Install(engine::Store::Open(engine::Store::DefaultDirectory()));
  if (o.storeInit.empty()) return true;
  std::vector<std::string> errors;
  bool ok = engine::Store::Get().ApplyInitFile(o.storeInit, errors);
  for (const auto& e : errors) engine::Log::Error(e);
  return ok;
}

class QuitHandler {
 public:
  explicit QuitHandler(engine::Runtime& runtime) {
    engine::Application::SetQuitHandler([&runtime] { runtime.Quit(); });
  }
  ~QuitHandler() { engine::Application::SetQuitHandler(nullptr); }
  QuitHandler(const QuitHandler&) = delete;
  QuitHandler& operator=(const QuitHandler&) = delete;
};

// What a run prints when it ends.
void Finish(const Options& o, engine::Runtime& runtime) {
  engine::Store::Get().Save();
  if (o.dumpObjects && runtime.CurrentScene()) std::cout << engine::DumpObjects(*runtime.CurrentScene()).dump(2) << "\n";
  if (o.dumpStore) std::cout << engine::Store::Get().DumpText() << "\n";
}

#ifdef __EMSCRIPTEN__
// The browser's game loop: one frame per animation frame of the page; it owns what the frames
// need, so it stays alive after the start returns.
class WindowLoop {
 public:
  WindowLoop(std::unique_ptr<LogFile> log, std::unique_ptr<engine::Runtime> runtime, const Options& o,
             std::unique_ptr<engine::InputScript> script)
      : log_(std::move(log)), runtime_(std::move(runtime)), options_(o), script_(std::move(script)) {}

  bool Open() {
    engine::PlatformOptions windowOptions;
    windowOptions.screenshot = options_.screenshot;
    windowOptions.fullscreen = options_.fullscreen;
    windowOptions.windowWidth = options_.windowWidth;
    windowOptions.windowHeight = options_.windowHeight;
    windowOptions.audio = !options_.mute;
    if (!window_.Open(windowOptions)) return false;
    if (!StartScene(*runtime_, options_.scene)) return false;
    // A scripted run takes no device input, but the window still answers closing, F1 and F11.
    const bool scripted = script_ != nullptr;
    if (script_) runtime_->SetInputScript(std::move(script_));
    runtime_->SetInputPoller([this] { window_.PollInput(); });
    runtime_->SetInputFilter([this] { window_.FilterInput(); });
    runtime_->SetRenderer([this, scripted](engine::Scene& scene) {
      if (scripted) window_.PumpWindowEvents();
      window_.Render(scene);
    });
    window_.FrameSeconds();
    return true;
  }

  // One frame; false once the run is over (and finished).
  bool Frame() {
    if ((options_.frames >= 0 && frame_ >= options_.frames) || runtime_->QuitRequested() || window_.QuitRequested()) {
      window_.Close();
      Finish(options_, *runtime_);
      return false;
    }
    ++frame_;
    const float measured = window_.FrameSeconds();
    const float dt = options_.dtGiven ? static_cast<float>(options_.dt) : measured;
    engine::PumpServices(dt);
    // A full-screen ad, the consent form or the update flow holds the game, as on a phone:
    // frames go on (the screen is drawn over the last picture) but no game time, real or
    // scaled, passes under it.
    runtime_->Frame(dt, engine::Services::Get().HoldTheGame());
    return true;
  }

  engine::SdlPlatform& Window() { return window_; }
  // 0 for a normal end, 1 when the input script failed.
  int ExitStatus() const { return runtime_->ScriptFailed() ? 1 : 0; }

 private:
  std::unique_ptr<LogFile> log_;
  std::unique_ptr<engine::Runtime> runtime_;
  QuitHandler quit_{*runtime_};  // the game's quit button ends the run at the end of its frame
  Options options_;
  std::unique_ptr<engine::InputScript> script_;
  engine::SdlPlatform window_;
  long long frame_ = 0;
};

#endif

// The game window: devices feed input (an input script, when given, plays on top), the
// window draws each frame, and closing it ends the run. A recording plays as the runner does.
int RunWindow([[maybe_unused]] std::unique_ptr<LogFile> log, std::unique_ptr<engine::Runtime> owned, const Options& o,
              std::unique_ptr<engine::InputScript> script, [[maybe_unused]] ProfileFile& profile) {
#ifdef __EMSCRIPTEN__
  // The browser calls the loop one picture at a time after this start has returned.
  auto loop = std::make_shared<WindowLoop>(std::move(log), std::move(owned), o, std::move(script));
  if (!loop->Open()) return 1;
  BrowserHost::Run([loop] { return loop->Frame(); },
                   [loop](engine::Vec2 logical) { return loop->Window().LogicalToWindow(logical); });
  return 0;
#else
  engine::Runtime& runtime = *owned;
  QuitHandler quit(runtime);  // the game's quit button ends the run at the end of its frame
  engine::SdlPlatform window;
  engine::PlatformOptions windowOptions;
  windowOptions.screenshot = o.screenshot;
  windowOptions.fullscreen = o.fullscreen;
  windowOptions.windowWidth = o.windowWidth;
  windowOptions.windowHeight = o.windowHeight;
  windowOptions.audio = !o.mute;
  if (!window.Open(windowOptions)) return 1;
  if (!StartScene(runtime, o.scene)) return 1;
  engine::WindowLoopOptions loop;
  loop.frames = o.frames;
  loop.scripted = script != nullptr;
  loop.afterFrame = [&profile] { profile.AfterFrame(); };
  if (script) runtime.SetInputScript(std::move(script));
  std::unique_ptr<engine::InputRecorder> recorder;
  if (!o.record.empty()) {
    recorder = std::make_unique<engine::InputRecorder>();
    const std::string scene = runtime.CurrentScene() ? runtime.CurrentScene()->Name() : "";
    if (!recorder->Open(o.record, "Recorded in the game window from " + scene + "; replay with --headless --scene " +
                                      scene + " --input " + o.record))
      return 1;
    loop.recorder = recorder.get();
    loop.holdForServices = false;
  }
  engine::RunWindowLoop(runtime, window, loop);
  window.Close();
  Finish(o, runtime);
  return runtime.ScriptFailed() ? 1 : 0;
#endif
}

}  // namespace

int Run(const Options& o, const char* argv0) {
  RegisterAllClasses();
  auto logFile = std::make_unique<LogFile>(o.log);
  if (logFile->Failed(o.log)) {
    std::cerr << "error: cannot write the log file " << o.log << "\n";
    return 1;
  }
  ProfileFile profile(o.profile);
  if (profile.Failed(o.profile)) {
    std::cerr << "error: cannot write the profile file " << o.profile << "\n";
    return 1;
  }
  engine::Assets::SetContentRoot(ContentRoot(o, argv0));

  if (o.listComponents) {
    std::cout << engine::ListComponents().dump(2) << "\n";
    return 0;
  }
  if (o.checkContent) {
    engine::Log::SetEcho(false);
    std::vector<std::string> problems;
    std::error_code ec;
    if (auto physics = engine::Assets::Resolve("physics.json"); std::filesystem::is_regular_file(physics, ec))
      engine::LoadPhysicsSettings(physics, problems);
    if (auto settings = engine::Assets::Resolve("settings.json"); std::filesystem::is_regular_file(settings, ec))
      engine::ServiceSettings::LoadFile(settings, problems);
    std::vector<std::string> languageProblems;  // the content check reports the tables itself
    InstallLanguages(languageProblems);
    for (auto& p : engine::CheckContent()) problems.push_back(std::move(p));
    for (const auto& p : problems) std::cout << "error: " << p << "\n";
    std::cout << (problems.empty() ? "content is clean" : std::to_string(problems.size()) + " problem(s)") << "\n";
    return problems.empty() ? 0 : 1;
  }

  if (!o.now.empty()) {
    auto start = engine::Clock::ParseLocal(o.now);
    if (!start) {
      std::cerr << "error: --now expects local ISO-8601 time such as 2026-12-22T18:15:11, got \"" << o.now << "\"\n";
      return 1;
    }
    engine::Clock::SetManual(*start);
  } else if (o.headless) {
    // Headless runs advance the clock with their fixed frame time, so they repeat exactly.
    engine::Clock::SetManual(std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now()));
  }
  engine::Random::Seed(o.seedGiven || o.headless
                           ? o.seed
                           : static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()));

  if (!LoadProjectSettings() || !OpenStore(o) || !InstallServices(o)) return 1;
  auto runtime = std::make_unique<engine::Runtime>();
  if (!runtime->LoadBuildList()) return 1;

  std::unique_ptr<engine::InputScript> script;
  if (!o.input.empty()) {
    if (!LoadInputBindings()) return 1;  // the script's axis and button names are theirs
    script = std::make_unique<engine::InputScript>();
    std::vector<std::string> errors;
    if (!script->LoadFile(o.input, errors)) {
      for (const auto& e : errors) engine::Log::Error(e);
      return 1;
    }
  }

  if (!o.headless) return RunWindow(std::move(logFile), std::move(runtime), o, std::move(script), profile);

  // The game's quit button ends the run at the end of its frame, as in a window.
  QuitHandler quit(*runtime);
  if (!StartScene(*runtime, o.scene)) return 1;
  if (script) runtime->SetInputScript(std::move(script));
  // Headless frames keep what a window would show and advance the mixer, so sounds end on time.
  engine::NullPlatform headless;
  runtime->SetRenderer([&headless](engine::Scene& scene) { headless.Render(scene); });
  for (long long frame = 0; (o.frames < 0 || frame < o.frames) && !runtime->QuitRequested(); ++frame) {
    engine::PumpServices(static_cast<float>(o.dt));
    runtime->Frame(static_cast<float>(o.dt));
    profile.AfterFrame();
  }
  Finish(o, *runtime);
  return runtime->ScriptFailed() ? 1 : 0;
}

}  // namespace app
