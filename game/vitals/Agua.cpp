/*
 * Reacts only to colliders tagged Player. Entering and leaving play the splash, each step inside
 * shows the bar and sends the oxygen loss upwards, and leaving starts the delayed hiding of the
 * bar.
 */
#include "game/vitals/Agua.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace game {
namespace {
const engine::NameId kPlayer = engine::Intern("Player");
const engine::NameId kOxigeno = engine::Intern("Oxigeno");
constexpr float kBarLingerSeconds = 2;
}  // namespace

void Agua::OnCreated() {
  if (barraOxigeno) barraOxigeno->SetActive(false);
  _audio = Owner().GetComponentInChildren<engine::AudioSource>(true);
}

void Agua::OnTriggerEnter(engine::Collider& other) {
  if (other.Owner().CompareTag(kPlayer)) PlaySplash();
}

void Agua::OnTriggerStay(engine::Collider& other) {
  if (!other.Owner().CompareTag(kPlayer)) return;
  // Repeated on each step, so a bar hidden by an Espera still running from an earlier exit
  // reappears at once.
  if (barraOxigeno) barraOxigeno->SetActive(true);
  // PlayerHealth subtracts this per physics step but refills 0.1 per rendered frame: at 50 steps
  // and 60 frames a second, 0.5 drains 25 and regains 6, a net 19 per second.
  other.Owner().SendMessageUpwards(kOxigeno, engine::Value(restaroxigeno));
  engine::Log::Info("noRespiro");
  line_.clear();
  other.Owner().AppendPath(line_);
  engine::Log::Info({line_, " Entro en el collider de ", Owner().Name()});
}

void Agua::OnTriggerExit(engine::Collider& other) {
  if (!other.Owner().CompareTag(kPlayer)) return;
  PlaySplash();
  StartSequence(Espera());
}

engine::Sequence Agua::Espera() {
  co_await engine::Wait(kBarLingerSeconds);
  if (barraOxigeno) barraOxigeno->SetActive(false);
}

void Agua::PlaySplash() {
  if (_audio) _audio->Play();
}

void Agua::Describe(engine::ClassBuilder<Agua>& c) {
  c.Field("restaroxigeno", &Agua::restaroxigeno)
      .Field("barraOxigeno", &Agua::barraOxigeno)
      .Field("_audio", &Agua::_audio)
      .Sequence("Espera", &Agua::Espera);
}

}  // namespace game
