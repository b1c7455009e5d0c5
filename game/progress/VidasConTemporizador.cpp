#include "game/progress/VidasConTemporizador.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Log.h"
#include "engine/platform/Store.h"
#include "engine/scene/Runtime.h"
#include "game/progress/LabelText.h"
#include "game/common/SavedProgress.h"
#include "game/common/SceneFlow.h"

namespace game {
namespace {

using Seconds = std::chrono::duration<double>;

engine::Clock::TimePoint Plus(engine::Clock::TimePoint t, double seconds) {
  return t + std::chrono::duration_cast<engine::Clock::TimePoint::duration>(Seconds(seconds));
}

}  // namespace

void VidasConTemporizador::Describe(engine::ClassBuilder<VidasConTemporizador>& c) {
  c.Field("intervaloVidas", &VidasConTemporizador::intervaloVidas)
      .Field("maxVidas", &VidasConTemporizador::maxVidas)
      .Field("textoVidas", &VidasConTemporizador::textoVidas)
      .Field("textoVidas2", &VidasConTemporizador::textoVidas2)
      .Field("textoTemporizador", &VidasConTemporizador::textoTemporizador)
      .Field("_PanelVidas", &VidasConTemporizador::_PanelVidas)
      .Field("_transicionSalida", &VidasConTemporizador::_transicionSalida)
      .Field("_esperaVida", &VidasConTemporizador::_esperaVida)
      .Method<&VidasConTemporizador::ReducirTiempoContador>("ReducirTiempoContador")
      .Method<&VidasConTemporizador::IrAEscenaConCostoVida>("IrAEscenaConCostoVida")
      .Sequence("CorrutinaEscena", &VidasConTemporizador::CorrutinaEscena);
}

// Catch-up: the lives that regenerated while the game was closed.
void VidasConTemporizador::OnCreated() {
  engine::Store& store = engine::Store::Get();
  if (!(intervaloVidas > 0)) {
    engine::Log::Error("VidasConTemporizador on " + Owner().Path() + ": intervaloVidas must be positive, got " +
                       std::to_string(intervaloVidas) + "; using 3600");
    intervaloVidas = 3600;
  }

  if (store.HasKey(SavedProgress::kVidas)) {
    vidas = store.GetInt(SavedProgress::kVidas);
  } else {
    vidas = 3;
    store.SetInt(SavedProgress::kVidas, 3);
  }

  if (store.HasKey(SavedProgress::kLastLifeTime)) {
    std::string text = store.GetString(SavedProgress::kLastLifeTime);
    if (auto parsed = engine::Clock::ParseLocal(text)) {
      ultimoTiempoVidas = *parsed;
    } else {
      // A date written in another form (or damaged) must not cost the player lives or block
      // them: the interval starts again now.
      engine::Log::Error("VidasConTemporizador: \"LastLifeTime\" holds \"" + text +
                         "\", which is not a local date-time; the life interval starts now");
      ultimoTiempoVidas = engine::Clock::Now();
      StoreIntervalStart();
    }
  } else {
    ultimoTiempoVidas = engine::Clock::Now();
    StoreIntervalStart();
  }

  double elapsed = ElapsedSeconds();
  float gained = std::floor(static_cast<float>(elapsed) / intervaloVidas);
  float room = static_cast<float>(maxVidas - vidas);
  if (gained < 0) gained = 0;
  else if (gained > room) gained = room;  // more than maxVidas stored: cut back to maxVidas
  vidas += static_cast<int>(gained);
  store.SetInt(SavedProgress::kVidas, vidas);

  // The part of an interval that had passed carries over, so the countdown goes on seamlessly.
  ultimoTiempoVidas = Plus(engine::Clock::Now(), -std::fmod(elapsed, static_cast<double>(intervaloVidas)));
  StoreIntervalStart();

  ShowLives();
  ShowCountdown(TiempoRestante());
}

void VidasConTemporizador::OnFrame() {
  float left = TiempoRestante();
  if (left <= 0 && vidas < maxVidas) {
    vidas += 1;
    ultimoTiempoVidas = engine::Clock::Now();
    left = intervaloVidas;
    engine::Store::Get().SetInt(SavedProgress::kVidas, vidas);
    StoreIntervalStart();
  }
  ShowLives();
  char count[16];
  std::snprintf(count, sizeof count, "%d", vidas);
  SetLabel(textoVidas2, count);
  ShowCountdown(left);
}

float VidasConTemporizador::TiempoRestante() const {
  return std::max(0.0f, intervaloVidas - static_cast<float>(ElapsedSeconds()));
}

void VidasConTemporizador::ReducirTiempoContador(float tiempoReduccion) {
  float left = std::max(0.0f, std::max(0.0f, intervaloVidas - static_cast<float>(ElapsedSeconds())) - tiempoReduccion);
  if (vidas < maxVidas) {
    left = std::min(left, intervaloVidas);
    ultimoTiempoVidas = Plus(engine::Clock::Now(), static_cast<double>(left) - intervaloVidas);
  }
  ShowCountdown(left);
  StoreIntervalStart();
}

void VidasConTemporizador::IrAEscenaConCostoVida() {
  if (vidas <= 0) {
    engine::Log::Info("No tienes suficientes vidas para ejecutar esta acción.");
    if (engine::GameObject* panel = _PanelVidas.Get()) panel->SetActive(true);
    return;
  }
  // A second press while the level loads would spend a second life for one entry.
  if (entering_) return;
  engine::Store& store = engine::Store::Get();
  const bool stored = store.HasKey(SavedProgress::kNumEscena);
  const int level = stored ? store.GetInt(SavedProgress::kNumEscena) : 1;
  // Checked before anything shows or is spent: a level that cannot load must not cost a life
  // or leave the exit transition over the menu.
  if (!SceneFlow::IsInBuildList(level)) {
    SceneFlow::ReportOutsideBuildList(level, *this);
    // Kept, the stored level would send every later press back here: the next play starts
    // the game from its first level, as on a first start.
    store.DeleteKey(SavedProgress::kNumEscena);
    return;
  }
  entering_ = true;
  if (engine::GameObject* transition = _transicionSalida.Get()) transition->SetActive(true);
  vidas -= 1;
  store.SetInt(SavedProgress::kVidas, vidas);
  ShowLives();
  if (!stored) store.SetInt(SavedProgress::kNumEscena, 1);
  StartSequence(CorrutinaEscena());
}

engine::Sequence VidasConTemporizador::CorrutinaEscena() {
  co_await engine::Wait(0.5f);
  SceneFlow::LoadLevel(engine::Store::Get().GetInt(SavedProgress::kNumEscena), *this);
  // The load replaces this scene after the frame; should it fail, play can be pressed again.
  entering_ = false;
}

std::string VidasConTemporizador::FormatCuentaRegresiva(float tiempoRestante) {
  int minutes = static_cast<int>(std::floor(tiempoRestante / 60.0f));
  int seconds = static_cast<int>(std::floor(std::fmod(tiempoRestante, 60.0f)));
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
  return text;
}

double VidasConTemporizador::ElapsedSeconds() const {
  return std::chrono::duration_cast<Seconds>(engine::Clock::Now() - ultimoTiempoVidas).count();
}

void VidasConTemporizador::StoreIntervalStart() {
  engine::Store::Get().SetString(SavedProgress::kLastLifeTime, engine::Clock::FormatLocal(ultimoTiempoVidas));
}

void VidasConTemporizador::ShowLives() {
  char text[32];
  std::snprintf(text, sizeof text, "%d/%d", vidas, maxVidas);
  SetLabel(textoVidas, text);
}

void VidasConTemporizador::ShowCountdown(float seconds) {
  SetLabel(textoTemporizador, FormatCuentaRegresiva(seconds));
  ShowWaiting();
}

void VidasConTemporizador::ShowWaiting() {
  const bool waiting = vidas < maxVidas;
  for (const auto& shown : _esperaVida)
    if (engine::GameObject* o = shown.Get(); o && o->ActiveSelf() != waiting) o->SetActive(waiting);
}

}  // namespace game
