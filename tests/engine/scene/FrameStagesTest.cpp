#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/StateHook.h"
#include "engine/core/ClassBuilder.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/FrameLoop.h"
#include "engine/ui/UISystem.h"
#include "tests/support/TestClasses.h"
#include "tests/support/TestWorld.h"

namespace frame_test {

// What one frame did, stage by stage, as the probes below saw it.
std::vector<std::string>& Stages() {
  static std::vector<std::string> lines;
  return lines;
}
void Note(const char* stage) { Stages().push_back(stage); }

// Takes part in every stage of the frame a component can: first frame, physics steps, frame
// hooks, a sequence, a delayed call and late hooks. On request it destroys its child (a
// deferred destroy) and asks for the scene again (a scene switch).
class StageProbe : public engine::Component {
  ENGINE_CLASS(StageProbe, engine::Component)

 public:
  bool destroyChild = false;
  bool reload = false;

  void OnCreated() override { Note("created"); }
  void OnFirstFrame() override {
    Note("first frame");
    StartSequence(EachFrame());
  }
  void OnPhysicsStep() override { Note("physics step"); }
  void OnFrame() override {
    Note("frame");
    Invoke("Due", 0);
    if (destroyChild) GetScene().Destroy(Owner().Children()[0]);
    if (reload) engine::SceneManager::LoadScene("frame_stages.json");
  }
  void OnLateFrame() override { Note("late frame"); }
  void Due() { Note("delayed call"); }

 private:
  engine::Sequence EachFrame() {
    for (;;) {
      co_await engine::NextFrame();
      Note("sequence");
    }
  }
};
void StageProbe::Describe(engine::ClassBuilder<StageProbe>& c) { c.Method<&StageProbe::Due>("Due"); }
TEST_REGISTER_CLASS(StageProbe);

class DoomedProbe : public engine::Component {
  ENGINE_CLASS(DoomedProbe, engine::Component)

 public:
  void OnDestroyed() override { Note("destroyed"); }
};
void DoomedProbe::Describe(engine::ClassBuilder<DoomedProbe>&) {}
TEST_REGISTER_CLASS(DoomedProbe);

// The physics world's part of a physics step: the trigger hooks after the world step.
class ContactProbe : public engine::Component {
  ENGINE_CLASS(ContactProbe, engine::Component)

 public:
  void OnTriggerEnter(engine::Collider&) override { Note("trigger enter"); }
  void OnTriggerStay(engine::Collider&) override { Note("trigger stay"); }
};
void ContactProbe::Describe(engine::ClassBuilder<ContactProbe>&) {}
TEST_REGISTER_CLASS(ContactProbe);

// The animators' stage: its state's update hook.
class StageHook : public engine::StateHook {
  ENGINE_CLASS(StageHook, engine::StateHook)

