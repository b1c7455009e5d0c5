#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/ui/UIGraphic.h"

namespace game {

// The lives of the main menu. Entering a level costs a life; lives come back one per
// interval on the device's clock, also while the game is closed, up to maxVidas. Keeps
// "Vidas" and "LastLifeTime" (the start of the running interval) in the store.
class VidasConTemporizador : public engine::Component {
  ENGINE_CLASS(VidasConTemporizador, engine::Component)

 public:
  float intervaloVidas = 3600;  // seconds per life
  int maxVidas = 3;
  engine::Ref<engine::UIText> textoVidas;         // "2/3"
  engine::Ref<engine::UIText> textoVidas2;        // "2"
  engine::Ref<engine::UIText> textoTemporizador;  // "59:59"
  engine::Ref<engine::GameObject> _PanelVidas;    // shown when play is pressed without lives
  engine::Ref<engine::GameObject> _transicionSalida;
  // Shown only while a life is on its way (the countdown, the offer of an ad that shortens
  // it): with every life there is nothing to wait for.
  std::vector<engine::Ref<engine::GameObject>> _esperaVida;

  // Seconds left in the running interval, never below 0.
  float TiempoRestante() const;
  // The rewarded advertisement shortens the wait for the next life.
  void ReducirTiempoContador(float tiempoReduccion);
  // The play button: spends a life and enters the stored level half a second later.
  void IrAEscenaConCostoVida();
  engine::Sequence CorrutinaEscena();

  // "mm:ss", minutes not capped at 59: 3600 gives "60:00".
  static std::string FormatCuentaRegresiva(float tiempoRestante);

  int Vidas() const { return vidas; }
  engine::Clock::TimePoint UltimoTiempoVidas() const { return ultimoTiempoVidas; }

  void OnCreated() override;
  void OnFrame() override;

 private:
  double ElapsedSeconds() const;
  void StoreIntervalStart();
  void ShowLives();
  void ShowCountdown(float seconds);
  void ShowWaiting();

  int vidas = 0;
  engine::Clock::TimePoint ultimoTiempoVidas{};
  bool entering_ = false;  // a life is spent and the level is loading
};

}  // namespace game
