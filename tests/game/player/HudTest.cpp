/*
 * Checks the HUD's layout and legibility in the playground scene, after consumables are handed to
 * the stock so that their slots show. One test measures the pieces' boxes at several screen sizes,
 * and the other works out the contrast of each text with what lies behind it. Boxes are read
 * through a helper that lays the UI out first, and colours are blended before their luminance is
 * compared. The screen size is shared by the whole program, so it is put back after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"
#include "game/economy/ScoreTienda.h"
#include "tests/support/TestWorld.h"

namespace player_test {
namespace {

// The playground's HUD with every counter and every consumable slot showing.
class Hud : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.Load("scenes/Playground.json"));
    world.RunFrames(2);
    auto* stock = game::ScoreTienda::instance.Get();
    ASSERT_TRUE(stock);
    stock->Consumible1(2);
    stock->Consumible2(1);
    stock->Consumible3(3);
    world.RunFrames(2);
  }
  void TearDown() override { engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight); }
  engine::UIBox Box(const std::string& path) {
    // The overlap test changes the screen size without running a frame, so the layout is redone
    // here; otherwise the box would still be the one for the previous size.
    engine::UISystem::Of(world.Scene()).Layout();
    return world.Object(path).GetComponent<engine::UIRect>()->Box();
  }

  testing_support::TestWorld world{PLATFORMER_CONTENT_DIR};
};

bool Overlap(const engine::UIBox& a, const engine::UIBox& b) {
  // The comparisons are strict, so boxes that only share an edge do not overlap: with a from 0 to
  // 10 and b starting at 10, 10 < 10 is false.
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST_F(Hud, NoTwoPiecesOverlapOnAnyCommonScreen) {
  // Parents and children are compared like any other pair, so the box of HUD/Contadores itself
  // must stay clear of its two counters.
  const std::vector<std::string> pieces = {"HUD/Vitales/BarraVida",
                                           "HUD/Vitales/BarraVida/Porcentaje",
                                           "HUD/Vitales/BarraO2",
                                           "HUD/Contadores",
                                           "HUD/Contadores/ContadorMonedas",
                                           "HUD/Contadores/ContadorGemas",
                                           "HUD/Consumibles/Manzana",
                                           "HUD/Consumibles/Pocion menor",
                                           "HUD/Consumibles/Pocion mayor",
                                           "Pausa/Boton"};
  // The last two sizes have the same 20:9 shape at different resolutions.
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1280, 720}, {1024, 768}, {1600, 720}, {2400, 1080}}) {
    engine::Screen::SetSize(w, h);
    for (size_t i = 0; i < pieces.size(); ++i)
      for (size_t j = i + 1; j < pieces.size(); ++j)
        EXPECT_FALSE(Overlap(Box(pieces[i]), Box(pieces[j])))
            << pieces[i] << " and " << pieces[j] << " at " << w << "x" << h;
  }
}

// Relative luminance and contrast ratio as the accessibility guidelines define them.
float Luminance(engine::Color c) {
  // White gives 1 in each channel and a luminance of 1, and black gives 0.
  auto channel = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}
engine::Color Over(engine::Color top, engine::Color below) {
  // The lower colour is taken as opaque and its alpha is ignored: white at alpha 0.5 over black
  // gives 0.5 in each channel.
  return {top.r * top.a + below.r * (1 - top.a), top.g * top.a + below.g * (1 - top.a),
          top.b * top.a + below.b * (1 - top.a), 1};
}

// Every count and label of the HUD is read against what is right behind it: a plate of its own
// or of a parent, or else the sky. Daylight on a phone needs at least 4.5 : 1.
TEST_F(Hud, CountsAndLabelsStandOutFromWhatIsBehindThem) {
  const engine::Color sky = engine::Camera::Main(world.Scene())->backgroundColor;
  std::vector<engine::UIText*> texts;
  world.Object("HUD/Vitales").GetComponentsInChildren(texts, true);
  world.Object("HUD/Contadores").GetComponentsInChildren(texts, true);
  world.Object("HUD/Consumibles").GetComponentsInChildren(texts, true);
  // Without this floor the test would pass when no texts were found, because the loop would have
  // nothing to check.
  ASSERT_GE(texts.size(), 8u);
  for (const engine::UIText* text : texts) {
    engine::Color behind = sky;
    // The search starts at the text's own object and climbs to the root. The nearest image without
    // a sprite wins, and images with a sprite are passed over.
    for (const engine::GameObject* o = &text->Owner(); o; o = o->Parent()) {
      const auto* plate = o->GetComponent<engine::UIImage>();
      if (plate && !plate->sprite) {
        behind = Over(plate->color, sky);
        break;
      }
    }
    const float a = Luminance(Over(text->color, behind)), b = Luminance(behind);
    // The lighter of the two goes on top, so light text on dark and dark text on light are judged
    // alike. White on black gives 1.05 / 0.05 = 21, and equal colours give 1.
    const float ratio = (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
    EXPECT_GE(ratio, 4.5f) << text->Owner().Path();
  }
}

}  // namespace
}  // namespace player_test
