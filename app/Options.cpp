#include "app/Options.h"

#include <CLI/CLI.hpp>

#include "engine/platform/Application.h"

namespace app {

void Describe(CLI::App& cli, Options& o) {
  cli.add_flag("--headless", o.headless, "no window, no audio device, fixed frame time");
  cli.add_option("--scene", o.scene, "start in this scene (build index, name or content path) instead of build index 0");
  cli.add_option("--frames", o.frames, "run N frames, then exit (default: until the game quits)")->check(CLI::NonNegativeNumber);
  cli.add_option("--dt", o.dt, "headless frame time in seconds (default 1/60)")->check(CLI::PositiveNumber);
  cli.add_option("--input", o.input, "scripted input file")->check(CLI::ExistingFile);
  cli.add_option("--save-dir", o.saveDir, "where the persistent store lives");
  cli.add_option("--store-init", o.storeInit, "write these keys before the start (JSON)")->check(CLI::ExistingFile);
  cli.add_flag("--dump-store", o.dumpStore, "print the whole store at exit");
  cli.add_flag("--dump-objects", o.dumpObjects, "print every object at exit");
  cli.add_option("--log", o.log, "write the debug log to this file");
  cli.add_option("--profile", o.profile, "write each frame's time by stage (microseconds) to this file");
  cli.add_option("--now", o.now, "the local clock starts at this time (ISO-8601, e.g. 2026-12-22T18:15:11)");
  cli.add_option("--seed", o.seed, "seed of the random source")->each([&](const std::string&) { o.seedGiven = true; });
  cli.add_flag("--list-components", o.listComponents, "print every registered component type as JSON");
  cli.add_flag("--check-content", o.checkContent, "load all content, print every problem, exit 1 if any");
  cli.add_option("--content", o.content, "the content folder")->check(CLI::ExistingDirectory);
  cli.add_option("--screenshot", o.screenshot, "save the last frame of a windowed run as PNG");
  cli.set_version_flag("--version", engine::Application::Version(), "print the game's version and exit");
}

}  // namespace app
