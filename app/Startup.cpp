#include "app/Startup.h"

#include <chrono>
#include <filesystem>
#include <iostream>

#include "app/Classes.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevices.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Store.h"
#include "engine/platform/services/Services.h"
#include "engine/scene/Assets.h"

namespace app {
namespace {

std::filesystem::path ContentRoot(const Options& o, const char* argv0) {
  if (!o.content.empty()) return o.content;
  if (const char* env = std::getenv("PLATFORMER_CONTENT")) return env;
  std::error_code ec;
  // An installed game keeps content/ beside the binary's folder; a build uses the source tree.
  auto beside =
      std::filesystem::weakly_canonical(std::filesystem::path(argv0), ec).parent_path().parent_path() / "content";
  if (std::filesystem::is_regular_file(beside / "build.json", ec)) return beside;
  return PLATFORMER_CONTENT_DIR;
}

}  // namespace

Startup::Startup(const Options& options, const char* argv0, Reach reach)
    : options_(options), argv0_(argv0), reach_(reach) {
  // The steps, in order, each with why it comes where it does. Each comes after the ones it
  // needs; the teardown runs them backwards, so a service goes only once nothing installed
  // after it can still use it.
  //  log       first: every later step reports its problems through it.
  //  registry  every class and scene system (app::RegisterAllClasses), before anything names
  //            a class: the component list, the content check and every scene find them.
  //  assets    the content root, before any step that reads a file under it.
  //  layers    the layer names and collision matrix (physics.json), before any scene: scene
  //            data names layers and the physics world filters by them.
  //  languages before the first scene: texts are looked up as objects start.
  //  time      the frame count and time scale from zero, before the first frame.
  //  clock     --now (or the fixed start of headless runs) before anything reads the date.
  //  random    seeded before any scene, so that a seeded run repeats.
  //  input     the bindings of content/input.json, before the input script reads its names.
  //  store     before the services and the first scene: both read saved values.
  //  services  the simulated device services (settings.json); their consent answer is saved
  //            in the store, so they come after it.
  //  audio     last: the mixer plays clips the assets hold; on the way out it stops every
  //            voice before the assets go.
  const std::vector<Step> order =
      reach == Reach::Registry ? std::vector<Step>{Step::Log, Step::Registry}
      : reach == Reach::Content
          ? std::vector<Step>{Step::Log, Step::Registry, Step::Assets, Step::Layers, Step::Languages, Step::Services}
          : std::vector<Step>{Step::Log,   Step::Registry, Step::Assets, Step::Layers, Step::Languages, Step::Time,
                              Step::Clock, Step::Random,   Step::Input,  Step::Store,  Step::Services,  Step::Audio};
  for (Step step : order) {
    if (!Install(step)) {
      ok_ = false;
      return;
    }
    installed_.push_back(step);
  }
}

Startup::~Startup() {
  for (auto step = installed_.rbegin(); step != installed_.rend(); ++step) TearDown(*step);
}

bool Startup::Install(Step step) {
  switch (step) {
    case Step::Log: return OpenLog();
    case Step::Registry: return Register();
    case Step::Assets: return SetContentRoot();
    case Step::Layers: return LoadLayers();
    case Step::Languages: return LoadLanguages();
    case Step::Time: engine::Time::Reset(); return true;
    case Step::Clock: return StartClock();
    case Step::Random:
      engine::Random::Seed(
          options_.seedGiven || options_.headless
              ? options_.seed
              : static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()));
      return true;
    case Step::Input: return LoadInputBindings();
    case Step::Store: return OpenStore();
    case Step::Services: return InstallServices();
    case Step::Audio: return true;  // the window opens the device; headless frames step the mixer
  }
  return false;
}

void Startup::TearDown(Step step) {
  switch (step) {
    case Step::Log:
      if (logFile_) {
        engine::Log::SetFile(nullptr);
        std::fclose(logFile_);
      }
      break;
    case Step::Audio: engine::AudioEngine::StopAll(); break;
    case Step::Services:
      if (reach_ == Reach::Game) engine::Services::Install(std::move(previousServices_));
      break;
    case Step::Store: engine::Store::Install(std::move(previousStore_)); break;
    case Step::Input: engine::Input::Reset(); break;
    case Step::Clock: engine::Clock::UseSystem(); break;
    case Step::Languages:
      if (previousLanguages_) engine::Localization::Install(std::move(previousLanguages_));
      break;
    case Step::Layers: engine::PhysicsSettings::Reset(); break;
    case Step::Assets: engine::Assets::Clear(); break;
    case Step::Registry:
    case Step::Time:
    case Step::Random: break;  // nothing held: the next start sets them anew
  }
}

