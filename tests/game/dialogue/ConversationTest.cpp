/*
 * Plays conversations through the dialogue manager and panel, and checks after each step what a
 * player would see and which journal entries were written. A request raises an event with a
 * conversation asset; the manager queues its sentences, the panel types the current one, and
 * Advance either completes it or moves on. The journal entries Inicio.Poke and Fin.Poke mark the
 * start and end of a conversation, and Load clears them, so the counts are per scene load. The
 * tests of the second fixture begin one step earlier, at the trigger that picks a conversation by
 * language and raises the request.
 */
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "game/common/SavedProgress.h"
#include "game/shell/CargarDatos.h"
#include "tests/game/dialogue/DialogueWorld.h"
#include "tests/support/AllocationCounter.h"

namespace {

using game_tests::DialogueWorld;

class Conversation : public DialogueWorld {};

TEST_F(Conversation, PlaysSentenceBySentenceWithTheSpeakersSideShown) {
  // Raising the request does not open the panel, so the test switches it on itself. In play the
  // trigger does this, as the Trigger tests below check.
  world.Object("Canvas/Panel").SetActive(true);
  Request("dialogue/greeting_en.json");
  EXPECT_EQ(Count("Inicio.Poke"), 1);
  EXPECT_EQ(Text("Canvas/Panel/Izquierda/Nombre"), "Hero");
  EXPECT_EQ(Text("Canvas/Panel/Derecha/Nombre"), "Elder");
  // The component pointer is kept to the end of the test, where the same portrait must have lost
  // its sprite after the conversation closes.
  auto* portrait = world.Object("Canvas/Panel/Derecha/Retrato").GetComponent<engine::UIImage>();
  EXPECT_EQ(portrait->frame, 1);
  EXPECT_NE(portrait->sprite, nullptr);
  // The elder speaks first: the right side shows, the left does not.
  EXPECT_FALSE(Shown("Canvas/Panel/Izquierda"));
  EXPECT_TRUE(Shown("Canvas/Panel/Derecha"));
  EXPECT_TRUE(Panel().IsSentenceInProcess());
  TypeOut();
  EXPECT_EQ(Text("Canvas/Panel/Texto"), "Wake up.");
  EXPECT_FALSE(Panel().IsSentenceInProcess());

  Advance();
  EXPECT_TRUE(Shown("Canvas/Panel/Izquierda"));
  EXPECT_FALSE(Shown("Canvas/Panel/Derecha"));
  TypeOut();
  EXPECT_EQ(Text("Canvas/Panel/Texto"), "Hm?");
  Advance();
  TypeOut();
  EXPECT_EQ(Text("Canvas/Panel/Texto"), "Go.");
  EXPECT_EQ(Count("Fin.Poke"), 0);

  // The greeting has three sentences, so two presses walk through them and this third one finds
  // the queue empty, which ends the conversation, hides the panel and blanks its texts.
  Advance();
  EXPECT_EQ(Count("Fin.Poke"), 1);
  EXPECT_FALSE(Shown("Canvas/Panel"));
  EXPECT_EQ(Text("Canvas/Panel/Izquierda/Nombre"), "");
  EXPECT_EQ(Text("Canvas/Panel/Texto"), "");
  EXPECT_EQ(portrait->sprite, nullptr);
}

// Once a conversation has been played, playing one again (the request raised, each sentence
// typed out and advanced, the panel closed) allocates nothing.
TEST_F(Conversation, PlayingAConversationAgainAllocatesNothing) {
  auto* request = engine::Assets::Get<game::ConversationSOGameEvent>("dialogue/request.json");
  // The qualifier is needed: inside this test the plain name Conversation means the fixture class,
  // which hides the helper function of the same name. Both assets are looked up before counting
  // starts, so the lookups stay out of the measured play.
  game::ConversationSO* greeting = DialogueWorld::Conversation("dialogue/greeting_en.json");
  engine::GameObject& panel = world.Object("Canvas/Panel");
  auto play = [&] {
    panel.SetActive(true);
    request->Raise(greeting);
    // One pass for each of the greeting's three sentences; the Advance of the last pass closes the
    // panel, so play must switch it on again each time.
    for (int sentence = 0; sentence < 3; ++sentence) {
      TypeOut();
      Advance();
    }
  };
  // The first play is the warm-up that may allocate. Clearing the journal afterwards makes the
  // count of Fin.Poke below cover the second play alone.
  play();
  testing_support::Journal().clear();
  const uint64_t before = testing_support::AllocationCount();
  play();
  // The allocation check is left out when object blocks come from the heap, but the checks on
  // behaviour below run either way.
  if (!testing_support::ObjectBlocksFromHeap()) {
    EXPECT_EQ(testing_support::AllocationCount() - before, 0u);
  }
  EXPECT_EQ(Count("Fin.Poke"), 1);
  EXPECT_FALSE(Shown("Canvas/Panel"));
}

TEST_F(Conversation, AnEmptyConversationStartsAndEndsInTheSameRequest) {
  world.Object("Canvas/Panel").SetActive(true);
  Request("dialogue/empty.json");
  EXPECT_EQ(Count("Inicio.Poke"), 1);
  EXPECT_EQ(Count("Fin.Poke"), 1);
  EXPECT_FALSE(Shown("Canvas/Panel"));
  EXPECT_EQ(Manager().QueuedSentences(), 0u);
}

TEST_F(Conversation, ARequestWhileSentencesAreQueuedChangesNothing) {
  world.Object("Canvas/Panel").SetActive(true);
  Request("dialogue/greeting_en.json");
  // The first character appears with the request and one more with each frame, so three frames
  // leave "Wake", which is short of the whole sentence. The second request therefore arrives in
  // the middle of typing.
  world.RunFrames(3);
  const std::string typed = Text("Canvas/Panel/Texto");
  Request("dialogue/greeting_es.json");
  EXPECT_EQ(Count("Inicio.Poke"), 1);
  EXPECT_EQ(Text("Canvas/Panel/Texto"), typed);
  EXPECT_EQ(Text("Canvas/Panel/Derecha/Nombre"), "Elder");
  // The greeting's first of three sentences left the queue when it was shown, so two remain. A
  // larger or different number would mean the refused request had touched the queue.
  EXPECT_EQ(Manager().QueuedSentences(), 2u);
  TypeOut();
  EXPECT_EQ(Text("Canvas/Panel/Texto"), "Wake up.");
}

// The new conversation opens with its own first sentence, not with the rest of the old one.
TEST_F(Conversation, ANewRequestIsTakenOnceTheLastSentenceIsOffTheQueue) {
  world.Object("Canvas/Panel").SetActive(true);
  Request("dialogue/greeting_es.json");
  TypeOut();
  Advance();  // the last sentence, being typed
  // What blocks a request is a queued sentence, not a sentence being typed. The Advance above took
  // the last one off the queue, so this request is accepted although its typing has not finished.
  Request("dialogue/greeting_en.json");
  EXPECT_EQ(Count("Inicio.Poke"), 2);
  TypeOut();
  EXPECT_EQ(Text("Canvas/Panel/Texto"), "Wake up.");
}

TEST_F(Conversation, AdvanceDuringTypingCompletesTheSentenceAndTheNextPressMovesOn) {
  // Half a second per character keeps the sentence unfinished: the two frames below last about
  // 0.03 s, so only the "W" written at the request is there when Advance comes.
  Panel().textSpeed = 0.5f;
  world.Object("Canvas/Panel").SetActive(true);
  Request("dialogue/greeting_en.json");
  world.RunFrames(2);
  EXPECT_EQ(Text("Canvas/Panel/Texto"), "W");
  Advance();
  EXPECT_EQ(Text("Canvas/Panel/Texto"), "Wake up.");
  EXPECT_FALSE(Panel().IsSentenceInProcess());
  world.RunSeconds(2);  // the stopped typing never writes again
  EXPECT_EQ(Text("Canvas/Panel/Texto"), "Wake up.");
  Advance();
  EXPECT_TRUE(Shown("Canvas/Panel/Izquierda"));
  EXPECT_EQ(Text("Canvas/Panel/Texto"), "H");
}

TEST_F(Conversation, TypingTakesOneFrameACharacterAtSpeedZeroAndRunsInRealTime) {
  for (float scale : {1.0f, 0.0f}) {
    SCOPED_TRACE(scale);
    Load("dialogue_world.json");
    // Loading comes before SetScale because a scene load puts the game back to normal speed; the
    // other way round, the pass with scale 0 would not run paused.
    engine::Time::SetScale(scale);
    world.Object("Canvas/Panel").SetActive(true);
    Request("dialogue/greeting_es.json");
    std::vector<std::string> seen{Text("Canvas/Panel/Texto")};
    // The limit of 50 ends the loop if typing never finishes, and the size check below then fails
    // instead of the test hanging.
    while (Panel().IsSentenceInProcess() && seen.size() < 50) {
      world.RunOneFrame();
      seen.push_back(Text("Canvas/Panel/Texto"));
    }
    // "D" is there at the request, nine frames bring the other nine characters of "Despierta.",
    // and a tenth frame ends the typing: 1 + 9 + 1 = 11. It is an ASSERT because the lines below
    // index into the vector.
    ASSERT_EQ(seen.size(), 11u);  // ten characters, then the frame that ends the typing
    EXPECT_EQ(seen[0], "D");
    EXPECT_EQ(seen[1], "De");
    EXPECT_EQ(seen[8], "Despierta");
    EXPECT_EQ(seen[9], "Despierta.");
    Advance();
    EXPECT_EQ(Text("Canvas/Panel/Texto"), "¿");  // one character, not one byte
  }
}

TEST_F(Conversation, TheTextSpeedIsRealSecondsPerCharacterEvenWhilePaused) {
  Panel().textSpeed = 0.1f;
  engine::Time::SetScale(0);
  world.Object("Canvas/Panel").SetActive(true);
  Request("dialogue/greeting_en.json");
  world.RunOneFrame();  // the next frame, then 0.1 s
  world.RunSeconds(0.1);
  // "W" came with the request and "a" after one wait of 0.1 s. With the scale at 0, a wait in game
  // time would still show "W".
  EXPECT_EQ(Text("Canvas/Panel/Texto"), "Wa");
}

TEST_F(Conversation, ASpeakerWhoIsNeitherCharacterSpeaksOnTheRight) {
  world.Object("Canvas/Panel").SetActive(true);
  Request("dialogue/stranger.json");
  EXPECT_FALSE(Shown("Canvas/Panel/Izquierda"));
  EXPECT_TRUE(Shown("Canvas/Panel/Derecha"));
  // The label keeps the name of the conversation's right-hand character, although the one speaking
  // is neither of the two.
  EXPECT_EQ(Text("Canvas/Panel/Derecha/Nombre"), "Elder");
}

class Trigger : public DialogueWorld {
 protected:
  // Moves the object in one jump and runs three frames, so that the trigger has reacted by the
  // time the caller checks.
  void Put(const std::string& path, engine::Vec3 p) {
    world.Object(path).SetPosition(p);
    world.RunFrames(3);
  }
  game::CargarDatos& Languages() { return *world.Object("Datos").GetComponent<game::CargarDatos>(); }
};

TEST_F(Trigger, ThePlayerWalkingInShowsThePanelAndRequestsOnce) {
  // The crate enters and leaves the trigger first: neither may open the panel or use the trigger
  // up. The player's exit further down does remove it.
  Put("Crate", {0, 0, 0});
  EXPECT_FALSE(Shown("Canvas/Panel"));
  EXPECT_EQ(Count("Inicio.Poke"), 0);
  Put("Crate", {-5, 3, 0});
  EXPECT_TRUE(Exists("Charla"));

  Put("Player", {0, 0, 0});
  EXPECT_TRUE(Shown("Canvas/Panel"));
  EXPECT_EQ(Count("Inicio.Poke"), 1);
  Put("Player", {-5, 0, 0});
  EXPECT_FALSE(Exists("Charla"));
  // The conversation goes on without its trigger.
  TypeOut();
  EXPECT_EQ(Text("Canvas/Panel/Texto"), "Wake up.");
  Advance();
  EXPECT_EQ(Text("Canvas/Panel/Derecha/Nombre"), "Elder");
}

TEST_F(Trigger, TheLanguageIndexPicksTheConversation) {
  struct Case {
    int idioma;
    const char* firstSentence;  // nullptr: nothing requested
  };
  // Index 2 matches no conversation: the panel still opens, but no request is raised and the text
  // stays empty. Each pass reloads the scene, which also clears the journal for the count.
  for (Case c : {Case{0, "Wake up."}, Case{1, "Despierta."}, Case{2, nullptr}}) {
    SCOPED_TRACE(c.idioma);
    Load("dialogue_world.json");
    Languages()._idioma = c.idioma;
    // Calls the trigger's method directly, so the language choice is tested without moving the
    // player.
    world.Object("Charla").GetComponent<game::DialogueTrigger>()->ActivarDialogo();
    EXPECT_TRUE(Shown("Canvas/Panel"));
    EXPECT_EQ(Count("Inicio.Poke"), c.firstSentence ? 1 : 0);
    TypeOut();
    EXPECT_EQ(Text("Canvas/Panel/Texto"), c.firstSentence ? c.firstSentence : "");
  }
}

TEST_F(Trigger, CambiarIdiomaMakesTriggersPlayTheSpanishConversation) {
  ASSERT_EQ(engine::Localization::Get().LocaleCount(), 2);
  // One call has three effects checked here: the selected locale changes, the index goes into the
  // saved progress, and triggers fired afterwards pick the Spanish conversation.
  Languages().CambiarIdioma(1);
  EXPECT_EQ(engine::Localization::Get().SelectedIndex(), 1);
  EXPECT_EQ(sandbox.Store().GetInt(game::SavedProgress::kNumeroIdioma), 1);
  Put("Player", {0, 0, 0});
  TypeOut();
  EXPECT_EQ(Text("Canvas/Panel/Texto"), "Despierta.");
}

}  // namespace
