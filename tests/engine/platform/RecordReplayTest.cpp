#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/core/FixedStepClock.h"
#include "engine/core/Random.h"
#include "engine/input/InputScript.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/scene/FrameLoop.h"
#include "engine/platform/services/Services.h"
#include "engine/scene/Dump.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputRecorder.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/support/TestWorld.h"

namespace {

using nlohmann::json;

TEST(FixedStepClock, EveryDisplayRateGetsTheSameStepsPerSecond) {
  struct Case {
    const char* display;
    double interval;
    double jitter;  // alternately added and taken off
    int frames;
    int steps;
  };
  const Case cases[] = {
      {"60 Hz", 1.0 / 60, 0.0004, 600, 600},  // vsync a hair off either way: still one step each
      {"144 Hz", 1.0 / 144, 0, 1440, 600},
      {"30 Hz", 1.0 / 30, 0.001, 300, 600},
  };
  for (const Case& c : cases) {
    engine::FixedStepClock clock(1.0 / 60);
    int total = 0, most = 0;
    for (int i = 0; i < c.frames; ++i) {
      int steps = clock.Advance(c.interval + (i % 2 ? c.jitter : -c.jitter));
      total += steps;
      most = std::max(most, steps);
    }
    EXPECT_NEAR(total, c.steps, 1) << c.display;
    EXPECT_LE(most, c.interval > 1.0 / 50 ? 3 : 1) << c.display;
  }
  engine::FixedStepClock stalled(1.0 / 60);
  EXPECT_EQ(stalled.Advance(2.0), 5) << "a long stall catches up a few steps, not two seconds of them";
  EXPECT_EQ(stalled.Advance(1.0 / 60), 1);
}

// The same setup for the window session and its replay: the playground, one seed, one clock,
// an empty store and the simulated services as a recording session has them.
struct Session {
  testing_support::TestWorld world{PLATFORMER_CONTENT_DIR};
  Session() {
    engine::Random::Seed(7);
    engine::Clock::SetManual(
        std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::from_time_t(1798000000)));
    engine::ServiceSettings settings;
    settings.ads.autoClose = true;
    engine::Services::Install(std::make_unique<engine::Services>(std::move(settings)));
    EXPECT_TRUE(world.runtime.LoadBuildList());
    EXPECT_TRUE(world.Load("Playground"));
  }
  // The window point at the centre of an on-screen control.
  SDL_Point Centre(const std::string& path) {
    engine::UISystem::Of(world.Scene()).Layout();
    engine::GameObject& o = world.Object(path);
    engine::Vec2 canvas = o.GetComponent<engine::UIRect>()->Box().Center();
    engine::Vec2 screen = engine::Canvas::Of(o)->CanvasToScreen(canvas);
    return {static_cast<int>(screen.x), static_cast<int>(screen.y)};
  }
  json Dump() { return engine::DumpObjects(world.Scene()); }
};

void Key(SDL_Scancode code, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  SDL_PushEvent(&e);
}

// A finger on the window (the touch controls show for a player who plays by touch), at a point
// of a window of the default size.
void Finger(Uint32 type, SDL_Point at) {
  const engine::PlatformOptions size;
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = 1;
  e.tfinger.x = static_cast<float>(at.x) / static_cast<float>(size.width);
  e.tfinger.y = static_cast<float>(at.y) / static_cast<float>(size.height);
  SDL_PushEvent(&e);
}

