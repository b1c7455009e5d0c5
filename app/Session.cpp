#include "app/Session.h"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <memory>

#include "app/Startup.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Application.h"
#include "engine/platform/Store.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/scene/ContentCheck.h"
#include "engine/scene/Dump.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/InputRecorder.h"

#ifdef __EMSCRIPTEN__
#include "app/BrowserHost.h"
#endif

namespace app {
namespace {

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
  ProfileFile(const ProfileFile&) = delete;
  ProfileFile& operator=(const ProfileFile&) = delete;
  bool Failed(const std::string& path) const { return !path.empty() && !file_; }
  void AfterFrame() {
    const engine::FrameProfile& profile = engine::FrameProfile::Get();
    if (file_ && profile.Count() > 0) engine::FrameProfile::WriteLine(file_, profile.Recent(0));
  }

 private:
  std::FILE* file_ = nullptr;
};

class QuitHandler {
 public:
  explicit QuitHandler(engine::Runtime& runtime) {
    engine::Application::SetQuitHandler([&runtime] { runtime.Quit(); });
  }
  ~QuitHandler() { engine::Application::SetQuitHandler(nullptr); }
  QuitHandler(const QuitHandler&) = delete;
  QuitHandler& operator=(const QuitHandler&) = delete;
};

// One run of the game: the window (desktop or browser page) or the headless runner. Both play
// through the same frame loop; only the backend and its pacing differ. It owns everything
// the frames need, start-up included, so that the browser's run outlives Run.
class GameSession {
 public:
  GameSession(const Options& o, std::unique_ptr<Startup> startup) : options_(o), startup_(std::move(startup)) {}

  // The profile file, the runtime and its build list, the input script, the backend and the
  // first scene. False, with error lines, when one of them cannot be had.
  bool Open() {
    if (profile_.Failed(options_.profile)) {
      std::cerr << "error: cannot write the profile file " << options_.profile << "\n";
      return false;
    }
    runtime_ = std::make_unique<engine::Runtime>();
    if (!runtime_->LoadBuildList()) return false;
    std::unique_ptr<engine::InputScript> script;
    if (!options_.input.empty()) {
      script = std::make_unique<engine::InputScript>();
      std::vector<std::string> errors;
      if (!script->LoadFile(options_.input, errors)) {
        for (const auto& e : errors) engine::Log::Error(e);
        return false;
      }
    }
    quit_ = std::make_unique<QuitHandler>(*runtime_);  // the game's quit button ends the run after its frame

    engine::FrameLoopOptions loop;
    loop.frames = options_.frames;
    // A scripted run takes no device input, but a window still answers closing, F1 and F11.
    loop.scripted = script != nullptr;
    loop.afterFrame = [this] { profile_.AfterFrame(); };
    engine::FrameBackend* backend = nullptr;
    // The runner repeats exactly: one frame of --dt per picture, and no device service
    // holds it (the simulation closes ads and answers forms by itself).
    engine::FramePacing pacing = engine::FramePacing::Fixed(static_cast<float>(options_.dt));
    if (options_.headless) {
      headless_ = std::make_unique<engine::NullPlatform>();
      backend = headless_.get();
      loop.holdForServices = false;
    } else {
      window_ = std::make_unique<engine::SdlPlatform>();
      if (!window_->Open(WindowOptions())) return false;
      backend = window_.get();
      pacing = WindowPacing();
    }
    if (!StartScene(*runtime_, options_.scene)) return false;
    if (script) runtime_->SetInputScript(std::move(script));
    if (window_ && !options_.record.empty()) {
      if (!OpenRecorder()) return false;
      loop.holdForServices = false;  // the runner, which replays the recording, does not hold
    }
    loop_ = std::make_unique<engine::FrameLoop>(*runtime_, *backend, pacing, std::move(loop));
    return true;
  }

  // The browser's animation frame: one picture; false once the run is over (and finished).
  bool Picture() {
    if (loop_->Picture()) return true;
    Finish();
    return false;
  }

