#include "game/vitals/PlayerHealth.h"

#include <algorithm>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/common/Shared.h"

namespace game {
namespace {
const engine::NameId kAddOxigeno = engine::Intern("AddOxigeno");
const engine::NameId kTakeDamage = engine::Intern("TakeDamage");
const engine::NameId kDead = engine::Intern("Dead");
const engine::NameId kEnemy = engine::Intern("Enemy");
constexpr float kMaxVital = 100;
// Oxygen comes back by this much every rendered frame.
constexpr float kOxygenRefill = 0.1f;
// At or below this health the blood overlay lingers after a hit.
constexpr float kLowHealth = 35;
constexpr engine::Color kGreen{0, 1, 0, 1};
}  // namespace

void PlayerHealth::OnCreated() {
  _renderer = GetComponent<engine::SpriteRenderer>();
  _animator = GetComponent<engine::Animator>();
  rb = GetComponent<engine::PhysicsBody>();
  _particulas = GetComponent<engine::ParticleEffect>();
}

void PlayerHealth::OnFrame() {
  totalhealth = std::clamp(totalhealth, 0.0f, kMaxVital);
  if (barraDeVida) barraDeVida->SetFillAmount(totalhealth / kMaxVital);
  totaloxigeno = std::clamp(totaloxigeno, 0.0f, kMaxVital);
  if (barraO2) barraO2->SetFillAmount(totaloxigeno / kMaxVital);
  // A dead player no longer breathes: the bar stays empty until the retry.
  if (totaloxigeno < kMaxVital && !IsDead()) {
    // Through the message, so that every receiver of the object hears the refill.
    Owner().SendMessageUpwards(kAddOxigeno, engine::Value(kOxygenRefill));
    engine::Log::Info("Sumo 1 de Oxigeno");
  }
}

void PlayerHealth::AddDamage(float amount) {
  totalhealth -= amount;
  Play(kTakeDamage);
  StartSequence(VisualFeedback());
  if (totalhealth <= 0) FatalSequence(totalhealth, DeathCause::Hit);
}

void PlayerHealth::Oxigeno(float amount) {
  totaloxigeno -= amount;
  if (totaloxigeno <= 0) FatalSequence(totaloxigeno, DeathCause::Drowned);
}

void PlayerHealth::AddHealth(float amount) {
  if (_audio) _audio->Play();
  totalhealth += amount;  // the next vitals step clamps it to 100
  StartSequence(FeedbackHealing());
  if (_particulas) _particulas->Play();
}

void PlayerHealth::AddOxigeno(float amount) { totaloxigeno += amount; }

void PlayerHealth::UpdateState(const std::string& state) {
  if (!state.empty()) Play(engine::Intern(state));
}

void PlayerHealth::Play(engine::NameId state) {
  if (_animator) _animator->Play(state);
}

void PlayerHealth::Fall() {
  if (!IsDead()) death_ = DeathCause::Fell;
}

void PlayerHealth::FatalSequence(float& vital, DeathCause cause) {
  vital = 0;
  if (!IsDead()) death_ = cause;
  SetActive(Consumibles, false);
  Play(kDead);
  DestroyOneEnemy();
  SwitchOffPlayingInterface();
  StartSequence(Espera());
}

// Runs on every frame a vital stays at zero: the player keeps re-entering "Dead" and one more
// enemy goes each frame until none is left.
void PlayerHealth::OnLateFrame() {
  if (totalhealth <= 0) {
    totalhealth = 0;
    Play(kDead);
    if (rb) rb->SetVelocity({0, 0});
    StartSequence(Espera());
    SwitchOffPlayingInterface();
    DestroyOneEnemy();
  }
  if (totaloxigeno <= 0) {
    totaloxigeno = 0;
    Play(kDead);
    DestroyOneEnemy();
    SwitchOffPlayingInterface();
    StartSequence(Espera());
  }
}

void PlayerHealth::SwitchOffPlayingInterface() {
  SetActive(DesactivarContadores, false);
  SetActive(DesactivarGameplay, false);
  SetActive(DesactivarJosytic, false);
}

void PlayerHealth::DestroyOneEnemy() {
  // Destruction waits for the end of the frame, so the fatal hit and the death watch of one
  // frame pick the same enemy: one goes per frame.
  if (engine::GameObject* enemy = GetScene().FindWithTag(kEnemy)) GetScene().Destroy(enemy);
}

void PlayerHealth::Tint(engine::Color color) {
  if (_renderer) _renderer->SetColor(color);
}

void PlayerHealth::ShowBlood(bool show) { SetActive(_sangre, show); }

engine::Sequence PlayerHealth::VisualFeedback() {
  ShowBlood(true);
  Tint(engine::Color::Red());
  co_await engine::Wait(0.1f);
  Tint(engine::Color::White());
  ShowBlood(false);
  if (totalhealth <= kLowHealth) StartSequence(DelaySangre());
}

engine::Sequence PlayerHealth::DelaySangre() {
  ShowBlood(true);
  co_await engine::Wait(3);
  ShowBlood(false);
}

engine::Sequence PlayerHealth::FeedbackHealing() {
  Tint(kGreen);
  co_await engine::Wait(0.2f);
  Tint(engine::Color::White());
}

engine::Sequence PlayerHealth::Espera() {
  co_await engine::Wait(2);
  SetActive(ActivarGameOver, true);
}

void PlayerHealth::Describe(engine::ClassBuilder<PlayerHealth>& c) {
  c.Implements<Mortal>()
      .State("totaloxigeno", &PlayerHealth::totaloxigeno)
      .Field("totalhealth", &PlayerHealth::totalhealth)
      .Field("ActivarGameOver", &PlayerHealth::ActivarGameOver)
      .Field("DesactivarJosytic", &PlayerHealth::DesactivarJosytic)
      .Field("DesactivarGameplay", &PlayerHealth::DesactivarGameplay)
      .Field("DesactivarContadores", &PlayerHealth::DesactivarContadores)
      .Field("Consumibles", &PlayerHealth::Consumibles)
      .Field("_sangre", &PlayerHealth::_sangre)
      .Field("barraDeVida", &PlayerHealth::barraDeVida)
      .Field("barraO2", &PlayerHealth::barraO2)
      .State("_renderer", &PlayerHealth::_renderer)
      .State("_animator", &PlayerHealth::_animator)
      .State("rb", &PlayerHealth::rb)
      .Field("_particulas", &PlayerHealth::_particulas)
      .Field("_audio", &PlayerHealth::_audio)
      .Method<&PlayerHealth::AddDamage>("AddDamage")
      .Method<&PlayerHealth::Oxigeno>("Oxigeno")
      .Method<&PlayerHealth::AddHealth>("AddHealth")
      .Method<&PlayerHealth::AddOxigeno>("AddOxigeno")
      .Method<&PlayerHealth::UpdateState>("UpdateState")
      .Sequence("VisualFeedback", &PlayerHealth::VisualFeedback)
      .Sequence("DelaySangre", &PlayerHealth::DelaySangre)
      .Sequence("FeedbackHealing", &PlayerHealth::FeedbackHealing)
      .Sequence("Espera", &PlayerHealth::Espera);
}

}  // namespace game
