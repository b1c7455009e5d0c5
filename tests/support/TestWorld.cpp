#include "TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Store.h"
#include "engine/scene/Assets.h"

namespace testing_support {

namespace {
// Sounds still playing read their clips: they are stopped, and mixed until they are silent,
// before the clips go. (A run keeps its assets to the end; only tests clear them.)
void SilenceThenClearAssets() {
  engine::AudioEngine::StopAll();
  engine::AudioEngine::Advance(0.1f);
  engine::Assets::Clear();
}
}  // namespace

int WholeFrames(double seconds, float dt) {
  const double frames = seconds / dt;
  const long whole = std::lround(frames);
  if (std::abs(frames - static_cast<double>(whole)) > 1e-3)
    ADD_FAILURE() << seconds << " s is not a whole number of frames of " << dt << " s";
  return static_cast<int>(whole);
}

TestWorld::TestWorld(const std::string& contentRoot) {
  SilenceThenClearAssets();
  engine::Assets::SetContentRoot(contentRoot);
  engine::Log::Clear();
  // Every world starts from an empty store of its own.
  engine::Store::Install(engine::Store::InMemory());
  // The layers of the content root, or else the game's own.
  std::filesystem::path physics = std::filesystem::path(contentRoot) / "physics.json";
  if (!std::filesystem::exists(physics)) physics = std::filesystem::path(PLATFORMER_CONTENT_DIR) / "physics.json";
  std::vector<std::string> errors;
  engine::LoadPhysicsSettings(physics, errors);
  // The string tables of the content root, or else the game's own, with the first language.
  std::filesystem::path locale = std::filesystem::path(contentRoot) / "locale";
  if (!std::filesystem::exists(locale / "locales.json"))
    locale = std::filesystem::path(PLATFORMER_CONTENT_DIR) / "locale";
  if (std::filesystem::exists(locale / "locales.json"))
    engine::Localization::Install(engine::Localization::LoadFolder(locale, "locale/", errors));
  else engine::Localization::Install(nullptr);
  for (const auto& e : errors) ADD_FAILURE() << e;
}

TestWorld::ClearAssetsLast::~ClearAssetsLast() { SilenceThenClearAssets(); }

bool TestWorld::Load(const std::string& scenePath) {
  bool ok = runtime.LoadNow(scenePath);
  EXPECT_TRUE(ok) << "scene " << scenePath << " did not load; last log line: "
                  << (engine::Log::Lines().empty() ? "" : engine::Log::Lines().back().text);
  return ok;
}

void TestWorld::RunSeconds(double seconds, float dt) { RunFrames(WholeFrames(seconds, dt), dt); }

void TestWorld::RunFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) runtime.Frame(dt);
}

engine::GameObject& TestWorld::Object(const std::string& path) {
  engine::GameObject* o = Scene().FindPath(path);
  if (!o) ADD_FAILURE() << "no object " << path;
  return *o;
}

}  // namespace testing_support
