/*
 * Binds three methods of Interlocutor to their string names, for callers that reach them by name,
 * and registers the class.
 */
#include "tests/game/bosses/BossWorld.h"

namespace bosses_test {

void Interlocutor::Describe(engine::ClassBuilder<Interlocutor>& c) {
  c.Method("ActivarDialogo", &Interlocutor::ActivarDialogo)
      .Method("TerminarDialogo", &Interlocutor::TerminarDialogo)
      .Method("Mover", &Interlocutor::Mover);
}
ENGINE_REGISTER(Interlocutor);

}  // namespace bosses_test
