/*
 * Exercises the life counter of the menu scene: lives regained over time, the countdown, the
 * reward that shortens it, and the cost of playing. The fixture tests first put lives and an
 * interval start into a sandboxed store, then load the scene, because the catch-up under test runs
 * from what the store holds at loading. After that they run frames or advance a manual clock and
 * compare the component, the labels, the store and the log. The last test does the same catch-up
 * through the real binary in a child process. The expected numbers rest on a 3600 s interval and a
 * maximum of three lives.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UISlider.h"
#include "game/common/SavedProgress.h"
#include "game/progress/VidasConTemporizador.h"
#include "tests/game/progress/StoreSandbox.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Clock;
using game::VidasConTemporizador;
namespace saved = game::SavedProgress;

// Small fixture build shared by the scene tests and the runner test. Build index 0 is the menu and
// index 1 the level that playing leads to.
const std::string kBuild = std::string(PLATFORMER_FIXTURES_DIR) + "/progress_build";
// Must stay equal to the time StoreSandbox sets on the manual clock, since the expected dates are
// computed from this text and not read from the clock.
constexpr const char* kNow = "2026-12-22T18:15:11";

// Counts from kNow and not from Clock::Now(), so it also gives the right text in the parameter
// table, which is built before any sandbox has set the clock. Negative values lie in the past:
// -1800 gives 17:45:11. Fractions of a second are cut off by the cast.
std::string LocalTime(double secondsFromNow) {
  auto now = *Clock::ParseLocal(kNow);
  return Clock::FormatLocal(now + std::chrono::seconds(static_cast<long long>(secondsFromNow)));
}

// The members are built in the order they are declared, so the sandbox installs its file store
// after the world has installed its in-memory one. Swapping the two would leave the tests on the
// world's store.
class Lives : public ::testing::Test {
 protected:
  // Call it after seeding the store, as the catch-up happens while the scene loads. A failed
  // assertion here returns from this helper alone, leaving lives null while the test body goes on.
  void LoadMenu() {
    ASSERT_TRUE(world.runtime.LoadBuildList());
    ASSERT_TRUE(world.runtime.LoadNow(0));
    lives = world.Object("Menu").GetComponent<VidasConTemporizador>();
  }
  const std::string& Label(const std::string& path) {
    return world.Object(path).GetComponent<engine::UIText>()->Text();
  }
  engine::Store& Store() { return sandbox.Store(); }

  testing_support::TestWorld world{kBuild};
  game_tests::StoreSandbox sandbox;
  VidasConTemporizador* lives = nullptr;
};

// One row of the catch-up table: what the store holds before loading, then what must be found
// afterwards. An empty optional means the key is not written at all, which differs from storing
// zero.
struct CatchUpCase {
  const char* what;
  std::optional<int> storedLives;
  std::optional<std::string> storedStart;  // LastLifeTime
  int lives;
  const char* countdown;
  // Shows how the remainder is carried: after 9000 s two whole intervals (7200 s) are used up and
  // the start written is 1800 s ago, not now.
  double intervalStartFromNow;  // the LastLifeTime written, in seconds from now
  // Errors expected besides the failed rewarded ad load, which the test subtracts.
  size_t errors;
};

// GoogleTest finds this by its name and prints the case's description in failure messages in place
// of the raw bytes of the struct.
void PrintTo(const CatchUpCase& c, std::ostream* out) { *out << c.what; }

class CatchUp : public Lives, public ::testing::WithParamInterface<CatchUpCase> {};

TEST_P(CatchUp, GainsLivesForTheTimeThatPassedAndCarriesTheRestOver) {
  const CatchUpCase& c = GetParam();
  // Absent values are skipped, not defaulted, so that the component's own first-start path is
  // taken.
  if (c.storedLives) Store().SetInt(saved::kVidas, *c.storedLives);
  if (c.storedStart) Store().SetString(saved::kLastLifeTime, *c.storedStart);
  LoadMenu();
  EXPECT_EQ(lives->Vidas(), c.lives);
  EXPECT_EQ(Store().GetInt(saved::kVidas), c.lives);
  EXPECT_EQ(Label("UI/Vidas"), std::to_string(c.lives) + "/3");
  EXPECT_EQ(Label("UI/Temporizador"), c.countdown);
  EXPECT_EQ(Store().GetString(saved::kLastLifeTime), LocalTime(c.intervalStartFromNow));
  // The fixture's menu also tries to load a rewarded ad, and that failure is logged as an error.
  // Taking those lines out leaves the errors that come from the stored values.
  EXPECT_EQ(engine::Log::ErrorCount() - engine::Log::Count(engine::LogLevel::Error,
                                                           "Rewarded interstitial ad failed to load an ad with error : "
                                                           "Invalid request: the ad unit identifier is empty."),
            c.errors);
}

// With 2 lives and 9000 s gone, two intervals would give 4, cut to 3, yet the start still moves on
// by both and leaves 1800 s. A start 600 s ahead gives 3600 + 600 = 4200 s, shown as 70:00. After
// 7300 s the rest is 100 s, so 3500 s remain, shown as 58:20.
INSTANTIATE_TEST_SUITE_P(
    Table, CatchUp,
    ::testing::Values(
        CatchUpCase{"first start", std::nullopt, std::nullopt, 3, "60:00", 0, 0},
        CatchUpCase{"two intervals and a half, one life", 1, LocalTime(-9000), 3, "30:00", -1800, 0},
        CatchUpCase{"the same with two lives gains one", 2, LocalTime(-9000), 3, "30:00", -1800, 0},
        CatchUpCase{"half an interval, no life", 1, LocalTime(-1800), 1, "30:00", -1800, 0},
        CatchUpCase{"more than the maximum is cut back", 5, LocalTime(-100), 3, "58:20", -100, 0},
        CatchUpCase{"clock set back before the start", 1, LocalTime(600), 1, "70:00", 600, 0},
        CatchUpCase{"one second before a life", 0, LocalTime(-3599), 0, "00:01", -3599, 0},
        CatchUpCase{"an unreadable start begins now", 2, std::string("22/12/2026 18:15"), 2, "60:00", 0, 1},
        CatchUpCase{"absent lives with an old start", std::nullopt, LocalTime(-7300), 3, "58:20", -100, 0}),
    [](const auto& test) {
      // GoogleTest accepts only letters, digits and underscores in a parameter name and needs the
      // names to be unique, so two descriptions must not differ in punctuation alone.
      std::string name = test.param.what;
      // The cast matters because std::isalnum is undefined for negative values, which a plain char
      // may hold.
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST_F(Lives, AnUnreadableStartIsReportedOnceAndReplaced) {
  Store().SetString(saved::kLastLifeTime, "mañana");
  LoadMenu();
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error,
                                    "VidasConTemporizador: \"LastLifeTime\" holds \"mañana\", which is not a local "
                                    "date-time; the life interval starts now"));
  EXPECT_EQ(Store().GetString(saved::kLastLifeTime), kNow);
}

// Lives written as a text and an interval start written as a number (a foreign store): the
// menu starts as on a first start, and says which keys it could not use.
TEST_F(Lives, LivesAndStartOfAnotherTypeStartAfresh) {
  Store().SetString(saved::kVidas, "tres");
  Store().SetInt(saved::kLastLifeTime, 5);
  // Reopening makes the store read the two values back from its file, as it would with one written
  // elsewhere.
  sandbox.Reopen();
  LoadMenu();
  EXPECT_EQ(lives->Vidas(), 3);
  EXPECT_EQ(Label("UI/Vidas"), "3/3");
  EXPECT_EQ(Label("UI/Temporizador"), "60:00");
  EXPECT_EQ(Store().GetInt(saved::kVidas), 3);
  EXPECT_EQ(Store().GetString(saved::kLastLifeTime), kNow);
  EXPECT_TRUE(engine::Log::Contains(
      engine::LogLevel::Error,
      "store: the key \"Vidas\" holds a text (\"tres\"), but the game keeps an int there; it reads as absent"));
  EXPECT_TRUE(engine::Log::Contains(
      engine::LogLevel::Error,
      "store: the key \"LastLifeTime\" holds an int (5), but the game keeps a text there; it reads as absent"));
}

// Seconds are cut, never rounded up: 125.7 s is 2 min 5 s and 59.99 s still reads 00:59. Minutes
// do not roll over into hours, so 4200 s reads 70:00.
TEST(CountdownText, IsMinutesAndSecondsZeroPadded) {
  struct Case {
    float seconds;
    const char* text;
  };
  for (Case c : {Case{3600, "60:00"}, Case{3599.5f, "59:59"}, Case{125.7f, "02:05"}, Case{0, "00:00"},
                 Case{4200, "70:00"}, Case{59.99f, "00:59"}})
    EXPECT_EQ(VidasConTemporizador::FormatCuentaRegresiva(c.seconds), c.text) << c.seconds;
}

// Starts 10 s before a life is due. One frame takes a little off the 10 s, and cutting the
// fraction gives 00:09.
TEST_F(Lives, ALifeComesBackAtTheEndOfEachIntervalUpToTheMaximum) {
  Store().SetInt(saved::kVidas, 1);
  Store().SetString(saved::kLastLifeTime, LocalTime(-3590));
  LoadMenu();
  world.RunOneFrame();
  EXPECT_EQ(Label("UI/Temporizador"), "00:09");
  EXPECT_EQ(Label("UI/Vidas2"), "1");
  world.RunSeconds(10);
  EXPECT_EQ(lives->Vidas(), 2);
  EXPECT_EQ(Store().GetInt(saved::kVidas), 2);
  EXPECT_EQ(Label("UI/Vidas"), "2/3");
  EXPECT_EQ(Label("UI/Vidas2"), "2");
  // The new interval starts at the frame the life came.
  auto start = Clock::ParseLocal(Store().GetString(saved::kLastLifeTime));
  ASSERT_TRUE(start);
  // The stored start is text in whole seconds, so it can lie up to a second before the frame that
  // wrote it; the range of 0 to 2 s leaves room for that and for the frames since.
  double since = std::chrono::duration<double>(Clock::Now() - *start).count();
  EXPECT_GE(since, 0);
  EXPECT_LT(since, 2);
  // A tolerance of 0.001 is 3.6 s of a 3600 s interval.
  EXPECT_NEAR(world.Object("UI/Barra").GetComponent<engine::UISlider>()->Value(), 0, 0.001);

  // At full lives the countdown runs down to 00:00 and stays.
  lives->ReducirTiempoContador(3590);
  world.RunSeconds(11);
  EXPECT_EQ(lives->Vidas(), 3);
  Clock::Advance(3600 * 5);
  world.RunOneFrame();
  EXPECT_EQ(lives->Vidas(), 3);
  EXPECT_EQ(Label("UI/Temporizador"), "00:00");
  EXPECT_FLOAT_EQ(world.Object("UI/Barra").GetComponent<engine::UISlider>()->Value(), 1);
}

// 900 s of 3600 s is 0.25. The single frame adds far less than the tolerance.
TEST_F(Lives, TheSliderShowsHowMuchOfTheIntervalHasRun) {
  Store().SetInt(saved::kVidas, 1);
  Store().SetString(saved::kLastLifeTime, LocalTime(-900));
  LoadMenu();
  world.RunOneFrame();
  EXPECT_NEAR(world.Object("UI/Barra").GetComponent<engine::UISlider>()->Value(), 0.25f, 0.001);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error,
                               "No se ha asignado el Slider en el Inspector del script SliderController."),
            0u);
}

TEST_F(Lives, TheRewardShortensTheWaitByItsSecondsBelowFullLives) {
  Store().SetInt(saved::kVidas, 1);
  Store().SetString(saved::kLastLifeTime, LocalTime(-2400));  // 1200 s left
  LoadMenu();
  lives->ReducirTiempoContador(600);
  EXPECT_EQ(Label("UI/Temporizador"), "10:00");
  EXPECT_NEAR(lives->TiempoRestante(), 600, 0.01);
  // The reward works by moving the stored start back, here from 2400 s to 3000 s ago, so the
  // shortened wait also survives a restart.
  EXPECT_EQ(Store().GetString(saved::kLastLifeTime), LocalTime(-3000));

  // With 300 s left the reward leaves 0 and the life comes on the next frame.
  lives->ReducirTiempoContador(300);
  // 600 s were left: the first call leaves 300, and this one asks for more than that and stops at
  // 0. The life itself is given by the frame update, so the count is still 1 until a frame runs.
  lives->ReducirTiempoContador(600);
  EXPECT_EQ(Label("UI/Temporizador"), "00:00");
  EXPECT_EQ(lives->Vidas(), 1);
  world.RunOneFrame();
  EXPECT_EQ(lives->Vidas(), 2);
  EXPECT_EQ(Label("UI/Temporizador"), "60:00");
}

// No lives are stored, so the menu starts with three. 3000 s are left, less one frame: 49:59. The
// reward writes 39:59 into the label without moving the start, and the next frame computes 49:59
// again from that unchanged start.
TEST_F(Lives, AtFullLivesTheRewardChangesOnlyTheTextUntilTheNextFrame) {
  Store().SetString(saved::kLastLifeTime, LocalTime(-600));
  LoadMenu();
  world.RunOneFrame();
  auto before = lives->UltimoTiempoVidas();
  lives->ReducirTiempoContador(600);
  EXPECT_EQ(Label("UI/Temporizador"), "39:59");  // 600 s and a frame had passed
  EXPECT_EQ(lives->UltimoTiempoVidas(), before);
  world.RunOneFrame();
  EXPECT_EQ(Label("UI/Temporizador"), "49:59");
}

TEST_F(Lives, PlayWithoutLivesShowsThePanelAndLoadsNothing) {
  Store().SetInt(saved::kVidas, 0);
  LoadMenu();
  lives->IrAEscenaConCostoVida();
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "No tienes suficientes vidas para ejecutar esta acción."));
  EXPECT_TRUE(world.Object("UI/PanelVidas").ActiveSelf());
  EXPECT_FALSE(world.Object("UI/Transicion").ActiveSelf());
  // Longer than the half-second transition, so a load started by mistake would show.
  world.RunSeconds(1);
  EXPECT_EQ(world.Scene().BuildIndex(), 0);
  EXPECT_EQ(Store().GetInt(saved::kVidas), 0);
}

TEST_F(Lives, PlaySpendsOneLifeAndEntersTheStoredLevelHalfASecondLater) {
  LoadMenu();
  EXPECT_FALSE(Store().HasKey(saved::kNumEscena));
  world.Object("Menu").SendMessage("IrAEscenaConCostoVida");  // the play button
  world.Object("Menu").SendMessage("IrAEscenaConCostoVida");  // a double tap spends no more
  EXPECT_TRUE(world.Object("UI/Transicion").ActiveSelf());
  EXPECT_EQ(Label("UI/Vidas"), "2/3");
  EXPECT_EQ(Store().GetInt(saved::kVidas), 2);
  EXPECT_EQ(Store().GetInt(saved::kNumEscena), 1);
  // At 60 frames a second half a second is 30 frames: after 25 the menu must still be there, after
  // 35 the level must be loaded.
  world.RunFrames(25);
  EXPECT_EQ(world.Scene().BuildIndex(), 0);
  world.RunFrames(10);
  EXPECT_EQ(world.Scene().BuildIndex(), 1);
  EXPECT_EQ(Store().GetInt(saved::kVidas), 2);
  // The level's labels show the stored lives.
  world.RunOneFrame();
  EXPECT_EQ(world.Object("HUD/VidasBarra").GetComponent<engine::UIText>()->Text(), "/2");
  EXPECT_EQ(world.Object("HUD/VidasNumero").GetComponent<engine::UIText>()->Text(), "2");
}

// 4000 s is one interval and 400 s over, so 3200 s remain at loading, and 53:19 after a frame.
// Playing does not restart the interval: with the countdown already at 00:00, the next frame finds
// two lives and a finished wait and gives the life back at once.
TEST_F(Lives, AtFullLivesWithTheCountdownOverASpentLifeComesBackBeforeTheLevelLoads) {
  Store().SetString(saved::kLastLifeTime, LocalTime(-4000));
  Store().SetInt(saved::kNumEscena, 1);
  LoadMenu();
  world.RunOneFrame();
  EXPECT_EQ(Label("UI/Temporizador"), "53:19");  // the remainder carried over at start
  Clock::Advance(3600);
  world.RunOneFrame();
  EXPECT_EQ(Label("UI/Temporizador"), "00:00");
  lives->IrAEscenaConCostoVida();
  EXPECT_EQ(Store().GetInt(saved::kVidas), 2);
  world.RunOneFrame();
  EXPECT_EQ(Store().GetInt(saved::kVidas), 3);
  EXPECT_EQ(world.Scene().BuildIndex(), 0);
}

// The headless runner with --now plays the same catch-up from a store file.
TEST(LivesRunner, CatchUpFollowsTheNowOption) {
  struct Case {
    int lives;
    std::string start;
    int expectedLives;
    std::string expectedStart;
  };
  // The process id keeps test processes running side by side from sharing one file.
  const std::string init =
      (std::filesystem::temp_directory_path() / ("lives_" + std::to_string(::getpid()) + ".json")).string();
  // From 15:45:11 to 18:15:11 is two and a half intervals: two lives, and the start moves on two
  // hours to 17:45:11. Exactly one interval gives one life and a start of now. A start 30 min
  // ahead is kept, while midnight is brought back by five whole intervals to 19:00:00.
  for (const Case& c : {Case{1, "2026-12-22T15:45:11", 3, "2026-12-22T17:45:11"},
                        Case{2, "2026-12-22T17:15:11", 3, "2026-12-22T18:15:11"},
                        Case{0, "2026-12-22T18:00:00", 0, "2026-12-22T18:00:00"},
                        Case{1, "2026-12-22T18:45:11", 1, "2026-12-22T18:45:11"},
                        // The clock set back by 5 h 45 min: the start moves to within one interval ahead.
                        Case{1, "2026-12-23T00:00:00", 1, "2026-12-22T19:00:00"}}) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the child process reads it.
    std::ofstream(init) << nlohmann::json{{"Vidas", {{"int", c.lives}}}, {"LastLifeTime", {{"text", c.start}}}}.dump();
    std::string command = std::string(PLATFORMER_BINARY) + " --headless --content " + kBuild;
    command += " --scene MenuPrincipal --frames 1 --now ";
    command += kNow;
    command += " --store-init ";
    command += init;
    // Standard error is dropped, and the pipe carries standard output alone, which has to parse as
    // one JSON document.
    command += " --dump-store 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    // Reads to the end of the output before pclose, so the child can't block on a full pipe or
    // lose its reader while it is still writing.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    auto store = nlohmann::json::parse(out);
    EXPECT_EQ(store["Vidas"]["int"], c.expectedLives) << c.start;
    EXPECT_EQ(store["LastLifeTime"]["text"], c.expectedStart) << c.start;
  }
  std::filesystem::remove(init);
}

}  // namespace
