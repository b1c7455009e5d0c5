#pragma once

#include "engine/core/Component.h"
#include "engine/scene/ObjectTemplate.h"

namespace game {

// A spawner: prepares _cantidad inactive copies of an enemy under itself, then releases one
// at its own position 1 s after the level starts and every _tiempo seconds after that,
// making a new copy whenever none is left waiting.
class Pool : public engine::Component {
  ENGINE_CLASS(Pool, engine::Component)

 public:
  const engine::ObjectTemplate* prefab = nullptr;
  int _cantidad = 0;  // copies prepared before the first frame
  int _tiempo = 0;    // seconds between releases

  engine::GameObject* GetEnemyFromPool();
  void AddEnemyToPool();
  void InitializePool();

  void CheckData(engine::DataCheck& check) const;
  void OnFirstFrame() override;
};

}  // namespace game
