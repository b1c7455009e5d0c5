/*
 * Builds a temporary content tree once per process and plays generated scenes inside it.
 * ContentFolder sets the tree up on first use, and both WriteFuzzFile and PlayScene go through it,
 * so either may be called first. PlayScene resets the shared audio, asset and store state before
 * it makes a runtime, because one process plays many inputs in turn.
 */
#include "fuzz/FuzzWorld.h"

#include <stdlib.h>

#include <cstdlib>
#include <fstream>

#include "app/Classes.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/Store.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Runtime.h"

namespace fuzz {
namespace fs = std::filesystem;

const fs::path& ContentFolder() {
  static const fs::path folder = [] {
    engine::Log::SetEcho(false);
    app::RegisterAllClasses();
    std::string pattern = (fs::temp_directory_path() / "platformer-fuzz-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
    if (!mkdtemp(pattern.data())) std::abort();
    fs::path made = pattern;
    // The two skipped names are created below as real files; through a link, those writes would
    // land in the game's own content.
    for (const auto& entry : fs::directory_iterator(PLATFORMER_CONTENT_DIR))
      if (entry.path().filename() != "scenes" && entry.path().filename() != "build.json")
        fs::create_symlink(entry.path(), made / entry.path().filename());
    fs::create_directories(made / "scenes");
    std::ofstream(made / "build.json") << R"({ "scenes": ["scenes/fuzz.json"] })";
    std::vector<std::string> errors;
    engine::LoadPhysicsSettings(made / "physics.json", errors);
    if (!errors.empty()) std::abort();
    return made;
  }();
  return folder;
}

namespace {
void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}
}  // namespace

std::string WriteFuzzFile(const std::string& name, const std::string& text) {
  Write(ContentFolder() / "fuzz" / name, text);
  return "fuzz/" + name;
}

bool PlayScene(const std::string& text, int frames, const std::function<void(int frame)>& eachFrame) {
  Write(ContentFolder() / "scenes" / "fuzz.json", text);
  // The last run's sounds read their clips until they are silent.
  engine::AudioEngine::StopAll();
  engine::AudioEngine::Advance(0.1f);
  // An input may reuse the path of the last one with other bytes, so nothing cached may survive.
  engine::Assets::Clear();
  engine::Assets::SetContentRoot(ContentFolder());
  engine::Store::Install(engine::Store::InMemory());
  bool loaded = false;
  {
    engine::Runtime runtime;
    if (runtime.LoadBuildList() && runtime.LoadNow(0)) {
      loaded = true;
      for (int frame = 0; frame < frames && !runtime.QuitRequested(); ++frame) {
        if (eachFrame) eachFrame(frame);
        runtime.Frame(1.0f / 60.0f);
      }
    }
  }
  engine::Log::Clear();
  return loaded;
}

}  // namespace fuzz
