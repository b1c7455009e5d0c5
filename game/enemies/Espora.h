#pragma once

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/enemies/EnemyBehaviour.h"

namespace game {

// The spore plant: switches to its firing animation while the player is in its trigger area;
// the animation's events call back to launch the projectiles.
class Espora : public EnemyBehaviour {
  ENGINE_CLASS(Espora, EnemyBehaviour)

 public:
  const engine::ObjectTemplate* _esporaX = nullptr;  // launched alone by LanzarEsporaSola
  engine::Ref<engine::GameObject> Instanciador;      // its spawn marker: only the local offset is used
  // The volley of LanzarEsporas; each template carries its own flight direction.
  const engine::ObjectTemplate* _lanzar = nullptr;
  const engine::ObjectTemplate* _lanzar1 = nullptr;
  const engine::ObjectTemplate* _lanzar2 = nullptr;
  const engine::ObjectTemplate* _lanzar3 = nullptr;
  engine::Ref<engine::Animator> _anim;  // found on the same object when created

  void CheckData(engine::DataCheck& check) const;
  void OnCreated() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // Called by name from the firing animation's events.
  void LanzarEsporas();
  void LanzarEsporaSola();
};

}  // namespace game