 public:
  void OnStateUpdate(engine::Animator&) override { Note("animate"); }
};
void StageHook::Describe(engine::ClassBuilder<StageHook>&) {}
TEST_REGISTER_CLASS(StageHook);

// A backend that notes its part of the frame; its clock says how long each picture took.
class RecordingBackend final : public engine::FrameBackend {
 public:
  float pictureSeconds = 0;
  void PollInput() override { Note("input"); }
  void FilterInput() override { Note("input filter"); }
  void Present(engine::Scene&) override { Note("present"); }
  void StepAudio(float) override { Note("audio"); }
  float FrameSeconds() override { return pictureSeconds; }
};

namespace {

constexpr float kStep = engine::Time::kDefaultPhysicsStep;  // one physics step per frame

StageProbe& Probe(testing_support::TestWorld& world) { return *world.Object("Stages").GetComponent<StageProbe>(); }

TEST(FrameStages, RunInTheirWrittenOrder) {
  testing_support::TestWorld world;
  ASSERT_TRUE(world.Load("frame_stages.json"));
  RecordingBackend backend;
  engine::FrameLoop loop(world.runtime, backend, engine::FramePacing::Fixed(kStep), {});
  Stages().clear();

  // The components that started with the scene have their first frame before physics.
  ASSERT_TRUE(loop.Picture());
  EXPECT_EQ(Stages(), (std::vector<std::string>{"input", "input filter", "first frame", "physics step", "trigger enter",
                                                "frame", "delayed call", "late frame", "audio", "present"}));

  Stages().clear();
  ASSERT_TRUE(loop.Picture());
  EXPECT_EQ(Stages(),
            (std::vector<std::string>{"input", "input filter", "physics step", "trigger stay", "frame", "sequence",
                                      "delayed call", "animate", "late frame", "audio", "present"}));

  // Deferred destroys come after the late hooks; the scene switch after them, before the
  // audio and the picture, which shows the new scene.
  Probe(world).destroyChild = true;
  Probe(world).reload = true;
  const engine::Scene* before = &world.Scene();
  Stages().clear();
  ASSERT_TRUE(loop.Picture());
  EXPECT_EQ(Stages(), (std::vector<std::string>{"input", "input filter", "physics step", "trigger stay", "frame",
                                                "sequence", "delayed call", "animate", "late frame", "destroyed",
                                                "created", "audio", "present"}));
  EXPECT_NE(&world.Scene(), before);
}

// The window's pacing: a picture that took two frames' time runs two frames and draws once;
// each frame is complete (afterFrame) once no later frame of its picture is left, the last
// one after the picture. The frame budget ends the run between pictures.
TEST(FrameLoop, PicturesRunTheFramesTheirPacingMakesDue) {
  testing_support::TestWorld world;
  ASSERT_TRUE(world.Load("frame_stages.json"));
  RecordingBackend backend;
  engine::FrameLoopOptions options;
  options.frames = 3;
  options.beforeFrame = [](long long frame) { Stages().push_back("frame " + std::to_string(frame)); };
  options.afterFrame = [] { Note("complete"); };
  engine::FrameLoop loop(world.runtime, backend, engine::FramePacing::RealTime(kStep), std::move(options));
  auto outline = [] {
    std::vector<std::string> kept;
    for (const std::string& s : Stages())
      if (s.starts_with("frame ") || s == "complete" || s == "present") kept.push_back(s);
    Stages().clear();
    return kept;
  };
  Stages().clear();

  backend.pictureSeconds = 2 * kStep;
  ASSERT_TRUE(loop.Picture());
  EXPECT_EQ(outline(), (std::vector<std::string>{"frame 0", "complete", "frame 1", "present", "complete"}));
  backend.pictureSeconds = 0.25f * kStep;  // a fast display: a picture with no frame due
  ASSERT_TRUE(loop.Picture());
  EXPECT_EQ(outline(), (std::vector<std::string>{"present"}));
  backend.pictureSeconds = 4 * kStep;  // the budget stops the frames mid-picture
  ASSERT_TRUE(loop.Picture());
  EXPECT_EQ(outline(), (std::vector<std::string>{"frame 2", "present", "complete"}));
  EXPECT_EQ(loop.FramesRun(), 3);
  EXPECT_TRUE(loop.Over());
  EXPECT_FALSE(loop.Picture());
  EXPECT_TRUE(outline().empty());
}

// A scene has its systems from the moment it exists, before any component asks, in the
// written order with the stages each takes part in.
TEST(SceneSystems, EverySceneMakesTheWrittenListInOrder) {
  EXPECT_EQ(engine::SceneSystems::Missing(), "");
  struct Expected {
    const char* name;
    uint8_t stages;
  };
  const Expected written[] = {{"UISystem", engine::kAfterInputStage},
                              {"PhysicsWorld", engine::kPhysicsStage},
                              {"AnimatorSystem", engine::kAnimateStage},
                              {"RenderWorld", engine::kAnimateStage},
                              {"CameraBrain", engine::kEndFrameStage}};
  ASSERT_EQ(std::size(written), engine::kSystemSlots);
  for (size_t slot = 0; slot < engine::kSystemSlots; ++slot) {
    EXPECT_STREQ(engine::SceneSystems::At(slot).name, written[slot].name) << "slot " << slot;
    EXPECT_EQ(engine::SceneSystems::At(slot).stages, written[slot].stages) << written[slot].name;
  }
  engine::Scene empty;
  EXPECT_NE(empty.System<engine::UISystem>(), nullptr);
  EXPECT_NE(empty.System<engine::PhysicsWorld>(), nullptr);
  EXPECT_NE(empty.System<engine::AnimatorSystem>(), nullptr);
  EXPECT_NE(empty.System<engine::RenderWorld>(), nullptr);
  EXPECT_NE(empty.System<engine::CameraBrain>(), nullptr);
}

// The scene's gravity setting reaches the physics world made before it was read.
TEST(SceneSystems, ThePhysicsWorldTakesTheSceneSettings) {
  engine::Scene scene;
  scene.SetSettings({{"gravity", {0, -3}}});
  EXPECT_FLOAT_EQ(engine::PhysicsWorld::Of(scene).Gravity().y, -3);
}

}  // namespace
}  // namespace frame_test
