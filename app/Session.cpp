#include "app/Session.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "engine/core/Clock.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/InputScript.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/Application.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Store.h"
#include "engine/platform/services/Services.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ContentCheck.h"
#include "engine/scene/Dump.h"
#include "engine/scene/Runtime.h"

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
  bool numeric = !scene.empty() && scene.find_first_not_of("0123456789") == std::string::npos;
  if (numeric) return runtime.LoadNow(std::stoi(scene));
  return runtime.LoadNow(scene);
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

// The simulated device services (ads, consent, update) as content/settings.json sets them up.
// Without a window nobody can press an ad's close button or answer the consent form, so the
// simulation does.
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
  if (o.headless) {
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

// The game window: devices feed input (an input script, when given, plays on top), the
// window draws each frame, and closing it ends the run.
int RunWindow(engine::Runtime& runtime, const Options& o, std::unique_ptr<engine::InputScript> script,
              ProfileFile& profile) {
  engine::SdlPlatform window;
  engine::PlatformOptions windowOptions;
  windowOptions.screenshot = o.screenshot;
  if (!window.Open(windowOptions)) return 1;
  if (!StartScene(runtime, o.scene)) return 1;
  // A scripted run takes no device input, but the window still answers closing, F1 and F11.
  const bool scripted = script != nullptr;
  if (script) runtime.SetInputScript(std::move(script));
  runtime.SetInputPoller([&window] { window.PollInput(); });
  runtime.SetInputFilter([&window] { window.FilterInput(); });
  runtime.SetRenderer([&window, scripted](engine::Scene& scene) {
    if (scripted) window.PumpWindowEvents();
    window.Render(scene);
  });
  window.FrameSeconds();
  for (long long frame = 0; (o.frames < 0 || frame < o.frames) && !runtime.QuitRequested() && !window.QuitRequested();
       ++frame) {
    const float dt = window.FrameSeconds();
    engine::PumpServices(dt);
    // A full-screen ad, the consent form or the update flow holds the game, as on a phone:
    // frames go on (the screen is drawn over the last picture) but no game time, real or
    // scaled, passes under it.
    runtime.Frame(dt, engine::Services::Get().HoldTheGame());
    profile.AfterFrame();
  }
  window.Close();
  Finish(o, runtime);
  return 0;
}

}  // namespace

int Run(const Options& o, const char* argv0) {
  LogFile logFile(o.log);
  if (logFile.Failed(o.log)) {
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
  engine::Runtime runtime;
  if (!runtime.LoadBuildList()) return 1;
  // The game's quit button ends the run at the end of its frame, windowed or headless.
  QuitHandler quit(runtime);

  std::unique_ptr<engine::InputScript> script;
  if (!o.input.empty()) {
    script = std::make_unique<engine::InputScript>();
    std::vector<std::string> errors;
    if (!script->LoadFile(o.input, errors)) {
      for (const auto& e : errors) engine::Log::Error(e);
      return 1;
    }
  }

  if (!o.headless) return RunWindow(runtime, o, std::move(script), profile);

  if (!StartScene(runtime, o.scene)) return 1;
  if (script) runtime.SetInputScript(std::move(script));
  // Headless frames keep what a window would show and advance the mixer, so sounds end on time.
  engine::NullPlatform headless;
  runtime.SetRenderer([&headless](engine::Scene& scene) { headless.Render(scene); });
  for (long long frame = 0; (o.frames < 0 || frame < o.frames) && !runtime.QuitRequested(); ++frame) {
    engine::PumpServices(static_cast<float>(o.dt));
    runtime.Frame(static_cast<float>(o.dt));
    profile.AfterFrame();
  }
  Finish(o, runtime);
  return 0;
}

}  // namespace app
