#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

class InputScript;

// The running game: the build list, the current scene, the frame in its fixed order, scene
// switching and the headless input script. One per process.
class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime of this process; nullptr when none exists.
  static Runtime* Current();

  // Reads content/build.json (Assets::ContentRoot() must be set). Errors are logged.
  bool LoadBuildList();
  const BuildList& Build() const { return build_; }

  // Replaces the current scene at once (start-up and tests). A build index, a scene name of
  // the build list, or a content-relative path. False, with error lines and no change, when
  // the scene is unknown or has problems.
  bool LoadNow(int buildIndex);
  bool LoadNow(std::string_view nameOrPath);
  // Game code's requests: take effect after the current frame.
  void RequestLoad(int buildIndex);
  void RequestLoad(std::string_view nameOrPath);

  Scene* CurrentScene() const { return scene_.get(); }

  // One frame, its stages in the order docs/architecture.md ("The frame") gives. A held frame
  // (a device service covers the game) lets no game time pass, real or scaled; the input
  // script and the mixer still follow the real time, as a player at the keys would hear it.
  // The picture is not part of it: the frame loop presents after the frames of a picture.
  void Frame(float realDelta, bool gameHeld = false);

  // Called at the start of each frame, after the input state is reset: devices feed Input.
  void SetInputPoller(std::function<void()> poll) { poll_ = std::move(poll); }
  // Called once the frame's input is in (from the devices or the script), before the scene
  // reads it: what is drawn over the game (device services) may take it and hold it.
  void SetInputFilter(std::function<void()> filter) { filter_ = std::move(filter); }
  // The frame's audio stage, with the frame's real seconds: the backend advances the mixer
  // when no audio device runs it (the frame loop gives the backend's).
  void SetAudioStep(std::function<void(float)> step) { audioStep_ = std::move(step); }
  // Replaces device input with a script (headless runs). A script action that cannot be
  // done (its object is missing, inactive or has no slider) is an error line and ends the run.
  void SetInputScript(std::unique_ptr<InputScript> script);
  bool ScriptFailed() const { return scriptFailed_; }

  void Quit() { quit_ = true; }
  bool QuitRequested() const { return quit_; }

  static constexpr int kMaxPhysicsStepsPerFrame = 64;

 private:
  using SceneRequest = std::variant<int, std::string>;
  bool Replace(const std::string& path, int buildIndex);
  // The frame's stages, in frame order.
  void AdvanceTime(float realDelta, bool gameHeld);
  void TakeInput();
  void AfterInput(Scene& scene);
  void FirstFrames(Scene& scene);
  void PhysicsSteps(Scene& scene);
  void FrameHooks(Scene& scene);
  void SequencesAndDelayedCalls(Scene& scene);
  void Animation(Scene& scene);
  void LateFrame(Scene& scene);
  void SwitchScene();
  void Audio(float realDelta);

  void ApplyScript();
  void PointerAction(int kind, const std::string& path, float value, int line);

  BuildList build_;
  std::unique_ptr<Scene> scene_;
  std::vector<SceneRequest> requests_;
  std::function<void()> poll_;
  std::function<void()> filter_;
  std::function<void(float)> audioStep_;
  std::unique_ptr<InputScript> script_;
  std::vector<Ref<GameObject>> pressed_;  // the objects the script holds pressed (several fingers)
  double physicsAccumulator_ = 0;
  double scriptTime_ = 0;  // real seconds the input script has seen
  bool quit_ = false;
  bool scriptFailed_ = false;
};

// What game code calls.
namespace SceneManager {
void LoadScene(int buildIndex);
void LoadScene(std::string_view name);
// How many scenes the build list holds: valid build indices are 0 .. BuildCount() - 1.
int BuildCount();
// The current scene's build index (-1 outside the build list) and name.
int ActiveBuildIndex();
std::string ActiveName();
}  // namespace SceneManager

}  // namespace engine
