#pragma once

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ObjectTemplate.h"

namespace game {

class ComboPlayer;

// The mini-boss's behaviour: switches to the combat music when the fight starts, turns to
// face the player, shows its health bar and walks at the player while the player is within
// `distance`, and charges when the player touches it. The charge animation's events lunge it
// at the player (`Impulse`), make it hop (`Jump`), summon a sword in front of it while the
// player stands on the ground (`Espadas`) and let it chase again at 0.8 (`PostStun`).
// Starts disabled: the ambush enables it.
class MiniBoss : public engine::Component {
  ENGINE_CLASS(MiniBoss, engine::Component)
 public:
  engine::Ref<engine::SpriteRenderer> _render;
  bool _MiraDrcha = false;
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::ParticleEffect> _particulas;
  engine::Ref<engine::ParticleEffect> _particulasPolvo;
  engine::Ref<engine::Animator> anim;
  float speed = 0;
  float distance = 0;
  float FuerzaX = 0;
  float FuerzaY = 0;
  engine::Ref<engine::GameObject> _barraVida;
  const engine::ObjectTemplate* PrefabEspada = nullptr;
  engine::Ref<engine::GameObject> InstanciadorEspada;
  engine::Ref<ComboPlayer> _ScriptPlayer;
  engine::Ref<engine::AudioSource> _Audio0;
  engine::Ref<engine::AudioSource> _Audio1;
  engine::Ref<engine::AudioSource> _Audio2;
  engine::Ref<engine::GameObject> _musicaCombat;
  engine::Ref<engine::GameObject> _musicaEscena;
  engine::Ref<engine::PhysicsBody> _MyRB;
  float range = 0;

  void Combate();
  void Move();
  // Animation events of the charge.
  void Impulse();
  void Jump();
  void Espadas();
  void PostStun();

  void CheckData(engine::DataCheck& check) const;

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnTriggerStay(engine::Collider& other) override;

 private:
  void Face(float playerX);
  void SetIdle(bool idle);
};

}  // namespace game