// Data problems go to the log, or to the content check's list when it runs.
bool Startup::Report(std::vector<std::string>& errors) {
  const bool clean = errors.empty();
  if (reach_ == Reach::Content) {
    for (auto& e : errors) problems_.push_back(std::move(e));
    return true;  // the check reports every problem and goes on
  }
  for (const auto& e : errors) engine::Log::Error(e);
  return clean;
}

bool Startup::OpenLog() {
  // The content check prints its own report: its problems are not echoed twice.
  if (reach_ == Reach::Content) engine::Log::SetEcho(false);
  if (options_.log.empty()) return true;
  logFile_ = std::fopen(options_.log.c_str(), "w");
  if (!logFile_) {
    std::cerr << "error: cannot write the log file " << options_.log << "\n";
    return false;
  }
  engine::Log::SetFile(logFile_);
  return true;
}

// Every class and scene system of the engine and the game, module by module. A program
// without one of the systems would make scenes that lack it.
bool Startup::Register() {
  RegisterAllClasses();
  const std::string missing = engine::SceneSystems::Missing();
  if (missing.empty()) return true;
  engine::Log::Error("start-up: no scene system registered for " + missing);
  return false;
}

bool Startup::SetContentRoot() {
  engine::Assets::SetContentRoot(ContentRoot(options_, argv0_));
  return true;
}

bool Startup::LoadLayers() {
  std::vector<std::string> errors;
  std::error_code ec;
  auto physics = engine::Assets::Resolve("physics.json");
  if (std::filesystem::is_regular_file(physics, ec)) engine::LoadPhysicsSettings(physics, errors);
  return Report(errors);
}

bool Startup::LoadLanguages() {
  std::vector<std::string> errors;
  std::error_code ec;
  auto folder = engine::Assets::Resolve("locale");
  if (std::filesystem::is_directory(folder, ec))
    previousLanguages_ = engine::Localization::Install(engine::Localization::LoadFolder(folder, "locale/", errors));
  // The content check reports the tables itself, line by line.
  if (reach_ == Reach::Content) return true;
  return Report(errors);
}

bool Startup::StartClock() {
  if (!options_.now.empty()) {
    auto start = engine::Clock::ParseLocal(options_.now);
    if (!start) {
      std::cerr << "error: --now expects local ISO-8601 time such as 2026-12-22T18:15:11, got \"" << options_.now
                << "\"\n";
      return false;
    }
    engine::Clock::SetManual(*start);
  } else if (options_.headless) {
    // Headless runs advance the clock with their fixed frame time, so they repeat exactly.
    engine::Clock::SetManual(std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now()));
  }
  return true;
}

// The axis and button names of content/input.json: an input script's names are theirs.
bool Startup::LoadInputBindings() {
  engine::Input::Reset();
  if (options_.input.empty()) return true;
  std::vector<std::string> errors;
  std::error_code ec;
  auto file = engine::Assets::Resolve("input.json");
  if (std::filesystem::is_regular_file(file, ec)) engine::InputDevices::LoadBindings(file, errors);
  return Report(errors);
}

// Headless runs without --save-dir keep their store in memory: a test or a playtest never
// reads or changes the player's real progress.
bool Startup::OpenStore() {
  const Options& o = options_;
  if (!o.saveDir.empty()) previousStore_ = engine::Store::Install(engine::Store::Open(o.saveDir));
  else if (o.headless) previousStore_ = engine::Store::Install(engine::Store::InMemory());
  else previousStore_ = engine::Store::Install(engine::Store::Open(engine::Store::DefaultDirectory()));
  if (o.storeInit.empty()) return true;
  std::vector<std::string> errors;
  const bool ok = engine::Store::Get().ApplyInitFile(o.storeInit, errors);
  Report(errors);
  return ok;
}

// The simulated device services (ads, consent, update) as content/settings.json sets them up.
// Without a window nobody can press an ad's close button or answer the consent form, so the
// simulation does; a recording does the same, so that the runner replays it frame for frame.
// The content check only reads the file.
bool Startup::InstallServices() {
  engine::ServiceSettings settings;
  std::error_code ec;
  auto file = engine::Assets::Resolve("settings.json");
  if (std::filesystem::is_regular_file(file, ec)) {
    std::vector<std::string> errors;
    auto loaded = engine::ServiceSettings::LoadFile(file, errors);
    Report(errors);
    if (reach_ == Reach::Content) return true;
    if (!loaded) return false;
    settings = std::move(*loaded);
  }
  if (reach_ == Reach::Content) return true;
  if (options_.headless || !options_.record.empty()) {
    settings.ads.autoClose = true;
    // A form that waits for the player is answered at once: nobody could.
    if (settings.consent.formAnswerDelay < 0) settings.consent.formAnswerDelay = 0;
  }
  previousServices_ = engine::Services::Install(std::make_unique<engine::Services>(std::move(settings)));
  return true;
}

}  // namespace app
