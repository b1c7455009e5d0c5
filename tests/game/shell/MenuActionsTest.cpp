/*
 * Checks the menu's version label, quit button and web links, partly in a loaded scene and partly
 * by running the game binary. The in-process tests replace the platform's quit and URL handlers
 * with lambdas that count or record calls. Output() runs a shell command and returns its text and
 * exit status, for the version comparison and for the headless run that must end through the quit
 * button.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/ui/UIGraphic.h"
#include "game/shell/OpenLink.h"
#include "game/shell/QuitGame.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Application;
using engine::LogLevel;

// The status is -1 when the command could not be started, otherwise what pclose() reports, which
// is 0 for a normal exit with code 0.
std::string Output(const std::string& command, int& status) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    status = -1;
    return out;
  }
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  status = pclose(pipe);
  return out;
}

class MenuActions : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.Load("shell_menu.json"));
    world.RunOneFrame();
  }
  // The handlers capture a test's local variables by reference, so one left installed would reach
  // into variables that no longer exist.
  void TearDown() override {
    Application::SetQuitHandler(nullptr);
    Application::SetUrlOpener(nullptr);
  }
  testing_support::TestWorld world;
};

TEST_F(MenuActions, TheVersionLabelShowsTheVersionTheGamePrints) {
  int status = 0;
  std::string printed = Output(std::string(PLATFORMER_BINARY) + " --version", status);
  ASSERT_EQ(status, 0);
  ASSERT_FALSE(printed.empty());
  // The command ends its output with a line break, which the label and Version() do not have.
  if (printed.back() == '\n') printed.pop_back();
  EXPECT_EQ(printed, Application::Version());
  EXPECT_EQ(world.Object("Canvas/Version").GetComponent<engine::UIText>()->Text(), "Versión: " + printed);
}

TEST_F(MenuActions, QuitAsksThePlatformAndLogsEvenWhereClosingIsRefused) {
  game::QuitGame& quit = *world.Object("Canvas/Salir").GetComponent<game::QuitGame>();
  quit.Quit();  // no handler: the platform does not close
  EXPECT_EQ(engine::Log::Count(LogLevel::Info, "Juego Cerrado"), 1u);

  int asked = 0;
  Application::SetQuitHandler([&] { ++asked; });
  quit.Quit();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(engine::Log::Count(LogLevel::Info, "Juego Cerrado"), 2u);
}

TEST_F(MenuActions, OnlyWebAddressesReachTheBrowser) {
  std::vector<std::string> opened;
  // Records the address in place of a browser and reports success.
  Application::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  game::OpenLink& link = *world.Object("Canvas/Web").GetComponent<game::OpenLink>();
  struct Case {
    const char* address;
    bool opens;
  };
  const Case cases[] = {
      {"https://example.com/juego", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM/", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"https://example.com/a b", false},
      {"https://example.com/\nerror: x", false},
      {"", false},
      {"ftp://example.com", false},
      {"example.com", false},
  };
  for (const Case& c : cases) {
    engine::Log::Clear();
    opened.clear();
    link.LinkBoutton(c.address);
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.address;
    EXPECT_EQ(engine::Log::ErrorCount(), c.opens ? 0u : 1u) << c.address;
    // A refused address may contain a line break, as "\nerror: x" does, and must not be able to
    // fake a second line in the log.
    for (const auto& line : engine::Log::Lines()) EXPECT_EQ(line.text.find('\n'), std::string::npos);
  }
}

TEST_F(MenuActions, ALinkButtonOpensItsOwnAddressAndAHeadlessRunLogsIt) {
  // Delivers a real click, so the address comes from the button's setup in the scene and not from
  // the test.
  world.Scene().DeliverPointer(world.Object("Canvas/Web"), engine::PointerPhase::Click, {});
  EXPECT_EQ(engine::Log::Count(LogLevel::Info, "OpenURL: https://example.com/juego (no browser in this run)"), 1u);
}

TEST(MenuActionsRun, TheQuitButtonEndsAHeadlessRunWithStatusZero) {
  const std::string script = std::string(PLATFORMER_FIXTURES_DIR) + "/shell_scripts/quit.txt";
  int status = 0;
  // No --frames: only the quit button ends this run (the timeout stops a run that never ends).
  Output("timeout 60 " + std::string(PLATFORMER_BINARY) + " --headless --content " + PLATFORMER_FIXTURES_DIR +
             " --scene shell_menu.json --input " + script + " 2>/dev/null",
         status);
  // The timeout command exits with a code other than 0 when it has to stop the run, so a quit
  // button that does nothing fails here.
  EXPECT_EQ(status, 0);
}

}  // namespace
