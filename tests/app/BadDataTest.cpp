// Every kind of mistake in designer data, input scripts and runner arguments that the game
// answers with an error line: the case, the input, and the exact line it gets. Each row runs
// the game binary on a small content folder of its own. docs/bad-data.md is the same table
// for designers; the last test keeps the two together.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Selects three things: the flags RunGame adds, the place it reads the output from, and how strict
// the test is. Check demands exactly one error line, while Play and Args compare only the first
// one.
enum class Run {
  Check,  // --check-content: the lines it prints
  Play,   // a headless run of scenes/Bad.json: the error lines of its log
  Args,   // the runner with the row's arguments only: what it prints
};

struct BadInput {
  // Used in three places: as the text GoogleTest prints for the row, as part of the test's name,
  // and as the wording that docs/bad-data.md must contain. A change here needs the same change in
  // the document.
  const char* what;
  Run run;
  // Written after the default build list and scene, so a row that gives one of those paths
  // replaces the default. May be empty, as in most rows about runner arguments.
  std::vector<std::pair<std::string, std::string>> files;  // content-relative path → text
  // Read by a shell, so quotes work as on a command line: '' in a row passes an empty argument.
  std::string args;                                        // "{dir}" is the content folder
  // The expected line without its "error: " prefix, which RunGame cuts off. It may contain "{dir}"
  // too, because some messages name the file by its full path.
  std::string error;
  int status = 1;  // the run's exit status; a game that plays on past the line ends with 0
};

// GoogleTest finds this function through the namespace of BadInput, so it has to stay in the same
// one. Without it a failing row would be printed as raw bytes instead of its description.
void PrintTo(const BadInput& row, std::ostream* out) { *out << row.what; }

// Adds only the outer frame, so callers put the commas between objects themselves. An empty text
// gives a valid scene with no objects, which SetUp uses as its default.
std::string Scene(const std::string& objects) { return R"({ "objects": [)" + objects + "] }"; }

// A WAV file of `frames` 16-bit mono samples at `rate` Hz.
std::string Wav(uint32_t rate, uint32_t frames) {
  // 44 bytes of header, then 2 bytes a sample. The zero fill already makes the samples silence, so
  // only the header is written below.
  std::string wav(44 + frames * 2, '\0');
  // Writes the lowest byte first, as WAV requires, whatever the byte order of the machine. For
  // example, 8000 is 0x1F40 and is stored as 40 1F 00 00. `bytes` may be at most 4, or the shift
  // would reach the width of `v`.
  auto put = [&](size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) wav[at + i] = static_cast<char>(v >> (8 * i));
  };
  wav.replace(0, 4, "RIFF");
  // The RIFF size leaves out its own 8 bytes of tag and length. For 8000 * 601 frames the file has
  // 9,616,044 bytes and the field holds 9,616,036.
  put(4, static_cast<uint32_t>(wav.size() - 8), 4);
  // The blank after "fmt" belongs to the tag, since chunk names have four characters.
  wav.replace(8, 8, "WAVEfmt ");
  put(16, 16, 4);
  // From here to offset 34 stand the format fields: PCM, one channel, the rate, bytes a second,
  // bytes a frame and bits a sample. They depend on each other: 16 bits in one channel make 2
  // bytes a frame, so 8000 Hz gives 16,000 bytes a second.
  put(20, 1, 2);
  put(22, 1, 2);
  put(24, rate, 4);
  put(28, rate * 2, 4);
  put(32, 2, 2);
  put(34, 16, 2);
  wav.replace(36, 4, "data");
  // The length of the samples alone, in bytes. Divided by the bytes a second it gives the
  // duration: 9,616,000 / 16,000 = 601 s, just above the limit that the long WAV row tests.
  put(40, frames * 2, 4);
  return wav;
}

// Children nested `depth` deep under one root.
std::string Nested(int depth) {
  // Opens all the objects first and then closes them all, so the text is built without recursion
  // at a depth of 100,000. The first object is the root and counts towards `depth`: Nested(2)
  // gives a root with one child, whose own list is empty.
  std::string text;
  for (int i = 0; i < depth; ++i) text += R"({ "name": "Level", "children": [)";
  for (int i = 0; i < depth; ++i) text += "] }";
  return Scene(text);
}

// `count` top-level objects, each the parent of the one before.
std::string ParentChain(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += ", ";
    text += R"({ "name": "L)" + std::to_string(i) + "\"";
    // The last object gets no parent and becomes the root, so the chain has no loop. Each of the
    // others names an object that comes later in the list. With 101 objects, L0 to L99 make 100
    // levels, and L100 above them would be the 101st; that is why the row expects its error at
    // /objects/99.
    if (i + 1 < count) text += R"(, "parent": "L)" + std::to_string(i + 1) + "\"";
    text += " }";
  }
  return Scene(text);
}

