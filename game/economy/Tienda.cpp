/*
 * Sells items for coins through one shared path. Each purchase method passes Buy a price and a
 * small function that hands the item to its counter and reports whether it could. Buy checks the
 * funds, gives the item, and only then charges; when coins are short, Refuse shows how many are
 * missing and starts the timed hiding of the notice.
 */
#include "game/economy/Tienda.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Localization.h"
#include "game/economy/CounterSupport.h"
#include "game/economy/ScoreManager.h"
#include "game/economy/ScoreManagerHachas.h"
#include "game/economy/ScoreTienda.h"

namespace game {

// The name registered for the sequence is the one Buy and Refuse use to stop and start it, so all
// of them must match.
void Tienda::Describe(engine::ClassBuilder<Tienda>& c) {
  c.Field("_cantidaditems", &Tienda::_cantidaditems)
      .Field("escoremonedas", &Tienda::escoremonedas)
      .Field("_precioManzana", &Tienda::_precioManzana)
      .Field("_precioPocionMenor", &Tienda::_precioPocionMenor)
      .Field("_precioPocionMayor", &Tienda::_precioPocionMayor)
      .Field("_precioGema", &Tienda::_precioGema)
      .Field("_precioHachas", &Tienda::_precioHachas)
      .Field("_audioSource", &Tienda::_audioSource)
      .Field("_audioClipOk", &Tienda::_audioClipOk)
      .Field("_audioClipError", &Tienda::_audioClipError)
      .Field("_textoPrecioManzana", &Tienda::_textoPrecioManzana)
      .Field("_textoPrecioPocionMenor", &Tienda::_textoPrecioPocionMenor)
      .Field("_textoPrecioPocionMayor", &Tienda::_textoPrecioPocionMayor)
      .Field("_textoPrecioGema", &Tienda::_textoPrecioGema)
      .Field("_textoPrecioHachas", &Tienda::_textoPrecioHachas)
      .Field("_aviso", &Tienda::_aviso)
      .Field("_segundosAviso", &Tienda::_segundosAviso)
      .Method<&Tienda::CompraItemManzana>("CompraItemManzana")
      .Method<&Tienda::CompraItemPocionMenor>("CompraItemPocionMenor")
      .Method<&Tienda::CompraItemPocionMayor>("CompraItemPocionMayor")
      .Method<&Tienda::CompraItemGema>("CompraItemGema")
      .Method<&Tienda::CompraItemHachas>("CompraItemHachas")
      .Sequence("OcultarAviso", &Tienda::OcultarAviso);
}

namespace {
const engine::NameId kNotEnoughCoins = engine::Localization::CodeKey("shop.not_enough");
}  // namespace

void Tienda::OnFirstFrame() {
  // Replaces any value the field held before, and so does the audio source lookup below.
  escoremonedas = GetScene().FindComponent<ScoreMonedas>();
  // The game-over panel hides the playing HUD: a hidden coin counter is still the scene's.
  if (!escoremonedas)
    GetScene().VisitAll([this](engine::GameObject& o) {
      escoremonedas = o.GetComponent<ScoreMonedas>();
      // True while no counter has been found, to keep the walk going; a visit after the find would
      // overwrite the ref.
      return !escoremonedas;
    });
  _audioSource = Owner().GetComponentInChildren<engine::AudioSource>();
  // The labels are filled once here, so a price changed later needs another ShowPrices call to be
  // seen.
  ShowPrices();
  if (engine::UIText* notice = _aviso.Get()) notice->Owner().SetActive(false);
}

void Tienda::ShowPrices() {
  const std::pair<engine::Ref<engine::UIText>*, int> prices[] = {{&_textoPrecioManzana, _precioManzana},
                                                                 {&_textoPrecioPocionMenor, _precioPocionMenor},
                                                                 {&_textoPrecioPocionMayor, _precioPocionMayor},
                                                                 {&_textoPrecioGema, _precioGema},
                                                                 {&_textoPrecioHachas, _precioHachas}};
  for (const auto& [label, price] : prices)
    if (engine::UIText* text = label->Get()) text->SetText(std::to_string(price));
}

void Tienda::CompraItemManzana() {
  // The function returns false when no counter is in charge, which makes Buy leave the coins
  // alone; the other purchases follow the same pattern.
  Buy(_precioManzana, [this] {
    auto* items = CounterInCharge<ScoreTienda>("Consumible1", _cantidaditems);
    if (items) items->Consumible1(_cantidaditems);
    return items != nullptr;
  });
}

void Tienda::CompraItemPocionMenor() {
  Buy(_precioPocionMenor, [this] {
    auto* items = CounterInCharge<ScoreTienda>("Consumible2", _cantidaditems);
    if (items) items->Consumible2(_cantidaditems);
    return items != nullptr;
  });
}

void Tienda::CompraItemPocionMayor() {
  Buy(_precioPocionMayor, [this] {
    auto* items = CounterInCharge<ScoreTienda>("Consumible3", _cantidaditems);
    if (items) items->Consumible3(_cantidaditems);
    return items != nullptr;
  });
}

void Tienda::CompraItemGema() {
  // Gives one gem whatever _cantidaditems says, so nothing is captured.
  Buy(_precioGema, [] {
    auto* gems = CounterInCharge<ScoreManager>("ChangeScoreGemas", 1);
    if (gems) gems->ChangeScoreGemas(1);
    return gems != nullptr;
  });
}

void Tienda::CompraItemHachas() {
  Buy(_precioHachas, [] {
    // The pack size appears in both calls and must be changed in both.
    auto* axes = CounterInCharge<ScoreManagerHachas>("ChangeScoreHachas", 5);
    if (axes) axes->ChangeScoreHachas(5);
    return axes != nullptr;
  });
}

template <class Give>
void Tienda::Buy(int price, Give give) {
  ScoreMonedas* wallet = escoremonedas.Get();
  // A price equal to the coins held is accepted: 5 coins buy an item at 5 and leave 0.
  if (!wallet || wallet->scoreMonedas < price) {
    if (!wallet) engine::Log::Error("Tienda on " + Owner().Path() + ": no ScoreMonedas in the scene to pay with");
    engine::Log::Info("No tienes dinero");
    // With a price of 5 and 3 coins, 2 are reported missing; with no wallet, the whole price is.
    Refuse(price - (wallet ? wallet->scoreMonedas : 0));
    return;
  }
  // The coins go to the counter in charge; without one, nothing is sold.
  ScoreMonedas* coins = CounterInCharge<ScoreMonedas>("ChangeScoreMonedas", -price);
  // Order matters: the coin counter is found before the item is given, and the charge follows only
  // a successful give. A failure here ends without sound or notice.
  if (!coins || !give()) return;
  coins->ChangeScoreMonedas(-price);
  PlayOnce(_audioClipOk);
  // A successful purchase removes an earlier refusal at once instead of letting its wait run out.
  StopSequence("OcultarAviso");
  if (engine::UIText* notice = _aviso.Get()) notice->Owner().SetActive(false);
}

void Tienda::Refuse(int missing) {
  // Played before the notice is looked up, so a shop without a notice line still gives the error
  // sound.
  PlayOnce(_audioClipError);
  engine::UIText* notice = _aviso.Get();
  if (!notice) return;
  notice->SetText(
      engine::Localization::Fill(engine::Localization::Get().Text(kNotEnoughCoins), std::to_string(missing)));
  notice->Owner().SetActive(true);
  // Restarting gives each refusal its full time: with 3 s, refusals at 0 s and 2 s keep the notice
  // up until 5 s, not 3 s.
  StopSequence("OcultarAviso");
  StartSequence("OcultarAviso");
}

engine::Sequence Tienda::OcultarAviso() {
  // Waits in real time, so the notice can go even while game time stands still.
  co_await engine::WaitReal(_segundosAviso);
  if (engine::UIText* notice = _aviso.Get()) notice->Owner().SetActive(false);
}

void Tienda::PlayOnce(const engine::AudioClip* clip) {
  if (engine::AudioSource* source = _audioSource.Get()) source->PlayOneShot(clip);
}

}  // namespace game
