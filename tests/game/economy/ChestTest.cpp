/*
 * Hits chests with damage messages and checks how they flash, open, save their state and give out
 * items. Health has to reach 0 before a chest opens; items then come in waves on a timer, and
 * itemPicked decides whether later hits can still open it. The opened state is stored as "true"
 * under the chest's object name.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "game/economy/Cofre.h"
#include "tests/game/economy/EconomyWorld.h"

namespace {

class Chest : public game_tests::EconomyWorld {
 protected:
  void Hit(const char* path, int amount = 1) {
    // The damage is sent by message name, so the test needs no pointer to the component that takes
    // it.
    world.Object(path).SendMessageUpwards("AddDamage", engine::Value(amount));
  }
  int Count(const char* name) {
    int n = 0;
    world.Scene().VisitAll([&](engine::GameObject& o) {
      n += o.Name() == name;
      // Returning true keeps the visit going, so every object with that exact name is counted.
      return true;
    });
    return n;
  }
  game::Cofre& Box() { return *world.Object("Cofres/Cofre 1").GetComponent<game::Cofre>(); }
  std::string State(const char* path) {
    return engine::NameText(world.Object(path).GetComponent<engine::Animator>()->CurrentStateName());
  }
};

TEST_F(Chest, HitsFlashRedAndSoundAndTheLastOneOpensIt) {
  engine::GameObject& chest = world.Object("Cofres/Cofre 1");
  Hit("Cofres/Cofre 1");
  EXPECT_EQ(Box().health, 2);
  EXPECT_EQ(chest.GetComponent<engine::SpriteRenderer>()->color, engine::Color::Red());
  EXPECT_TRUE(chest.GetComponent<engine::AudioSource>()->Enabled());
  world.RunFrames(13);
  EXPECT_EQ(chest.GetComponent<engine::SpriteRenderer>()->color, engine::Color::White());
  EXPECT_FALSE(chest.GetComponent<engine::AudioSource>()->Enabled());
  Hit("Cofres/Cofre 1");
  EXPECT_FALSE(Store().HasKey("Cofre 1"));
  // One health is left, and 5 damage brings it to 0 rather than -4. The key is written only with
  // this hit, as the check before it shows.
  Hit("Cofres/Cofre 1", 5);
  EXPECT_EQ(Box().health, 0);
  world.RunOneFrame();
  EXPECT_EQ(State("Cofres/Cofre 1"), "Cofre");
  EXPECT_EQ(Store().GetString("Cofre 1"), "true");
}

TEST_F(Chest, ItemsComeInWavesEveryItemDelay) {
  Hit("Cofres/Cofre 1", 3);
  // With the 10 frames below, this brackets the first wave: nothing after 55 frames (about 0.92
  // s), one of each item after 65 (about 1.08 s).
  world.RunFrames(55);
  EXPECT_EQ(Count("MonedaCofre(Clone)"), 0);
  world.RunFrames(10);  // 1 s
  EXPECT_EQ(Count("MonedaCofre(Clone)"), 1);
  EXPECT_EQ(Count("GemaCofre(Clone)"), 1);
  EXPECT_EQ(Count("HachasCofre(Clone)"), 1);
  EXPECT_TRUE(Box().itemPicked);
  EXPECT_EQ(world.Scene().FindPath("MonedaCofre(Clone)")->Position(), (engine::Vec3{14, 0, 0}));
  world.RunSeconds(1);  // 2 s
  EXPECT_EQ(Count("MonedaCofre(Clone)"), 2);
  EXPECT_EQ(Count("HachasCofre(Clone)"), 2);
  world.RunSeconds(2);
  EXPECT_EQ(Count("GemaCofre(Clone)"), 2);
  // This chest holds two waves, so the count stops at 2, although four seconds have passed and a
  // wave comes each second.
  EXPECT_EQ(Box()._ContarItems, 2);
  // An emptied chest only flashes.
  Hit("Cofres/Cofre 1");
  world.RunSeconds(2);
  EXPECT_EQ(Count("MonedaCofre(Clone)"), 2);
  EXPECT_EQ(world.Object("Cofres/Cofre 1").GetComponent<engine::SpriteRenderer>()->color, engine::Color::White());
}

TEST_F(Chest, AHitBeforeTheFirstWaveAddsAWave) {
  Hit("Cofres/Cofre 1", 3);
  world.RunSeconds(0.5);
  // The chest is already open, but its first wave is due only at 1 s. A hit in that gap raises the
  // waves from two to three, while the test above shows that a hit after the waves adds none.
  Hit("Cofres/Cofre 1");
  world.RunSeconds(3);
  EXPECT_EQ(Count("MonedaCofre(Clone)"), 3);
  EXPECT_EQ(Box()._ContarItems, 3);
}

TEST_F(Chest, AChestWithNoWavesOpensOnEveryHit) {
  Hit("Cofres/Cofre 1 (1)");
  world.RunOneFrame();
  EXPECT_EQ(State("Cofres/Cofre 1 (1)"), "Cofre");
  EXPECT_EQ(Store().GetString("Cofre 1 (1)"), "true");
  // Deleting the key lets its return prove that the second hit opened the chest again.
  Store().DeleteKey("Cofre 1 (1)");
  Hit("Cofres/Cofre 1 (1)");
  EXPECT_EQ(Store().GetString("Cofre 1 (1)"), "true");  // itemPicked never became true
  EXPECT_FALSE(world.Object("Cofres/Cofre 1 (1)").GetComponent<game::Cofre>()->itemPicked);
}

}  // namespace
