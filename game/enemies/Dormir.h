#pragma once

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "game/enemies/EnemyBehaviour.h"

namespace game {

// The sleeper: sleeps at its home spot, chases the player who comes within its radius, walks
// home when the player gets away and falls asleep again there. After the first chase it
// wakes only for a player within 1 unit of its bed, and turns back within 2 while going home.
class Dormir : public EnemyBehaviour {
  ENGINE_CLASS(Dormir, EnemyBehaviour)

 public:
  engine::Vec2 _posicionOriginal;       // home: where it was when created
  engine::Ref<engine::Animator> _anim;  // found on the same object when created
  float speed = 0;
  float SpeedBackup = 0;                   // speed as set, kept before the first frame
  engine::Ref<engine::GameObject> target;  // the player, found when created
  float distance = 0;                      // chase radius; changed at run time
  float range = 0;                         // distance to the player

  void CheckData(engine::DataCheck& check) const;
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
