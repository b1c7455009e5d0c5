#pragma once

#include "engine/core/Component.h"
#include "engine/core/DataCheck.h"
#include "game/economy/InsertarGema.h"

namespace game {

// Opens a portal two seconds after both of its gem sockets hold a gem, and keeps it open from
// then on.
class AbrirPortal : public engine::Component {
  ENGINE_CLASS(AbrirPortal, engine::Component)

 public:
  engine::Ref<InsertarGema> _script1;
  engine::Ref<InsertarGema> _script2;
  engine::Ref<engine::GameObject> _portal;  // inactive at first

  // Pauses 2 s, then activates _portal.
  engine::Sequence Wait();

  void OnFrame() override;
  void OnDisabled() override;

 private:
  void CheckData(engine::DataCheck& check) const;

  bool waiting_ = false;
  bool opened_ = false;
};

}  // namespace game
