/*
 * Switches the target from calls that take no argument; each call resolves the reference first and
 * does nothing when it is empty.
 */
#include "game/shell/ObjectSwitch.h"

#include "engine/core/ClassBuilder.h"

namespace game {

void ObjectSwitch::Describe(engine::ClassBuilder<ObjectSwitch>& c) {
  c.Field("target", &ObjectSwitch::target)
      .Method<&ObjectSwitch::Show>("Show")
      .Method<&ObjectSwitch::Hide>("Hide")
      .Method<&ObjectSwitch::Toggle>("Toggle");
}

void ObjectSwitch::Show() {
  if (engine::GameObject* o = target.Get()) o->SetActive(true);
}

void ObjectSwitch::Hide() {
  if (engine::GameObject* o = target.Get()) o->SetActive(false);
}

void ObjectSwitch::Toggle() {
  // Works from the target's present state, so Show and Hide can be mixed in.
  if (engine::GameObject* o = target.Get()) o->SetActive(!o->ActiveSelf());
}

}  // namespace game
