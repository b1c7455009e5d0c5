#pragma once

#include "engine/core/Component.h"
#include "engine/core/DataCheck.h"
#include "engine/core/FieldCodec.h"
#include "engine/physics/Collider.h"

namespace game {

// A platform that travels at constant speed along its own axes and turns back after
// `MaxRecorridoPingPong` units (−1: never). It moves by setting its position. The object
// named "Player" is carried while it is in the platform's trigger area: it becomes the
// platform's child and goes back to the scene root when it leaves, keeping its place on screen
// both ways. A disabled platform stands still and lets go of the player, and so does one that
// is deactivated or destroyed: the player never goes with it.
class PlatafromaMovil : public engine::Component {
  ENGINE_CLASS(PlatafromaMovil, engine::Component)

 public:
  enum class DireccionH { Izquierda = 0, Derecha = 1 };
  ENGINE_NESTED_ENUM(DireccionH, "Izquierda", "Derecha")
  enum class DireccionV { Arriba = 0, Abajo = 1 };
  ENGINE_NESTED_ENUM(DireccionV, "Arriba", "Abajo")

  float VelocidadH = 0.3f;  // its sign follows SentidoH
  DireccionH SentidoH = DireccionH::Derecha;
  float VelocidadV = 0;  // its sign follows SentidoV
  DireccionV SentidoV = DireccionV::Arriba;
  float MaxRecorridoPingPong = 5;
  engine::Ref<engine::GameObject> PlatformTransform;  // its own, set before the first frame
  float WalkedDistanceH = 0;
  float WalkedDistanceV = 0;
  float ReferencePingPongHPosition = 0;
  float ReferencePingPongVPosition = 0;

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void CheckData(engine::DataCheck& check) const;
  void Carry(engine::GameObject& rider);
  void LetGo();

  engine::Ref<engine::Collider> rider_;  // the player's collider that entered last
  bool carrying_ = false;
};

}  // namespace game
