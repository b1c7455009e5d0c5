#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/InputScript.h"
#include "engine/ui/UIGraphic.h"
#include "tests/support/TestWorld.h"

namespace player_test {
namespace {

// The playground's tour (the dummy, the thorns, the platforms, the apple, the pond) with every
// sound that started on the way: each thing the player does is heard.
TEST(PlaygroundSounds, EveryActionOfTheTourIsHeard) {
  testing_support::TestWorld world(PLATFORMER_CONTENT_DIR);
  engine::AudioEngine::StopAll();
  ASSERT_TRUE(world.Load("scenes/Playground.json"));
  auto script = std::make_unique<engine::InputScript>();
  std::vector<std::string> errors;
  ASSERT_TRUE(script->LoadFile(PLATFORMER_FIXTURES_DIR "/player_scripts/playground.txt", errors));
  world.runtime.SetInputScript(std::move(script));

  std::set<std::string> heard;
  constexpr float kDt = 1.0f / 60;
  for (int frame = 0; frame < 1500; ++frame) {
    world.RunOneFrame(kDt);
    for (const auto& voice : engine::AudioEngine::PlayingVoices())
      if (voice.clip) heard.insert(voice.clip->Path());
    engine::AudioEngine::Advance(kDt);
  }
  const char* expected[] = {
      "audio/level.song.json",     // the level's music
      "audio/sword.sfx.json",      // three swings at the dummy
      "audio/dummy_hit.sfx.json",  // and their hits
      "audio/axe_throw.sfx.json",  // the axe thrown at it
      "audio/axe_hit.sfx.json",    // and its hit
      "audio/jump.sfx.json",       // onto the low platform
      "audio/double_jump.sfx.json", "audio/land.sfx.json",
      "audio/hurt.sfx.json",   // the thorns
      "audio/heal.sfx.json",   // the heart
      "audio/click.sfx.json",  // the apple's button
      "audio/splash.sfx.json",      "audio/swim.sfx.json",
      "audio/death.sfx.json",  // drowned
  };
  for (const char* clip : expected) EXPECT_TRUE(heard.count(clip)) << clip;
  engine::AudioEngine::StopAll();
}

}  // namespace
}  // namespace player_test

namespace player_test {
namespace {

// The on-screen controls show only for a player who plays by touch: hidden at the start, shown
// by the first touch of the joystick, hidden again by the first key.
TEST(PlaygroundTouchControls, ShowOnlyWhileThePlayerPlaysByTouch) {
  testing_support::TestWorld world(PLATFORMER_CONTENT_DIR);
  ASSERT_TRUE(world.Load("scenes/Playground.json"));
  auto script = std::make_unique<engine::InputScript>();
  std::vector<std::string> errors;
  ASSERT_TRUE(
      script->Parse("0.5 joystick 1\n1.0 joystick 0\n1.5 key down space\n1.6 key up space\n", "touch.txt", errors));
  world.runtime.SetInputScript(std::move(script));
  auto shown = [&](const char* path) { return !world.Object(path).GetComponent<engine::UIImage>()->Hidden(); };
  const char* controls[] = {"HUD/Controles/Saltar", "HUD/Controles/Atacar", "HUD/Joystick", "HUD/Joystick/Mando"};

  world.RunSeconds(0.1);
  for (const char* c : controls) EXPECT_FALSE(shown(c)) << c << " before any touch";
  world.RunSeconds(0.5);
  for (const char* c : controls) EXPECT_TRUE(shown(c)) << c << " after the first touch";
  world.RunSeconds(0.5);
  EXPECT_TRUE(shown("HUD/Controles/Saltar")) << "letting go is still playing by touch";
  world.RunSeconds(0.5);
  for (const char* c : controls) EXPECT_FALSE(shown(c)) << c << " after a key";
}

}  // namespace
}  // namespace player_test