// " . . ." : `count` rests of a note pattern.
std::string Rests(int count) {
  std::string rests;
  // The blank comes first, so the result can follow a note directly. The long song has "C4" and
  // 100 rests, 101 steps; at 10 beats a minute and one step a beat each takes 6 s, which makes 606
  // s and passes the limit of 600 s.
  for (int i = 0; i < count; ++i) rests += " .";
  return rests;
}

// Must stay above kRows, which copies it while being initialized; objects in one source file are
// initialized in the order they are written. Rows refer to the name "Boton" in hooks, input
// scripts and expected lines, so it cannot be changed here alone.
const std::string kButton = R"({ "name": "Boton", "components": [{ "type": "UIButton" }] })";

// One row a case: the formatter leaves the table as it reads.
// clang-format off
const BadInput kRows[] = {
    // The JSON itself.
    {"a syntax error", Run::Check, {{"scenes/Bad.json", R"({ "objects": [ { "name": "A", ] })"}}, "",
     "scenes/Bad.json: /: bad JSON at line 1, column 31: syntax error while parsing object key - unexpected ']'; "
     "expected string literal"},
    {"a key written twice", Run::Check, {{"scenes/Bad.json", Scene(R"({ "name": "A", "name": "B" })")}}, "",
     "scenes/Bad.json: /objects/0/name: the key \"name\" is written twice; only one may be given"},
    {"a number too large for JSON", Run::Check, {{"scenes/Bad.json", Scene(R"({ "position": [1e999, 0] })")}}, "",
     "scenes/Bad.json: /: bad JSON: number overflow parsing '1e999'"},

    // Scenes and objects.
    {"a file that is no scene", Run::Check, {{"scenes/Bad.json", "[]"}}, "",
     "scenes/Bad.json: /: expected a scene {\"objects\": [...]}"},
    {"an unknown key of a scene", Run::Check, {{"scenes/Bad.json", R"({ "objects": [], "gravity": 9 })"}}, "",
     "scenes/Bad.json: /gravity: unknown key \"gravity\" of a scene"},
    {"an unknown key of an object", Run::Check, {{"scenes/Bad.json", Scene(R"({ "nmae": "A" })")}}, "",
     "scenes/Bad.json: /objects/0/nmae: unknown key \"nmae\" of an object"},
    {"an object name with a slash", Run::Check, {{"scenes/Bad.json", Scene(R"({ "name": "A/B" })")}}, "",
     "scenes/Bad.json: /objects/0/name: an object name cannot contain '/': \"A/B\""},
    {"an unknown layer", Run::Check, {{"scenes/Bad.json", Scene(R"({ "layer": "Clouds" })")}}, "",
     "scenes/Bad.json: /objects/0/layer: unknown layer \"Clouds\""},
    {"an unknown component type", Run::Check,
     {{"scenes/Bad.json", Scene(R"({ "components": [{ "type": "Nope" }] })")}}, "",
     "scenes/Bad.json: /objects/0/components/0/type: unknown component type \"Nope\""},
    {"an unknown field", Run::Check,
     {{"scenes/Bad.json", Scene(R"({ "components": [{ "type": "Camera", "zoom": 2 }] })")}}, "",
     "scenes/Bad.json: /objects/0/components/0/zoom: unknown field \"zoom\" of Camera"},
    {"a field of run-time state", Run::Check,
     {{"scenes/Bad.json", Scene(R"({ "components": [{ "type": "ScoreMonedas", "scoreMonedas": 500 }] })")}}, "",
     "scenes/Bad.json: /objects/0/components/0/scoreMonedas: \"scoreMonedas\" of ScoreMonedas is run-time state "
     "that the game fills in; data cannot set it"},
    {"a text where a number goes", Run::Check,
     {{"scenes/Bad.json", Scene(R"({ "components": [{ "type": "Camera", "orthographicSize": "big" }] })")}}, "",
     "scenes/Bad.json: /objects/0/components/0/orthographicSize: expected a number, got text \"big\""},
    {"an unknown value of a choice", Run::Check,
     {{"scenes/Bad.json", Scene(R"({ "components": [{ "type": "PhysicsBody", "bodyType": "floating" }] })")}}, "",
     "scenes/Bad.json: /objects/0/components/0/bodyType: expected one of \"static\" \"dynamic\" \"kinematic\", got "
     "\"floating\""},
    {"a reference to a missing object", Run::Check,
     {{"scenes/Bad.json", Scene(R"({ "components": [{ "type": "UISlider", "fillRect": "Fill" }] })")}}, "",
     "scenes/Bad.json: /objects/0/components/0/fillRect: no object \"Fill\" in the scene"},
    {"\"set\" on an object without a template", Run::Check,
     {{"scenes/Bad.json", Scene(R"({ "set": { "Camera": {} } })")}}, "",
     "scenes/Bad.json: /objects/0/set: \"set\" changes the components of a template instance; this object has no "
     "template"},
    {"a parent that is not there", Run::Check, {{"scenes/Bad.json", Scene(R"({ "name": "A", "parent": "Ghost" })")}},
     "", "scenes/Bad.json: /objects/0/parent: no object \"Ghost\" in the scene"},
    {"an object that is its own parent", Run::Check,
     {{"scenes/Bad.json", Scene(R"({ "name": "A", "parent": "A" })")}}, "",
     "scenes/Bad.json: /objects/0/parent: an object cannot be its own parent"},
    {"children nested 100,000 deep", Run::Check, {{"scenes/Bad.json", Nested(100000)}}, "",
     "scenes/Bad.json: /objects/0" + [] {
       std::string pointer;
       // Runs 100 times, for i from 1 to 100. The root is level 1, so 100 steps down lead to level
       // 101, the first one beyond the limit and the one the error names.
       for (int i = 1; i < 101; ++i) pointer += "/children/0";
       return pointer;
     }() + ": objects nest deeper than 100 levels here; this one is not built"},
    {"parents chained deeper than 100 levels", Run::Check, {{"scenes/Bad.json", ParentChain(101)}}, "",
     "scenes/Bad.json: /objects/99/parent: under \"L100\", objects would nest deeper than 100 levels"},

    // Numbers beyond what a field holds.
    {"a position beyond 1e30", Run::Check, {{"scenes/Bad.json", Scene(R"({ "position": [1e31, 0] })")}}, "",
     "scenes/Bad.json: /objects/0/position/0: the number 1e+31 is beyond what a float field takes (-1e30 to 1e30)"},
    {"a rotation beyond 1e30", Run::Check, {{"scenes/Bad.json", Scene(R"({ "rotation": -4e38 })")}}, "",
     "scenes/Bad.json: /objects/0/rotation: the number -4e+38 is beyond what a float field takes (-1e30 to 1e30)"},
    {"a scale beyond 1e30", Run::Check, {{"scenes/Bad.json", Scene(R"({ "scale": [1, 1e300] })")}}, "",
     "scenes/Bad.json: /objects/0/scale/1: the number 1e+300 is beyond what a float field takes (-1e30 to 1e30)"},
    {"a mass beyond 1e30", Run::Check,
     {{"scenes/Bad.json", Scene(R"({ "components": [{ "type": "PhysicsBody", "mass": 1e35 }] })")}}, "",
     "scenes/Bad.json: /objects/0/components/0/mass: the number 1e+35 is beyond what a float field takes (-1e30 to "
     "1e30)"},
    {"a collider size beyond 1e30", Run::Check,
     {{"scenes/Bad.json", Scene(R"({ "components": [{ "type": "BoxCollider", "size": [2e30, 1] }] })")}}, "",
     "scenes/Bad.json: /objects/0/components/0/size/0: the number 2e+30 is beyond what a float field takes (-1e30 "
     "to 1e30)"},
    {"a whole number beyond 32 bits, written as 1e20", Run::Check,
     {{"scenes/Bad.json", Scene(R"({ "components": [{ "type": "SpriteRenderer", "sortingOrder": 1e20 }] })")}}, "",
     "scenes/Bad.json: /objects/0/components/0/sortingOrder: the number 1e+20 does not fit a whole-number field "
     "(-2147483648 to 2147483647)"},
    {"a whole number beyond 32 bits", Run::Check,
     {{"scenes/Bad.json", Scene(R"({ "components": [{ "type": "SpriteRenderer", "sortingOrder": 18446744073709551615 }] })")}},
     "",
     "scenes/Bad.json: /objects/0/components/0/sortingOrder: the number 18446744073709551615 does not fit a "
     "whole-number field (-2147483648 to 2147483647)"},
    {"a fraction where a whole number goes", Run::Check,
     {{"scenes/Bad.json", Scene(R"({ "components": [{ "type": "SpriteRenderer", "sortingOrder": 1.5 }] })")}}, "",
     "scenes/Bad.json: /objects/0/components/0/sortingOrder: expected an integer, got number 1.5"},
    {"a shape further than a million units from its body", Run::Play,
     {{"scenes/Bad.json", Scene(R"({ "name": "Wall", "scale": [1e20, 1], "components": [{ "type": "BoxCollider" }] })")}},
     "", "BoxCollider on Wall: a shape reaches further than 1000000 units from its body and takes no part in physics",
     0},
    {"a shape too thin for physics", Run::Play,
     {{"scenes/Bad.json", Scene(R"({ "name": "Sliver", "components": [{ "type": "BoxCollider", "size": [1, 0] }] })")}},
     "", "BoxCollider on Sliver: a shape is too small or malformed and takes no part in physics", 0},

    // Templates.
    {"a missing template", Run::Check, {{"scenes/Bad.json", Scene(R"({ "template": "templates/gone.json" })")}}, "",
     "scenes/Bad.json: /objects/0/template: missing asset file \"templates/gone.json\""},
    {"a template that includes itself", Run::Check,
     {{"templates/loop.json", R"({ "name": "Loop", "children": [{ "template": "templates/loop.json" }] })"}}, "",
     "templates/loop.json: /children/0/template: template \"templates/loop.json\" includes itself: "
     "templates/loop.json → templates/loop.json"},
    {"templates that include each other", Run::Check,
     {{"templates/a.json", R"({ "name": "A", "children": [{ "template": "templates/b.json" }] })"},
      {"templates/b.json", R"({ "name": "B", "children": [{ "template": "templates/a.json" }] })"}},
     "",
     "templates/b.json: /children/0/template: template \"templates/a.json\" includes itself: templates/a.json → "
     "templates/b.json → templates/a.json"},
    {"a scene that uses a template including itself", Run::Play,
     {{"templates/loop.json", R"({ "name": "Loop", "children": [{ "template": "templates/loop.json" }] })"},
      {"scenes/Bad.json", Scene(R"({ "template": "templates/loop.json" })")}},
     "",
     "templates/loop.json: /children/0/template: template \"templates/loop.json\" includes itself: "
     "templates/loop.json → templates/loop.json"},
    {"\"set\" on a component the template lacks", Run::Check,
     {{"templates/t.json", R"({ "name": "T" })"},
      {"scenes/Bad.json", Scene(R"({ "template": "templates/t.json", "set": { "Camera": {} } })")}},
     "", "scenes/Bad.json: /objects/0/set/Camera: \"T\" has no Camera"},

    // Event hooks.
    {"a hook on an object none of whose components has the method", Run::Check,
     {{"scenes/Bad.json",
       Scene(kButton + R"(, { "name": "B", "components": [{ "type": "UIButton", "onClick": [{ "target": "Boton", "method": "Jump" }] }] })")}},
     "", "scenes/Bad.json: /objects/1/components/0/onClick/0/target: no component of \"Boton\" has a method \"Jump\""},
    {"a hook on a component without the method", Run::Check,
     {{"scenes/Bad.json",
       Scene(R"({ "components": [{ "type": "UIButton", "onClick": [{ "target": "X#Camera", "method": "Jump" }] }] })")}},
     "", "scenes/Bad.json: /objects/0/components/0/onClick/0/target: Camera has no method \"Jump\""},
    {"a hook argument the method does not take", Run::Check,
     {{"scenes/Bad.json",
       Scene(R"({ "name": "T", "components": [{ "type": "UIText" }, { "type": "UIButton", "onClick": [{ "target": "T#UIText", "method": "SetText", "arg": 3 }] }] })")}},
     "", "scenes/Bad.json: /objects/0/components/1/onClick/0/target: UIText.SetText takes text"},
    {"a hook argument beyond 1e30", Run::Check,
     {{"scenes/Bad.json",
       Scene(R"({ "name": "S", "components": [{ "type": "UISlider" }, { "type": "UIButton", "onClick": [{ "target": "S#UISlider", "method": "SetValue", "arg": 1e31 }] }] })")}},
     "",
     "scenes/Bad.json: /objects/0/components/1/onClick/0/arg: the number 1e+31 is beyond what a float field takes "
     "(-1e30 to 1e30)"},

    // The build list.
    {"a build list without scenes", Run::Check, {{"build.json", R"({ "scenes": [] })"}}, "",
     "build.json: /scenes: the build list has no scene"},
    {"a build list naming a missing scene", Run::Check,
     {{"build.json", R"({ "scenes": ["scenes/Bad.json", "scenes/Gone.json"] })"}}, "",
     "build.json: /scenes/1: missing scene file \"scenes/Gone.json\""},

    // Project settings files.
    {"an input binding to an unknown key", Run::Check,
     {{"input.json", R"({ "buttons": { "Jump": { "keys": ["Spacebar"] } } })"}}, "",
     "input.json: /buttons/Jump/keys/0: expected a key name such as \"A\", \"Left\" or \"Space\", got \"Spacebar\""},
    {"input bindings that are no JSON", Run::Check, {{"input.json", "{ \"axes\": "}}, "",
     "input.json: /: bad JSON at line 1, column 11: syntax error while parsing value - unexpected end of input; "
     "expected '[', '{', or a literal"},
    {"sorting layers without Default", Run::Check, {{"render.json", R"({ "sortingLayers": ["Back", "Front"] })"}},
     "", "render.json: /sortingLayers: the sorting layers must include \"Default\""},
    {"an unknown key in the render settings", Run::Check, {{"render.json", R"({ "layers": [] })"}}, "",
     "render.json: /layers: unknown key \"layers\" of render settings"},

    {"a layer named twice", Run::Check, {{"physics.json", R"({ "layers": ["Default", "Default"] })"}}, "",
     "{dir}/physics.json: /layers/1: layer \"Default\" is listed twice"},
    {"gravity beyond 1e30", Run::Check, {{"physics.json", R"({ "layers": ["Default"], "gravity": [0, -1e31] })"}}, "",
     "{dir}/physics.json: /gravity/1: the number -1e+31 is beyond what a float field takes (-1e30 to 1e30)"},
    {"an unknown device setting", Run::Check, {{"settings.json", R"({ "ads": { "bannerUnit": "x" } })"}}, "",
     "settings.json: /ads/bannerUnit: unknown setting \"bannerUnit\"; known: \"unitIds\", \"bannerKeyword\", "
     "\"initializationDelay\", \"loads\", \"closeButtonDelay\", \"rewardAfter\", \"showFails\", \"autoClose\""},

    // Sprites and animation controllers.
    {"a pixel colour not in the palette", Run::Check, {{"sprites/s.txt", "frame a\nkz\n"}}, "",
     "sprites/s.txt:2: character 'k' is not in the palette"},
    {"rows of a frame of different lengths", Run::Check,
     {{"sprites/s.txt", "color k #1a1c2c\nframe a\nkk\nk\n"}}, "", "sprites/s.txt:2: rows of a frame differ in length"},
    {"a pixel size that is no positive number", Run::Check,
     {{"sprites/s.txt", "pixels-per-unit 0\ncolor k #1a1c2c\nframe a\nk\n"}}, "",
     "sprites/s.txt:1: pixels-per-unit expects a positive number"},
    {"a default state that is none", Run::Check,
     {{"anim/a.json", R"({ "clips": { "c": {} }, "states": { "A": { "clip": "c" } }, "defaultState": "B" })"}}, "",
     "anim/a.json: /defaultState: no state \"B\""},
    {"a state speed beyond 1e30", Run::Check,
     {{"anim/a.json", R"({ "clips": { "c": {} }, "states": { "A": { "clip": "c", "speed": 1e31 } }, "defaultState": "A" })"}},
     "", "anim/a.json: /states/A/speed: the number 1e+31 is beyond what a float field takes (-1e30 to 1e30)"},
    {"a frame index beyond 32 bits", Run::Check,
     {{"sprites/s.txt", "color k #1a1c2c\nframe a\nk\n"},
      {"anim/a.json",
       R"({ "clips": { "c": { "sprite": "sprites/s.txt", "frames": [99999999999] } }, "states": { "A": { "clip": "c" } }, "defaultState": "A" })"}},
     "", "anim/a.json: /clips/c/frames/0: the number 99999999999 does not fit a whole-number field (-2147483648 to 2147483647)"},
    {"an animation event no component takes", Run::Check,
     {{"anim/a.json",
       R"({ "clips": { "c": { "events": [{ "time": 0.5, "method": "Nadie" }] } }, "states": { "A": { "clip": "c" } }, "defaultState": "A" })"}},
     "", "anim/a.json: /clips/c/events/0/method: no component class has a method or sequence \"Nadie\""},
    {"a mixer group under a group that is not there", Run::Check,
     {{"assets/mixer.json", R"({ "type": "AudioMixer", "groups": [{ "name": "Music", "parent": "Master" }] })"}}, "",
     "assets/mixer.json: /groups/0/parent: no earlier group named \"Master\""},

    // Sounds.
    {"a WAV file at 1 Hz", Run::Check, {{"audio/low.wav", Wav(1, 40000)}}, "",
     "audio/low.wav: /: the sample rate 1 Hz is outside 8000 to 192000 Hz"},
    {"a WAV file of more than ten minutes", Run::Check, {{"audio/long.wav", Wav(8000, 8000 * 601)}}, "",
     "audio/long.wav: /: the sound lasts 601 s; a clip may last at most 600 s"},
    {"a file that is no WAV", Run::Check, {{"audio/text.wav", "hello"}}, "",
     "audio/text.wav: /: not a WAV file (no RIFF/WAVE header)"},
    {"a synthesized effect of more than 30 s", Run::Check, {{"audio/long.sfx.json", R"({ "sustain": 100 })"}}, "",
     "audio/long.sfx.json: /: the effect lasts 100.11 s (attack + sustain + release); an effect may last at most 30 s"},
    {"a negative envelope time", Run::Check, {{"audio/bad.sfx.json", R"({ "attack": -1 })"}}, "",
     "audio/bad.sfx.json: /attack: expected seconds from 0 to 30"},
    {"an unknown waveform", Run::Check, {{"audio/bad.sfx.json", R"({ "waveform": "organ" })"}}, "",
     "audio/bad.sfx.json: /waveform: expected one of \"square\" \"sine\" \"triangle\" \"saw\" \"noise\", got "
     "\"organ\""},
    {"a song at 0.001 beats per minute", Run::Check,
     {{"audio/slow.song.json", R"({ "tempo": 0.001, "tracks": [{ "notes": "C4" }] })"}}, "",
     "audio/slow.song.json: /tempo: a tempo of 0.001 beats per minute is outside 10 to 1000"},
    {"a song of more than ten minutes", Run::Check,
     {{"audio/long.song.json", R"({ "tempo": 10, "stepsPerBeat": 1, "tracks": [{ "notes": "C4)" + Rests(100) + R"(" }] })"}},
     "", "audio/long.song.json: /: the song lasts 606.05 s; a clip may last at most 600 s"},
    {"too many steps a beat", Run::Check,
     {{"audio/fast.song.json", R"({ "stepsPerBeat": 100, "tracks": [{ "notes": "C4" }] })"}}, "",
     "audio/fast.song.json: /stepsPerBeat: at most 64 steps a beat, got 100"},
    {"a note that is none", Run::Check, {{"audio/bad.song.json", R"({ "tracks": [{ "notes": "C4 H4" }] })"}}, "",
     "audio/bad.song.json: /tracks/0/notes: step 1: \"H4\" is not a note (C4, F#3, Bb2), a hold \"-\" or a rest \".\""},

    // Input scripts of headless runs.
    {"a script time that is nan", Run::Play, {{"script.txt", "nan button down Jump\n"}}, "--input {dir}/script.txt",
     "{dir}/script.txt:1: expected the time in seconds first: \"nan button down Jump\""},
    {"an axis value that is nan", Run::Play, {{"script.txt", "0 axis Horizontal nan\n"}}, "--input {dir}/script.txt",
     "{dir}/script.txt:1: expected an axis value from -1 to 1: \"0 axis Horizontal nan\""},
    {"a joystick value beyond 1", Run::Play, {{"script.txt", "0.5 joystick 2\n"}}, "--input {dir}/script.txt",
     "{dir}/script.txt:1: expected a joystick value from -1 to 1: \"0.5 joystick 2\""},
    {"an unknown axis", Run::Play, {{"script.txt", "0 axis Diagonal 1\n"}}, "--input {dir}/script.txt",
     "{dir}/script.txt:1: unknown axis \"Diagonal\" (content/input.json names Horizontal, Vertical): \"0 axis Diagonal 1\""},
    {"an unknown button", Run::Play, {{"script.txt", "# dash\n0 button down Dash\n"}}, "--input {dir}/script.txt",
     "{dir}/script.txt:2: unknown button \"Dash\" (content/input.json names AirJump, Cancel, Fire1, Fire2, Interact, Jump, Pause, Submit): \"0 button down "
     "Dash\""},
    {"an unknown key", Run::Play, {{"script.txt", "0 key down Spacebar\n"}}, "--input {dir}/script.txt",
     "{dir}/script.txt:1: unknown key \"Spacebar\": \"0 key down Spacebar\""},
    {"an unknown action", Run::Play, {{"script.txt", "0.5 jump now\n"}}, "--input {dir}/script.txt",
     "{dir}/script.txt:1: unknown action: \"0.5 jump now\""},
    {"a click on a missing object", Run::Play, {{"script.txt", "0 click Nowhere\n"}}, "--input {dir}/script.txt",
     "input script line 1: no object \"Nowhere\" in the scene"},
    {"a click on an inactive object", Run::Play,
     {{"scenes/Bad.json", Scene(R"({ "name": "Hidden", "active": false })")}, {"script.txt", "0 click Hidden\n"}},
     "--input {dir}/script.txt", "input script line 1: \"Hidden\" is inactive and takes no pointer"},
    {"a slider action on a button", Run::Play, {{"scenes/Bad.json", Scene(kButton)}, {"script.txt", "0 slider Boton 0.5\n"}},
     "--input {dir}/script.txt", "input script line 1: \"Boton\" has no slider to set"},

    // Runner arguments.
    {"a build index beyond the build list", Run::Args, {}, "--headless --scene 9",
     "LoadScene: build index 9 is outside the build list (0..0)"},
    {"a build index beyond any number", Run::Args, {}, "--headless --scene 99999999999",
     "--scene: build index 99999999999 is outside the build list (0..0)"},
    {"a scene name not in the build list", Run::Args, {}, "--headless --scene Nowhere",
     "LoadScene: no scene named \"Nowhere\" in the build list"},
    {"an empty scene", Run::Args, {}, "--headless --scene ''", "--scene: expects a value, got an empty one"},
    {"a frame time that is nan", Run::Args, {}, "--headless --dt nan",
     "--dt: expects seconds above 0 and at most 1, got nan"},
    {"a frame time of 0", Run::Args, {}, "--headless --dt 0", "--dt: expects seconds above 0 and at most 1, got 0"},
    {"an empty clock time", Run::Args, {}, "--headless --now ''", "--now: expects a value, got an empty one"},
    {"a clock time that is none", Run::Args, {}, "--headless --now yesterday",
     "--now expects local ISO-8601 time such as 2026-12-22T18:15:11, got \"yesterday\""},
    {"a negative frame count", Run::Args, {}, "--headless --frames -3",
     "--frames: expects a number 0 or above, got -3"},
    {"a negative seed", Run::Args, {}, "--headless --seed -1", "--seed: expects a number 0 or above, got -1"},
    {"a store init value beyond 32 bits", Run::Args, {{"init.json", R"({ "Vidas": { "int": 1e20 } })"}},
     "--headless --frames 1 --store-init {dir}/init.json",
     "{dir}/init.json: /Vidas/int: expected a whole number, got 1e+20"},
};
// clang-format on

struct Outcome {
  // Stays -1 when the command could not be started. No row expects that value, so such a run
  // cannot pass.
  int status = -1;
  std::vector<std::string> errors;
};

// GoogleTest makes a new fixture object for each row, and each gets its own folder, so rows share
// no files. SetUp fills the folder, RunGame runs the game on it and collects the error lines, and
// TearDown deletes it with the log inside.
class BadData : public ::testing::TestWithParam<BadInput> {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "platformer-bad-XXXXXX").string();
    // mkdtemp replaces the six X in the string itself, so it needs a buffer it may write to, and
    // `pattern` holds the real path only afterwards. If it fails, ASSERT_TRUE leaves SetUp and
    // GoogleTest does not run the test body.
    ASSERT_TRUE(mkdtemp(pattern.data()));
    dir_ = pattern;
    // These two files make a complete, correct content folder with a single scene. A row then adds
    // only its own mistake, which matters because a Check run must report one error and no more.
    // The single scene is also why the build index rows expect the range (0..0).
    Write("build.json", R"({ "scenes": ["scenes/Bad.json"] })");
    Write("scenes/Bad.json", Scene(""));
    for (const auto& [path, text] : GetParam().files) Write(path, text);
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Write(const std::string& path, const std::string& text) {
    // Makes folders such as scenes/ or audio/ when they are first needed; a folder that already
    // exists is no error.
    fs::create_directories((dir_ / path).parent_path());
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the game starts. Writing a std::string keeps its zero bytes, which the WAV rows need, and an
    // existing file is emptied first, so a row's version fully replaces a default.
    std::ofstream(dir_ / path, std::ios::binary) << text;
  }

  std::string InDir(std::string text) const {
    // 5 is the length of "{dir}". The search begins again at the start after each replacement, so
    // the loop ends only because the folder's path does not contain that mark itself.
    for (size_t at; (at = text.find("{dir}")) != std::string::npos;) text.replace(at, 5, dir_.string());
    return text;
  }

  // Builds one command line from the row, runs it to its end and turns its output into a list of
  // messages. Check rows are read from standard output, Play rows from the log file, and Args rows
  // from both output streams together.
  Outcome RunGame() const {
    const BadInput& row = GetParam();
    const std::string log = (dir_ / "log.txt").string();
    // PLATFORMER_BINARY comes from the build as a string. The row's arguments go through InDir
    // first, so "--input {dir}/script.txt" points into this test's folder.
    std::string command = std::string(PLATFORMER_BINARY) + " --content " + dir_.string() + " " + InDir(row.args);
    // Standard error is dropped here, so only what the check prints as its result is compared. A
    // Play run drops both streams, because its log has the lines, and stops after 5 frames. An
    // Args run gets no extra flags, so those rows bring their own, such as --headless.
    if (row.run == Run::Check) command += " --check-content 2>/dev/null";
    else if (row.run == Run::Play) command += " --headless --frames 5 --log " + log + " >/dev/null 2>&1";
    else command += " 2>&1";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return outcome;
    std::string out;
    char buffer[4096];
    // Reads until the command closes its end of the pipe. This has to come before pclose: a
    // command with more output than the pipe holds would wait for a reader. `n` is used as the
    // length because a block need not be full or end in a zero.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    int status = pclose(pipe);
    // pclose returns a wait status, not the exit code, so the code has to be taken out of it. A
    // command ended by a signal has no exit code and gives -1, which fails every row.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (row.run == Run::Play) {
      std::ifstream in(log);
      // The pipe is empty in a Play run, so the log takes its place. If the game wrote no log, the
      // text stays empty, no error is collected, and the test fails on the empty list.
      out.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
      // rfind with position 0 looks only at the start of the line, and 7 is the length of "error:
      // ". So "error: --dt: expects ..." is stored as "--dt: expects ...". Args runs also keep
      // lines without that prefix, except empty ones and those starting with "info: "; the other
      // runs ignore them.
      if (line.rfind("error: ", 0) == 0) outcome.errors.push_back(line.substr(7));
      else if (row.run == Run::Args && !line.empty() && line.rfind("info: ", 0) != 0) outcome.errors.push_back(line);
    }
    return outcome;
  }

  fs::path dir_;
};

// Runs once for each row of kRows. The exit status is checked with EXPECT, so a wrong one does not
// hide the comparison of the messages. Most rows expect 1; the two rows about shapes expect 0,
// since the game reports the shape and plays on.
TEST_P(BadData, GetsItsErrorLineAndAFailingExit) {
  const BadInput& row = GetParam();
  Outcome outcome = RunGame();
  EXPECT_EQ(outcome.status, row.status);
  // ASSERT stops the test here, because the Play and Args branch reads errors[0], which must
  // exist.
  ASSERT_FALSE(outcome.errors.empty());
  if (row.run == Run::Check) {
    // One line for the mistake, nothing else.
    EXPECT_EQ(outcome.errors, std::vector<std::string>{InDir(row.error)});
  } else {
    // Only the first message has to match, so the game may report further errors that follow from
    // the same mistake.
    EXPECT_EQ(outcome.errors[0], InDir(row.error));
  }
}

// The rows become tests when the program starts, after kRows in the same file has been filled. The
// function at the end builds each test's name from its row.
INSTANTIATE_TEST_SUITE_P(Table, BadData, ::testing::ValuesIn(kRows), [](const auto& info) {
  // The index keeps names unique even if two rows had the same description; the first row becomes
  // "0_a_syntax_error". A row added in the middle therefore renumbers the tests after it.
  std::string name = std::to_string(info.index) + "_" + info.param.what;
  // GoogleTest accepts only letters, digits and underscores in these names, so blanks, quotes and
  // commas are replaced. The cast matters because isalnum is undefined for negative values, which
  // a plain char can have.
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
});

// docs/bad-data.md lists each case with its error line, as designers meet them.
TEST(BadDataDocs, ListEveryCaseWithItsErrorLine) {
  // The path starts from the content folder given by the build, so the test does not depend on the
  // directory it is started in.
  std::ifstream in(std::string(PLATFORMER_CONTENT_DIR) + "/../docs/bad-data.md");
  ASSERT_TRUE(in) << "docs/bad-data.md is missing";
  // The extra parentheses around the first argument keep this from being read as the declaration
  // of a function.
  const std::string doc((std::istreambuf_iterator<char>(in)), {});
  // Goes from the table to the document: a row that the document lacks fails the test. EXPECT lets
  // the loop go on, so one run names all the rows that are out of step.
  for (const BadInput& row : kRows) {
    EXPECT_NE(doc.find(row.what), std::string::npos) << "docs/bad-data.md does not name the case: " << row.what;
    std::string error = row.error;
    // The document writes DIR where a row has "{dir}", as the real folder changes from run to run.
    for (size_t at; (at = error.find("{dir}")) != std::string::npos;) error.replace(at, 5, "DIR");
    // This is for the row nested 100,000 deep: its pointer repeats "/children/0" 100 times, 1,100
    // characters in all. The last 100 characters are the message of 65 and 35 of the pointer, so
    // the document has to show at least the last three steps in full.
    if (error.size() > 200) error = error.substr(error.size() - 100);  // the deep pointer is shortened there
    EXPECT_NE(doc.find(error), std::string::npos)
        << "docs/bad-data.md lacks the line for " << row.what << ": " << error;
  }
}

}  // namespace