// A session played in the real window (SDL's offscreen video driver, no display needed): keys,
// a key tapped within one frame, the on-screen joystick dragged, the jump button tapped, the
// sword button pressed and slid off. Its recording, replayed as the headless runner replays,
// ends in exactly the same scene.
TEST(RecordReplay, AWindowSessionReplaysHeadlessToTheSameScene) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  testing_support::TempDir dir;
  const std::string recording = (dir.Path() / "session.txt").string();
  constexpr long long kFrames = 170;
  json played;
  {
    Session session;
    engine::SdlPlatform window;
    engine::PlatformOptions options;
    options.audio = false;
    ASSERT_TRUE(window.Open(options));
    engine::InputRecorder recorder;
    ASSERT_TRUE(recorder.Open(recording, "test session"));
    const SDL_Point stick = session.Centre("HUD/Joystick"), jump = session.Centre("HUD/Controles/Saltar");
    const SDL_Point sword = session.Centre("HUD/Controles/Atacar");
    window.SetRecorder(&recorder);
    engine::FrameLoopOptions loop;
    loop.frames = kFrames;
    loop.holdForServices = false;
    loop.beforeFrame = [&](long long frame) {
      switch (frame) {
        case 10: Key(SDL_SCANCODE_D, true); break;
        case 30: Key(SDL_SCANCODE_SPACE, true); break;
        case 33: Key(SDL_SCANCODE_SPACE, false); break;
        case 70: Key(SDL_SCANCODE_D, false); break;
        case 75: Finger(SDL_FINGERDOWN, {stick.x - 20, stick.y}); break;
        case 78: Finger(SDL_FINGERMOTION, {stick.x - 90, stick.y}); break;
        case 88: Finger(SDL_FINGERUP, {stick.x - 90, stick.y}); break;
        case 100: Finger(SDL_FINGERDOWN, jump); break;
        case 106: Finger(SDL_FINGERUP, jump); break;
        case 120:
          Key(SDL_SCANCODE_J, true);
          Key(SDL_SCANCODE_J, false);
          break;
        case 140: Finger(SDL_FINGERDOWN, sword); break;
        case 146: Finger(SDL_FINGERUP, {sword.x, sword.y - 300}); break;
        default: break;
      }
    };
    engine::FrameLoop frames(session.world.runtime, window, engine::FramePacing::RealTime(1.0f / 60), std::move(loop));
    ASSERT_EQ(frames.Run(), kFrames);
    played = session.Dump();
  }

  std::ifstream file(recording);
  std::stringstream text;
  text << file.rdbuf();
  const std::string lines = text.str();
  for (const char* expected : {"axis Horizontal 1\n", "button down Jump\n", "key up space\n", "joystick -1\n",
                               "joystick release\n", "press HUD/Controles/Saltar\n", "release HUD/Controles/Saltar\n",
                               "button down Fire1\n", "cancel HUD/Controles/Atacar\n"})
    EXPECT_NE(lines.find(expected), std::string::npos) << expected << " missing from:\n" << lines;
  // The tap: down and up in the same frame, in that order.
  const size_t tap = lines.find("button down Fire1");
  ASSERT_NE(tap, std::string::npos);
  EXPECT_EQ(lines.substr(tap - 6, 6), lines.substr(lines.find("button up Fire1") - 6, 6));

  Session replay;
  auto script = std::make_unique<engine::InputScript>();
  std::vector<std::string> errors;
  ASSERT_TRUE(script->LoadFile(recording, errors)) << errors[0];
  replay.world.runtime.SetInputScript(std::move(script));
  for (long long frame = 0; frame < kFrames; ++frame) {
    engine::PumpServices(1.0f / 60);
    replay.world.runtime.Frame(1.0f / 60);
    engine::AudioEngine::Advance(1.0f / 60);
  }
  const json replayed = replay.Dump();
  auto playerX = [](const json& dump) {
    for (const auto& o : dump)
      if (o["path"] == "Player") return o["position"][0].get<double>();
    return 0.0;
  };
  EXPECT_GT(std::abs(playerX(played) - (-3.0)), 1.0) << "the session moved the player";
  EXPECT_EQ(playerX(replayed), playerX(played));
  ASSERT_EQ(replayed.size(), played.size());
  for (size_t i = 0; i < played.size(); ++i) EXPECT_EQ(replayed[i], played[i]) << "differs: " << played[i]["path"];
}

}  // namespace
