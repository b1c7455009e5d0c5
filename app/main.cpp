// The game: the window by default, or the headless runner that plays any scene
// deterministically for tests, tools and automated playtests.

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "app/Options.h"
#include "app/Session.h"

int main(int argc, char** argv) {
  app::Options options;
  CLI::App cli{"A 2D action platformer. Without flags it opens the game window at the main menu."};
  app::Describe(cli, options);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    int code = cli.exit(e);
    return code == 0 ? 0 : 1;
  }
  return app::Run(options, argv[0]);
}
