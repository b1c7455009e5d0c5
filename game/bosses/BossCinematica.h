#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ObjectTemplate.h"

namespace game {

class DialogueTrigger;

// A boss's scripted entrance. It walks its waypoints in order (the first again after the
// last) and starts its conversation on arriving at each. When the dialogue's end button is
// pressed it summons its portal and walks on; touching the portal it spins, shrinks and
// vanishes. On the same press a fixed schedule hides the cinematic camera (13 s), the portal
// (15 s) and removes the whole cinematic (20 s), even once the boss itself is gone. A player
// who walks into it stops it, cuts the conversation short, and gets its attack; it walks on
// after the attack. Once its portal holds it, it stays where it was caught: it walks no more,
// so it never arrives anywhere to talk again while it vanishes.
class BossCinematica : public engine::Component {
  ENGINE_CLASS(BossCinematica, engine::Component)
 public:
  float speed = 0;
  std::vector<engine::Ref<engine::GameObject>> puntosDeMovimiento;
  bool _isWalking = false;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::SpriteRenderer> _spriteR;
  engine::Ref<DialogueTrigger> _scriptDialogeTrigger;
  int siguentePunto = 0;
  float distanciaMinima = 0;
  const engine::ObjectTemplate* PrefabRafaga = nullptr;
  engine::Ref<engine::GameObject> InstanciadorRafaga;
  engine::Ref<engine::GameObject> _panelUI;
  engine::Ref<engine::GameObject> DesactivarCam;
  engine::Ref<engine::GameObject> DestroyCine;
  engine::Ref<engine::GameObject> _portal;

  // Seconds from the attack until the boss walks on when the end button was never pressed.
  static constexpr float kWalkOnAfterAttack = 1.5f;

  void Rafaga();
  void BotonTerminarDialogo();

  void CheckData(engine::DataCheck& check) const;

  void OnCreated() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnDisabled() override;

  engine::Sequence WaitSecond();
  engine::Sequence invocarPortal();
  engine::Sequence BorrarCinematica();
  engine::Sequence Espera();

 private:
  void Move(engine::GameObject& waypoint);
  void Flip();
  void HoldInPortal(engine::GameObject& portal);
  engine::GameObject* CurrentWaypoint() const;

  bool endPressed_ = false;    // the end-of-dialogue path has run
  bool summoning_ = false;     // invocarPortal is under way
  bool heldByPortal_ = false;  // touched its portal: vanishing, going nowhere
  bool cleanupPending_ = false;
  double cleanupStart_ = 0;
};

}  // namespace game
