#pragma once

#include <string>

namespace CLI {
class App;
}

namespace app {

struct Options {
  bool headless = false;
  std::string scene;      // build index, scene name or content path; empty: build index 0
  long long frames = -1;  // -1: until the game quits
  double dt = 1.0 / 60.0;
  bool dtGiven = false;  // a window then steps this fixed time per frame, as headless runs do
  std::string input;
  std::string saveDir;
  std::string storeInit;
  bool dumpStore = false;
  bool dumpObjects = false;
  std::string log;
  std::string profile;  // one line per frame: where its time went, stage by stage
  std::string now;
  unsigned long long seed = 0;
  bool seedGiven = false;
  bool listComponents = false;
  bool checkContent = false;
  std::string content;  // the content folder; default: the one the game was built with
  std::string screenshot;
  bool fullscreen = false;
  int windowWidth = 0;  // --window WxH; 0: the designed size
  int windowHeight = 0;
  bool mute = false;
  std::string record;  // the window's input is written to this input script
};

void Describe(CLI::App& cli, Options& options);

}  // namespace app
