#pragma once

// What the fuzz targets that play scenes share: a content folder in the temporary folder
// that holds the game's own content (templates, sprites, animations, sounds, settings) and,
// per input, a scene file of the fuzzer's making, played for a few frames like the game
// plays it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace fuzz {

// The content folder; made on first use, which also registers every class. Its scenes/ and
// fuzz/ are the fuzzer's; the rest links to the game's own content, which is never written.
const std::filesystem::path& ContentFolder();

// Writes `text` as fuzz/NAME under the content folder and returns that content path.
std::string WriteFuzzFile(const std::string& name, const std::string& text);

// Loads `text` as scenes/fuzz.json with a fresh runtime, store and asset cache, and runs
// `frames` frames of 1/60 s; `eachFrame` (may be empty) runs before each. False when the
// scene did not load (its problems went to the log, as the game reports them).
bool PlayScene(const std::string& text, int frames, const std::function<void(int frame)>& eachFrame = {});

}  // namespace fuzz
