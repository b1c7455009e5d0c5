#pragma once

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/ui/Joystick.h"
#include "game/common/Shared.h"
#include "game/player/GroundMotion.h"
#include "game/player/PlayerSounds.h"

namespace game {

class ScoreManagerHachas;

// The player character's controller: keyboard and on-screen joystick input, sideways motion,
// ground and water tests, ground jump, double jump and swim strokes, facing, the animation
// parameters, the attack button of the combo and the axe throw. The ground motion (speed, jumps,
// the ground check and their state) comes from GroundMotion.
class ComboPlayer : public engine::Component, public GroundMotion {
  ENGINE_CLASS(ComboPlayer, engine::Component)

 public:
  float horizontalMove = 0;
  engine::Ref<engine::Joystick> joystick;
  bool teclado = true;
  float Lanzar = 4;
  bool inputReceived = false;
  // The controller created last; the combo's state hooks reach the player through it.
  static inline engine::Ref<ComboPlayer> instance;
  engine::Ref<engine::GameObject> BottonLanzar;
  const engine::ObjectTemplate* PrefapHacha = nullptr;
  engine::LayerMask WaterLayer;
  engine::Ref<engine::ParticleEffect> _particulasPolvo;
  engine::Vec2 _movemenTest;
  bool _isWater = false;
  engine::Ref<ScoreManagerHachas> scorehachas;

  // Bound to on-screen buttons and animation events.
  void Jump();
  void PolvoCaida();
  void BotonDeataque();
  void BotonLanzarHachas();

  void OnCreated() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnLateFrame() override;

 private:
  void SwimStroke();
  void PlayDust();
  void ShowThrowButton();
  void LanzarHachaDrch();
  void LanzarHachaIzq();
  int AxesInStock() const;

  MortalRef vitals_;
  engine::Ref<PlayerSounds> sounds_;
};

}  // namespace game
