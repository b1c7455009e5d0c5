#pragma once

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/Assets.h"
#include "engine/ui/UIGraphic.h"
#include "game/dialogue/ConversationSO.h"
#include "game/dialogue/ConversationSOGameEvent.h"
#include "game/dialogue/DialogueManager.h"
#include "game/dialogue/DialogueTrigger.h"
#include "game/dialogue/DialogueUI.h"
#include "tests/game/progress/StoreSandbox.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

namespace game_tests {

// A scene with the player, a conversation trigger, the manager with its request listener and
// the dialogue panel (typing one character per frame), loaded and past its first frame.
class DialogueWorld : public ::testing::Test {
 protected:
  void SetUp() override { Load("dialogue_world.json"); }
  void TearDown() override { engine::Time::SetScale(1); }

  void Load(const std::string& scene) {
    testing_support::Journal().clear();
    ASSERT_TRUE(world.Load(scene));
    world.RunOneFrame();
  }
  const std::string& Text(const std::string& path) { return world.Object(path).GetComponent<engine::UIText>()->Text(); }
  bool Shown(const std::string& path) { return world.Object(path).ActiveInHierarchy(); }
  bool Exists(const std::string& path) { return world.Scene().FindPath(path) != nullptr; }
  static int Count(const std::string& entry) {
    const auto& j = testing_support::Journal();
    return static_cast<int>(std::count(j.begin(), j.end(), entry));
  }
  static game::ConversationSO* Conversation(const std::string& path) {
    return engine::Assets::Get<game::ConversationSO>(path);
  }
  static void Request(const std::string& conversation) {
    engine::Assets::Get<game::ConversationSOGameEvent>("dialogue/request.json")->Raise(Conversation(conversation));
  }
  game::DialogueManager& Manager() { return *world.Object("Dialogos").GetComponent<game::DialogueManager>(); }
  game::DialogueUI& Panel() { return *world.Object("Canvas/Panel").GetComponent<game::DialogueUI>(); }
  void Advance() { Manager().NextSentence(); }
  // Runs frames until the sentence stands whole, at most `limit`; how many it took.
  int TypeOut(int limit = 200) {
    int frames = 0;
    while (Panel().IsSentenceInProcess() && frames < limit) {
      world.RunOneFrame();
      ++frames;
    }
    return frames;
  }

  testing_support::TestWorld world;
  StoreSandbox sandbox;
};

}  // namespace game_tests
