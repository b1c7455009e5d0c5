/*
 * Pins the names under which scene data reaches the game's classes. A static table lists each
 * class with its fields, methods and sequences, and one test looks every entry up in the engine's
 * registry. Field lists must match in full and in order, while methods and sequences need only
 * exist. No game header is included, so the classes are reached by name alone, just as scene data
 * reaches them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Names.h"
#include "engine/core/Registry.h"

namespace {

// Scene data and event hooks name these classes, fields, methods and sequences: a rename
// would break designer data silently, so the names are pinned here.
struct Registered {
  // The names are string literals, so the pointers stay valid for the life of the program.
  const char* className;
  // The complete list, inherited fields included and in registry order: adding, removing or moving
  // a field in a class means changing its row here.
  std::vector<const char*> fields;
  // Names that must be found. A method registered but not listed passes unnoticed, so add new ones
  // by hand when scene data comes to use them.
  std::vector<const char*> methods;
  // Kept apart from methods because the registry looks them up separately: a name moved from one
  // kind to the other fails here even if its spelling stays.
  std::vector<const char*> sequences;
};

// Built once on the first call and handed out by reference, so the caller may keep references to
// the rows.
const std::vector<Registered>& Classes() {
  // One entry a class: the formatter leaves the table as it reads.
  // clang-format off
  static const std::vector<Registered> classes = {
      {"VidasConTemporizador",
       {"intervaloVidas", "maxVidas", "textoVidas", "textoVidas2", "textoTemporizador", "_PanelVidas",
        "_transicionSalida", "_esperaVida"},
       {"ReducirTiempoContador", "IrAEscenaConCostoVida"},
       {"CorrutinaEscena"}},
      {"SliderController", {"vidasConTemporizador", "slider"}, {}, {}},
      {"VidasEnEscenas", {"_text", "_vidas"}, {}, {}},
      {"BUGVIDASESCENAS", {"vidassss", "_text"}, {}, {}},
      {"CheckPoint", {"_hijoTexto", "_hijoDisquete", "_hijoSonido", "guardarItems", "ScriptAd", "Anuncio"}, {},
       {"FeedBackSave"}},
      {"PlayerRespawn", {}, {}, {}},
      {"Retry", {"_scena", "_vidasRetry"}, {"VolverAJugar", "VolverMenuPrincipal"}, {}},
      {"desactivador1", {"_gameOver"}, {}, {}},
      {"ScoreManager", {"text", "scoreGemas"}, {"ChangeScoreGemas", "RestarScoreGemas", "BorrarDatosGuardados"}, {}},
      {"ScoreManagerHachas", {"text", "scoreHachas"}, {"ChangeScoreHachas"}, {}},
      {"ScoreMonedas", {"text", "scoreMonedas"}, {"ChangeScoreMonedas", "BorrarDatosGuardados"}, {}},
      {"CoinCanvas", {"_speed", "_canvas"}, {}, {}},
      // The pickups' shared parts come first, from their base.
      {"Monedas", {"_audio", "_renderer", "_collider", "ValorMonedas", "_RB", "_particulas"}, {}, {}},
      {"Gemas", {"_audio", "_renderer", "_collider", "ValorGemas", "_RB", "_particulas"}, {}, {}},
      {"Hachas", {"_audio", "_renderer", "_collider", "_RB", "ValorHachas"}, {}, {}},
      {"Tienda",
       {"_cantidaditems", "escoremonedas", "_precioManzana", "_precioPocionMenor", "_precioPocionMayor", "_precioGema",
        "_precioHachas", "_audioSource", "_audioClipOk", "_audioClipError", "_textoPrecioManzana",
        "_textoPrecioPocionMenor", "_textoPrecioPocionMayor", "_textoPrecioGema", "_textoPrecioHachas", "_aviso",
        "_segundosAviso"},
       {"CompraItemManzana", "CompraItemPocionMenor", "CompraItemPocionMayor", "CompraItemGema", "CompraItemHachas"},
       {"OcultarAviso"}},
      {"ScoreTienda",
       {"text1", "text2", "text3", "cantidadItem1", "cantidadItem2", "cantidadItem3", "BotonConsumible1",
        "BotonConsumible2", "BotonConsumible3"},
       {"Consumible1", "Consumible2", "Consumible3"},
       {}},
      {"VendedorX", {"canvasTienda", "bocadilloVendedor", "target"}, {}, {"CerrarBocadillo"}},
      {"Cofre",
       {"_anim", "ItemsCofre", "ItemsCofre2", "ItemsCofre3", "ItemDelay", "itemPicked", "_CantidadItems",
        "_ContarItems", "totalhealth", "health", "_particulas", "_renderer", "_Audio"},
       {"AddDamage"},
       {"VisualFeedback", "GetChestItem"}},
      {"PeajeGoblin",
       {"_audio", "_PanelIUpadre", "_PanelIUpregunta", "_PanelIUGracias", "_PanelIUNegativa", "_coste", "_pagado",
        "_sonidoPago", "_sonidoNegativa"},
       {"Comprar", "Atacar"},
       {"CerrarVentana"}},
      {"InsertarGema", {"_panelUI", "_luz", "_suelo", "_gema", "_animator", "_audio", "_collider"},
       {"ActivarGema", "CerrarPanel", "Luz"}, {}},
      {"AdBanner", {"_adUnitId"}, {"LoadAd", "CreateBannerView", "DestroyAd"}, {}},
      {"AdInterstitial", {"_musicaOff", "_adUnitId"}, {"CargarInterstitialAd", "DestroyAd", "ShowAd"}, {}},
      {"AdRecompensa", {"_musicaOff", "error1", "PanelTxt", "_scriptVidas", "_adUnitId"},
       {"CargarRewardAd", "DestroyAd", "ShowAdReward"}, {"PanelError"}},
  };
  // clang-format on
  return classes;
}

TEST(Registration, EveryClassIsKnownByItsNamesInDeclarationOrder) {
  for (const Registered& r : Classes()) {
    // Adds the class name to failures in this pass of the loop, as the field comparison doesn't
    // mention it.
    SCOPED_TRACE(r.className);
    const engine::ClassInfo* info = engine::Registry::Find(r.className);
    // Fatal because the lines below dereference info. One unknown class therefore ends the whole
    // test, and the rows after it are not checked in that run.
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isComponent);
    std::vector<std::string> fields;
    // AllFields walks the base's fields before the class's own: Monedas gives _audio, _renderer
    // and _collider first and ValorMonedas after them.
    for (const engine::FieldInfo* f : info->AllFields()) fields.push_back(f->name);
    // Both sides are turned into strings so that the text is compared; comparing const char* would
    // compare addresses. Vector equality catches a missing, an extra and a misplaced field alike.
    EXPECT_EQ(fields, std::vector<std::string>(r.fields.begin(), r.fields.end()));
    // Lookups take interned names, not plain text. These checks are not fatal, so one run lists
    // all the missing names of a class.
    for (const char* m : r.methods) EXPECT_NE(info->FindMethod(engine::Intern(m)), nullptr) << m;
    for (const char* s : r.sequences) EXPECT_NE(info->FindSequence(engine::Intern(s)), nullptr) << s;
  }
}

}  // namespace
