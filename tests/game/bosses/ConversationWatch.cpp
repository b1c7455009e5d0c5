/*
 * Attaches a ConversationWatch to the dialogue manager's own object and hooks it to the start and
 * end of conversations.
 */
#include "game/dialogue/DialogueManager.h"
#include "tests/game/bosses/BossWorld.h"
#include "tests/support/TestClasses.h"

namespace bosses_test {

ConversationWatch* ConversationWatch::On(engine::GameObject& managerObject) {
  auto* watch = managerObject.AddComponent<ConversationWatch>();
  auto* manager = managerObject.GetComponent<game::DialogueManager>();
  // Without a manager the test fails, but the caller still gets a usable watch.
  EXPECT_NE(manager, nullptr);
  if (!manager) return watch;
  engine::EventHook::Action started, ended;
  started.component = watch;
  started.method = engine::Intern("Started");
  ended.component = watch;
  ended.method = engine::Intern("Ended");
  manager->onConversationStarted.Add(started);
  manager->onConversationEnded.Add(ended);
  return watch;
}

// These names must match the ones interned in On(), by which the hooks refer to the methods.
void ConversationWatch::Describe(engine::ClassBuilder<ConversationWatch>& c) {
  c.Method<&ConversationWatch::Started>("Started").Method<&ConversationWatch::Ended>("Ended");
}
TEST_REGISTER_CLASS(ConversationWatch);

}  // namespace bosses_test
