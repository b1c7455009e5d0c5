/*
 * Checks the older sign box, the cinematic box and the translated labels of one scene. Putting the
 * right object on a trigger opens its box, which types its lines one character at a time; Return
 * moves the sign on, and BotonPasarDialogo moves the cinematic on. The expected texts depend on
 * exact frame counts, so adding a frame to a helper changes what the tests see.
 */
#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Localization.h"
#include "engine/scene/Assets.h"
#include "engine/audio/AudioClip.h"
#include "game/dialogue/DialogeManagerAntiguo.h"
#include "game/dialogue/DialogoCinematica.h"
#include "tests/game/dialogue/DialogueWorld.h"

namespace {

class Signs : public game_tests::DialogueWorld {
 protected:
  void SetUp() override { Load("dialogue_signs.json"); }
  // Runs a single frame, unlike the three of other fixtures, so a test can still see the first
  // character of a line on its own.
  void Put(const std::string& path, engine::Vec3 p) {
    world.Object(path).SetPosition(p);
    world.RunOneFrame();
  }
  // Return goes down now and up a frame later.
  void PressReturn() {
    // The script's times are on the real clock. A frame lasts about 0.017 s, so the release at now
    // + 0.02 falls in the second of the two frames run below, and the key is back up for the next
    // call.
    const double now = engine::Time::RealNow();
    auto script = std::make_unique<engine::InputScript>();
    std::vector<std::string> errors;
    ASSERT_TRUE(
        script->Parse(std::to_string(now) + " key down return\n" + std::to_string(now + 0.02) + " key up return\n",
                      "press.txt", errors));
    world.runtime.SetInputScript(std::move(script));
    world.RunFrames(2);
  }
  static int SpeakSounds() {
    const auto* clip = engine::Assets::Get<engine::AudioClip>("audio_jump.sfx.json");
    int n = 0;
    // Counts voices still playing, not sounds ever started; the comparison adds 1 for each voice
    // that uses the clip.
    for (const auto& v : engine::AudioEngine::PlayingVoices()) n += v.clip == clip;
    return n;
  }
};

TEST_F(Signs, TheOldBoxTypesItsLinesWithASoundEachAndReturnMovesOnOnceALineIsWhole) {
  Put("Player", {0, 0, 0});
  EXPECT_TRUE(Shown("Canvas/Caja"));
  EXPECT_EQ(Text("Canvas/Caja/Texto"), "H");
  EXPECT_EQ(SpeakSounds(), 1);
  // The two frames of the press type "i" and ".", which gives the whole line and three sounds. Had
  // Return been obeyed, the second line would be showing.
  PressReturn();  // during typing: nothing
  EXPECT_EQ(Text("Canvas/Caja/Texto"), "Hi.");
  EXPECT_EQ(SpeakSounds(), 3);
  PressReturn();
  // The line is whole now, so the press starts the next one: "G" in its first frame and "o" in its
  // second. The five frames below cover the four characters left.
  EXPECT_EQ(Text("Canvas/Caja/Texto"), "Go");
  world.RunFrames(5);
  EXPECT_EQ(Text("Canvas/Caja/Texto"), "Go on.");
  PressReturn();  // past the last line, the last line stays
  EXPECT_EQ(Text("Canvas/Caja/Texto"), "Go on.");

  Put("Player", {-5, 0, 0});
  EXPECT_FALSE(Shown("Canvas/Caja"));
  Put("Player", {0, 0, 0});
  EXPECT_EQ(Text("Canvas/Caja/Texto"), "H");
}

TEST_F(Signs, LeavingMidLineStopsTheTypingAndTypingFollowsTheTimeScale) {
  Put("Player", {0, 0, 0});
  world.RunOneFrame();
  Put("Player", {-5, 0, 0});
  const std::string partial = Text("Canvas/Caja/Texto");
  // "Hi." has three bytes, so fewer than three proves the line was cut before its end and that the
  // unchanged text below means something.
  EXPECT_LT(partial.size(), 3u);
  world.RunFrames(10);
  EXPECT_EQ(Text("Canvas/Caja/Texto"), partial);

  world.Object("Cartel").GetComponent<game::DialogeManagerAntiguo>()->typingSpeed = 0.05f;
  Put("Player", {0, 0, 0});
  engine::Time::SetScale(0);
  // Half a second is ten times the typing delay, yet nothing is typed at scale 0: this box waits
  // in game time, unlike the conversation panel. The four frames below last about 0.067 s, enough
  // for one delay of 0.05 s but not for two.
  world.RunSeconds(0.5);
  EXPECT_EQ(Text("Canvas/Caja/Texto"), "H");
  engine::Time::SetScale(1);
  world.RunFrames(4);
  EXPECT_EQ(Text("Canvas/Caja/Texto"), "Hi");
}

TEST_F(Signs, TheLinesAreTypedInThePlayersLanguage) {
  engine::Localization::Get().SelectLocale(1);
  Put("Player", {0, 0, 0});
  world.RunFrames(10);
  EXPECT_EQ(Text("Canvas/Caja/Texto"), "Hola.");
}

TEST_F(Signs, TheCinematicBoxOpensForAnActorAndItsButtonCutsALineShort) {
  Put("Player", {0, 5, 0});
  EXPECT_FALSE(Shown("Canvas/Cine"));
  Put("Actor", {0, 5, 0});
  EXPECT_TRUE(Shown("Canvas/Cine"));
  EXPECT_EQ(Text("Canvas/Cine/Texto"), "H");
  auto* box = world.Object("Escena").GetComponent<game::DialogoCinematica>();
  // A press in the middle of a line skips straight to the next line, where the conversation panel
  // would complete the current one first. Only the last line is completed instead.
  box->BotonPasarDialogo();
  EXPECT_EQ(Text("Canvas/Cine/Texto"), "G");
  box->BotonPasarDialogo();  // during the last line: all of it at once
  EXPECT_EQ(Text("Canvas/Cine/Texto"), "Go on.");
  world.RunSeconds(1);
  EXPECT_EQ(Text("Canvas/Cine/Texto"), "Go on.");
}

TEST_F(Signs, AnEmptyDialogueOpensAnEmptyBox) {
  Put("Player", {0, -5, 0});
  EXPECT_TRUE(Shown("Canvas/Nada"));
  EXPECT_EQ(Text("Canvas/Nada/Texto"), "");
}

TEST_F(Signs, LabelsFollowTheLanguageAtOnceAndAMissingTextShowsItsKeyWithOneError) {
  EXPECT_EQ(Text("Canvas/Etiqueta"), "Play");
  EXPECT_EQ(Text("Canvas/SinTraducir"), "Sword");
  // Empties the log so that the error count below covers only the change of language.
  engine::Log::Clear();
  engine::Localization::Get().SelectLocale(1);
  EXPECT_EQ(Text("Canvas/Etiqueta"), "Jugar");
  EXPECT_EQ(Text("Canvas/SinTraducir"), "menu.title");
  // Switching the label off and on makes it show its text anew; the missing text must still be
  // reported only once.
  world.Object("Canvas/SinTraducir").SetActive(false);
  world.Object("Canvas/SinTraducir").SetActive(true);
  EXPECT_EQ(engine::Log::ErrorCount(), 1u);
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "locale/es.json: no text for \"menu.title\""));
  // A label switched off while the language changed shows the new one when it comes back.
  world.Object("Canvas/Etiqueta").SetActive(false);
  engine::Localization::Get().SelectLocale(0);
  world.Object("Canvas/Etiqueta").SetActive(true);
  EXPECT_EQ(Text("Canvas/Etiqueta"), "Play");
}

}  // namespace
