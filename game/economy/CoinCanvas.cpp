/*
 * Moves its object toward the one tagged "CanvasCOin", found once at creation. The target's
 * position is read again on each physics step, so a moving display is followed; without a target
 * the object stays put.
 */
#include "game/economy/CoinCanvas.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace game {

void CoinCanvas::Describe(engine::ClassBuilder<CoinCanvas>& c) {
  c.Field("_speed", &CoinCanvas::_speed).Field("_canvas", &CoinCanvas::_canvas);
}

void CoinCanvas::OnCreated() {
  static const engine::NameId kCanvasTag = engine::Intern("CanvasCOin");
  _canvas = GetScene().FindWithTag(kCanvasTag);
  if (!_canvas) engine::Log::Error("CoinCanvas on " + Owner().Path() + ": no object tagged \"CanvasCOin\" to fly to");
}

void CoinCanvas::OnPhysicsStep() {
  engine::GameObject* target = _canvas.Get();
  if (!target) return;
  // Only x and y are taken, so neither object's depth affects the path.
  engine::Vec3 from(Owner().Position().XY());
  engine::Vec3 to(target->Position().XY());
  Owner().SetPosition(engine::MoveTowards(from, to, _speed * engine::Time::Delta()));
}

}  // namespace game
