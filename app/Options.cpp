/*
 * Turns the command line into an Options struct. Describe ties each option name to a field, and
 * CLI11 fills the fields when the caller parses. The validators above it judge the raw text and
 * return an empty string to accept a value or a message to reject it, so a bad value ends as a
 * usage error before any start-up step runs. What needs loaded data, such as whether a scene
 * exists, is left to the start-up and session code.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <string_view>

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
      // Every comparison with NaN is false, so "nan" fails at dt > 0, while "inf" passes that and
      // fails at dt <= 1.
      return read && dt > 0 && dt <= 1 ? std::string() : "expects seconds above 0 and at most 1, got " + value;
    },
    "SECONDS");

// Looks only at the leading sign; whether the rest is a number is left to the option's own
// conversion. It keeps -1, the "until the game quits" default of frames, from being typed in.
const CLI::Validator kNotNegative(
    [](std::string& value) {
      return !value.empty() && value[0] == '-' ? "expects a number 0 or above, got " + value : std::string();
    },
    "UNSIGNED");

// The error text of --window repeats the 320x180 minimum, so change both together.
constexpr int kMinWindowWidth = 320, kMinWindowHeight = 180, kMaxWindowSide = 16384;

// "WxH" in pixels, such as 1600x900; false for anything else or a size out of range.
bool ParseWindowSize(std::string_view text, int& width, int& height) {
  auto x = text.find('x');
  if (x == std::string_view::npos) return false;
  auto number = [](std::string_view part, int& out) {
    auto r = std::from_chars(part.data(), part.data() + part.size(), out);
    // The whole part must be digits: in "1600x900x2" the second part is "900x2", reading stops at
    // its x, and the size is refused. A number too large for int fails through ec.
    return !part.empty() && r.ec == std::errc() && r.ptr == part.data() + part.size();
  };
  int w = 0, h = 0;
  if (!number(text.substr(0, x), w) || !number(text.substr(x + 1), h)) return false;
  if (w < kMinWindowWidth || h < kMinWindowHeight || w > kMaxWindowSide || h > kMaxWindowSide) return false;
  // Written only once both sides have passed, so a refused size leaves the caller's values alone.
  width = w;
  height = h;
  return true;
}

}  // namespace

// CLI11 keeps references to the fields, so the Options object must stay alive and in place until
// parsing is done.
void Describe(CLI::App& cli, Options& o) {
  cli.add_flag("--headless", o.headless, "no window, no audio device, fixed frame time");
  cli.add_option("--scene", o.scene, "start in this scene (build index, name or content path) instead of build index 0")
      ->check(kNonEmpty);
  cli.add_option("--frames", o.frames, "run N frames, then exit (default: until the game quits)")->check(kNotNegative);
  cli.add_option("--dt", o.dt,
                 "headless frame time in seconds (default 1/60; the browser build steps a window by it too)")
      ->check(kFrameTime)
      ->each([&](const std::string&) { o.dtGiven = true; });
  cli.add_option("--input", o.input, "scripted input file")->check(CLI::ExistingFile);
  cli.add_option("--save-dir", o.saveDir, "where the persistent store lives")->check(kNonEmpty);
  cli.add_option("--store-init", o.storeInit, "write these keys before the start (JSON)")->check(CLI::ExistingFile);
  cli.add_flag("--dump-store", o.dumpStore, "print the whole store at exit");
  cli.add_flag("--dump-objects", o.dumpObjects, "print every object at exit");
  cli.add_option("--log", o.log, "write the debug log to this file")->check(kNonEmpty);
  cli.add_option("--profile", o.profile, "write each frame's time by stage (microseconds) to this file")
      ->check(kNonEmpty);
  cli.add_option("--now", o.now, "the local clock starts at this time (ISO-8601, e.g. 2026-12-22T18:15:11)")
      ->check(kNonEmpty);
  // The flag tells "--seed 0" from no seed at all: without it a windowed run seeds from the clock.
  cli.add_option("--seed", o.seed, "seed of the random source")->check(kNotNegative)->each([&](const std::string&) {
    o.seedGiven = true;
  });
  cli.add_flag("--list-components", o.listComponents, "print every registered component type as JSON");
  cli.add_flag("--check-content", o.checkContent, "load all content, print every problem, exit 1 if any");
  cli.add_option("--content", o.content, "the content folder")->check(CLI::ExistingDirectory);
  cli.add_option("--screenshot", o.screenshot, "save the last frame of a windowed run as PNG")->check(kNonEmpty);
  cli.add_flag("--fullscreen", o.fullscreen, "open the window full screen (F11 switches)");
  cli.add_option_function<std::string>(
         "--window",
         [&o](const std::string& size) {
           if (!ParseWindowSize(size, o.windowWidth, o.windowHeight))
             throw CLI::ValidationError(
                 "--window", "expects WIDTHxHEIGHT in pixels from 320x180 up, such as 1600x900, got \"" + size + "\"");
         },
         "open the window at this size, WIDTHxHEIGHT in pixels (default 1280x720)")
      ->type_name("WxH");
  cli.add_flag("--mute", o.mute, "play without sound");
  auto* record = cli.add_option("--record", o.record,
                                "write the window's input to this input script, for the headless runner to replay");
  // get_option throws for a name not yet added, so --input and --headless must be declared above
  // this line.
  record->check(kNonEmpty)->excludes(cli.get_option("--input"))->excludes(cli.get_option("--headless"));
  cli.set_version_flag("--version", engine::Application::Version(), "print the game's version and exit");
}

}  // namespace app
