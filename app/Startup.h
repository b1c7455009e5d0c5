#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/Options.h"

namespace engine {
class Localization;
class Services;
class Store;
}  // namespace engine

namespace app {

// The process-wide services, installed in one written order by the constructor and torn down
// in the reverse order by the destructor (see Startup.cpp for each step and why it comes
// where it does, and docs/architecture.md, "Start-up"). The game, the headless runner and the
// tools (--list-components, --check-content) all start here; the tools stop after the steps
// they need.
class Startup {
 public:
  enum class Reach {
    Registry,  // --list-components: the log and the classes
    Content,   // --check-content: also the content's project files, their problems kept in Problems()
    Game,      // a run: every step
  };

  Startup(const Options& options, const char* argv0, Reach reach);
  ~Startup();
  Startup(const Startup&) = delete;
  Startup& operator=(const Startup&) = delete;

  // False when a step failed: its error lines are in the log (or on stderr for the flags),
  // and the steps after it were not run.
  bool Ok() const { return ok_; }
  // With Reach::Content, the problems of the project files, for the content check to report.
  std::vector<std::string>& Problems() { return problems_; }

 private:
  enum class Step { Log, Registry, Assets, Layers, Languages, Time, Clock, Random, Input, Store, Services, Audio };
  bool Install(Step step);
  void TearDown(Step step);
  bool Report(std::vector<std::string>& errors);

  bool OpenLog();
  bool Register();
  bool SetContentRoot();
  bool LoadLayers();
  bool LoadLanguages();
  bool StartClock();
  bool LoadInputBindings();
  bool OpenStore();
  bool InstallServices();

  const Options options_;  // a copy: the browser's run outlives main's options
  const char* argv0_;
  Reach reach_;
  bool ok_ = true;
  std::vector<Step> installed_;  // in install order
  std::vector<std::string> problems_;
  std::FILE* logFile_ = nullptr;
  std::unique_ptr<engine::Localization> previousLanguages_;
  std::unique_ptr<engine::Store> previousStore_;
  std::unique_ptr<engine::Services> previousServices_;
};

}  // namespace app