  // Every picture to the end of the run; the exit status.
  int Play() {
    loop_->Run();
    return Finish();
  }

  engine::SdlPlatform* Window() { return window_.get(); }

 private:
  engine::PlatformOptions WindowOptions() const {
    engine::PlatformOptions window;
    window.screenshot = options_.screenshot;
    window.fullscreen = options_.fullscreen;
    window.windowWidth = options_.windowWidth;
    window.windowHeight = options_.windowHeight;
    window.audio = !options_.mute;
    return window;
  }

  // A desktop window plays frames of 1/60 s as real time passes, the runner's frames on any
  // display; a page plays one frame per animation frame, of --dt when given.
  engine::FramePacing WindowPacing() const {
#ifdef __EMSCRIPTEN__
    return options_.dtGiven ? engine::FramePacing::Fixed(static_cast<float>(options_.dt))
                            : engine::FramePacing::PerPicture();
#else
    return engine::FramePacing::RealTime(1.0f / 60.0f);
#endif
  }

  bool OpenRecorder() {
    recorder_ = std::make_unique<engine::InputRecorder>();
    const std::string scene = runtime_->CurrentScene() ? runtime_->CurrentScene()->Name() : "";
    if (!recorder_->Open(options_.record, "Recorded in the game window from " + scene +
                                              "; replay with --headless --scene " + scene + " --input " +
                                              options_.record))
      return false;
    window_->SetRecorder(recorder_.get());
    return true;
  }

  // What a run does when it ends: the window closes (its screenshot saved), the store is
  // made durable, and the dumps asked for are printed. 0 for a normal end, 1 when the input
  // script failed.
  int Finish() {
    if (window_) {
      window_->SetRecorder(nullptr);
      window_->Close();
    }
    engine::Store::Get().Save();
    if (options_.dumpObjects && runtime_->CurrentScene())
      std::cout << engine::DumpObjects(*runtime_->CurrentScene()).dump(2) << "\n";
    if (options_.dumpStore) std::cout << engine::Store::Get().DumpText() << "\n";
    return runtime_->ScriptFailed() ? 1 : 0;
  }

  Options options_;
  std::unique_ptr<Startup> startup_;  // first in, last out: everything below uses its services
  ProfileFile profile_{options_.profile};
  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<QuitHandler> quit_;
  std::unique_ptr<engine::NullPlatform> headless_;
  std::unique_ptr<engine::SdlPlatform> window_;
  std::unique_ptr<engine::InputRecorder> recorder_;
  std::unique_ptr<engine::FrameLoop> loop_;
};

int CheckContent(const Options& o, const char* argv0) {
  Startup startup(o, argv0, Startup::Reach::Content);
  if (!startup.Ok()) return 1;
  std::vector<std::string>& problems = startup.Problems();
  for (auto& p : engine::CheckContent()) problems.push_back(std::move(p));
  for (const auto& p : problems) std::cout << "error: " << p << "\n";
  std::cout << (problems.empty() ? "content is clean" : std::to_string(problems.size()) + " problem(s)") << "\n";
  return problems.empty() ? 0 : 1;
}

}  // namespace

int Run(const Options& o, const char* argv0) {
  if (o.listComponents) {
    Startup startup(o, argv0, Startup::Reach::Registry);
    if (!startup.Ok()) return 1;
    std::cout << engine::ListComponents().dump(2) << "\n";
    return 0;
  }
  if (o.checkContent) return CheckContent(o, argv0);

  auto startup = std::make_unique<Startup>(o, argv0, Startup::Reach::Game);
  if (!startup->Ok()) return 1;
  auto session = std::make_shared<GameSession>(o, std::move(startup));
  if (!session->Open()) return 1;
#ifdef __EMSCRIPTEN__
  if (engine::SdlPlatform* window = session->Window()) {
    // The browser calls the loop one picture at a time after this start has returned.
    BrowserHost::Run([session] { return session->Picture(); },
                     [window](engine::Vec2 logical) { return window->LogicalToWindow(logical); });
    return 0;
  }
#endif
  return session->Play();
}

}  // namespace app
