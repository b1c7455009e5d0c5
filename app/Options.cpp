#include "app/Options.h"

#include <CLI/CLI.hpp>

#include "engine/platform/Application.h"

namespace app {
namespace {

// Given values must say something: an empty one is a usage error, not the default.
const CLI::Validator kNonEmpty(
    [](std::string& value) { return value.empty() ? std::string("expects a value, got an empty one") : std::string(); },
    "NONEMPTY");

// A frame time a run can take: above 0 and at most one second (not "nan" or "inf").
const CLI::Validator kFrameTime(
    [](std::string& value) {
      double dt = 0;
      bool read = CLI::detail::lexical_cast(value, dt);
      return read && dt > 0 && dt <= 1 ? std::string() : "expects seconds above 0 and at most 1, got " + value;
    },
    "SECONDS");

const CLI::Validator kNotNegative(
    [](std::string& value) {
      return !value.empty() && value[0] == '-' ? "expects a number 0 or above, got " + value : std::string();
    },
    "UNSIGNED");

}  // namespace

void Describe(CLI::App& cli, Options& o) {
  cli.add_flag("--headless", o.headless, "no window, no audio device, fixed frame time");
  cli.add_option("--scene", o.scene, "start in this scene (build index, name or content path) instead of build index 0")
      ->check(kNonEmpty);
  cli.add_option("--frames", o.frames, "run N frames, then exit (default: until the game quits)")->check(kNotNegative);
  cli.add_option("--dt", o.dt, "headless frame time in seconds (default 1/60)")->check(kFrameTime);
  cli.add_option("--input", o.input, "scripted input file")->check(CLI::ExistingFile);
  cli.add_option("--save-dir", o.saveDir, "where the persistent store lives")->check(kNonEmpty);
  cli.add_option("--store-init", o.storeInit, "write these keys before the start (JSON)")->check(CLI::ExistingFile);
  cli.add_flag("--dump-store", o.dumpStore, "print the whole store at exit");
  cli.add_flag("--dump-objects", o.dumpObjects, "print every object at exit");
  cli.add_option("--log", o.log, "write the debug log to this file")->check(kNonEmpty);
  cli.add_option("--now", o.now, "the local clock starts at this time (ISO-8601, e.g. 2026-12-22T18:15:11)")
      ->check(kNonEmpty);
  cli.add_option("--seed", o.seed, "seed of the random source")->check(kNotNegative)->each([&](const std::string&) {
    o.seedGiven = true;
  });
  cli.add_flag("--list-components", o.listComponents, "print every registered component type as JSON");
  cli.add_flag("--check-content", o.checkContent, "load all content, print every problem, exit 1 if any");
  cli.add_option("--content", o.content, "the content folder")->check(CLI::ExistingDirectory);
  cli.add_option("--screenshot", o.screenshot, "save the last frame of a windowed run as PNG")->check(kNonEmpty);
  cli.set_version_flag("--version", engine::Application::Version(), "print the game's version and exit");
}

}  // namespace app
