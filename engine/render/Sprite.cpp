/*
 * Builds sprite sheets from text pixel art or PNG images, and turns sprite references in JSON into
 * a sheet and a frame index. LoadAsset picks the route by file extension, and for a PNG first
 * reads the optional layout file beside it. Both routes end in FromPixels, which takes tightly
 * packed RGBA frames, copies each into a padded cell of one atlas and then fills the padding.
 * Content problems are reported through the LoadContext and give a null sheet.
 */
#include "engine/render/Sprite.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/scene/ContentCheck.h"
#include "engine/core/JsonFile.h"

namespace engine {
namespace {

constexpr int kMaxAtlasWidth = 2048;
constexpr char kTransparent = '.';

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Splits "word rest" at the first run of blanks.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view line) {
  // Expects a trimmed line: a leading blank would give an empty first word. Without a blank the
  // rest is empty, which the number parsers then refuse as a missing value.
  size_t end = line.find_first_of(" \t");
  if (end == std::string_view::npos) return {line, {}};
  return {line.substr(0, end), Trim(line.substr(end))};
}

#if defined(__cpp_lib_to_chars)
// The whole text must be a number, so "16x" and empty text fail. As "16x" still stores 16 in
// `out`, use `out` only when the result is true.
bool ParseFloat(std::string_view text, float& out) {
  auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  return r.ec == std::errc() && r.ptr == text.data() + text.size();
}
#else
// The browser build's C++ library converts integers only; strtof takes the same decimal
// forms once the ones it alone accepts (a sign '+', leading blanks, hexadecimal) are refused.
bool ParseFloat(std::string_view text, float& out) {
  if (text.empty() || text.front() == '+' || std::isspace(static_cast<unsigned char>(text.front())) ||
      text.find_first_of("xX") != std::string_view::npos)
    return false;
  // strtof needs a terminating zero, which a string_view into the middle of a file does not have.
  const std::string copy(text);
  char* end = nullptr;
  // strtof sets errno on a range error but does not clear it on success, so an older value would
  // look like a failure.
  errno = 0;
  const float value = std::strtof(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
  out = value;
  return true;
}
#endif

bool ParseInt(std::string_view text, int& out) {
  auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#RRGGBB" or "#RRGGBBAA" → RGBA bytes.
bool ParseHexColor(std::string_view text, std::array<uint8_t, 4>& out) {
  if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return false;
  // The short form has no alpha digits, so it stays opaque; the long form overwrites this.
  out[3] = 255;
  // Each step reads the two digits after position i: "#FF8000" gives out[0] = 255 at i = 0, out[1]
  // = 128 at i = 2 and out[2] = 0 at i = 4.
  for (size_t i = 0; i + 1 < text.size(); i += 2) {
    int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
    if (hi < 0 || lo < 0) return false;
    out[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return true;
}

bool ParseTwoFloats(std::string_view text, Vec2& out) {
  auto [a, b] = SplitWord(text);
  return ParseFloat(a, out.x) && ParseFloat(b, out.y);
}

// Reads the text sprite format line by line; errors name "FILE:LINE".
class TextSheetParser {
 public:
  TextSheetParser(const std::string& source, LoadContext& ctx) : source_(source), ctx_(ctx) {}

  // Parsing goes on after an error, so one load reports as many mistakes as it can; a single error
  // is enough to return null.
  std::unique_ptr<SpriteSheet> Run(std::string_view text) {
    size_t pos = 0;
    while (pos <= text.size()) {
      size_t end = text.find('\n', pos);
      if (end == std::string_view::npos) end = text.size();
      ++lineNumber_;
      Line(Trim(text.substr(pos, end - pos)));
      pos = end + 1;
    }
    // No "frame" line follows the last frame, so it is closed and checked here.
    EndFrame();
    if (frames_.empty() && !failed_) Error("no frames (a frame starts with a line \"frame\" or \"frame NAME\")");
    if (failed_) return nullptr;

    std::vector<uint8_t> pixels;
    pixels.reserve(frames_.size() * width_ * height_ * 4);
    for (const ParsedFrame& f : frames_)
      for (const std::string& row : f.rows)
        for (char c : row) {
          // Each character has a palette entry by now: GridRow marks the parse as failed for an
          // unknown one, and a failed parse has already returned.
          const auto& rgba = palette_[c];
          pixels.insert(pixels.end(), rgba.begin(), rgba.end());
        }
    auto sheet =
        SpriteSheet::FromPixels(width_, height_, static_cast<int>(frames_.size()), pixels, pixelsPerUnit_, pivot_);
    // Parse copies these into the sheet's frames by the same index. They are filled only when the
    // parse succeeds.
    names_.resize(frames_.size());
    for (size_t i = 0; i < frames_.size(); ++i) names_[i] = frames_[i].name;
    return sheet;
  }

  const std::vector<std::string>& Names() const { return names_; }

 private:
  struct ParsedFrame {
    std::string name;
    // Line that opened the frame, used for errors found only once the frame ends.
    int line = 0;
    std::vector<std::string> rows;
  };

  void Error(std::string_view what) {
    failed_ = true;
    ctx_.AddLine(source_ + ":" + std::to_string(lineNumber_) + ": " + std::string(what));
  }

  void Line(std::string_view line) {
    // Applies inside frames too, so a grid row cannot begin with '#'.
    if (line.empty() || line[0] == '#') return;
    auto [word, rest] = SplitWord(line);
    // Tested before grid rows, because this line is what ends the current frame.
    if (word == "frame") return StartFrame(rest);
    // After the first "frame" line there is no way back to the header: size, pivot and colors must
    // come before it, as later lines are taken as grid rows.
    if (inFrame_) {
      if (rest.empty()) return GridRow(word);
      return Error("a grid row has no blanks; got \"" + std::string(line) + "\"");
    }
    if (word == "pixels-per-unit") {
      if (!ParseFloat(rest, pixelsPerUnit_) || pixelsPerUnit_ <= 0) Error("pixels-per-unit expects a positive number");
    } else if (word == "pivot") {
      if (!ParseTwoFloats(rest, pivot_)) Error("pivot expects two numbers, x and y from the bottom-left (0..1)");
    } else if (word == "size") {
      auto [w, h] = SplitWord(rest);
      if (!ParseInt(w, declaredWidth_) || !ParseInt(h, declaredHeight_) || declaredWidth_ <= 0 || declaredHeight_ <= 0)
        Error("size expects two positive whole numbers, width and height");
    } else if (word == "color") {
      Color(rest);
    } else {
      Error("unknown line \"" + std::string(line) + "\" (expected color, size, pivot, pixels-per-unit or frame)");
    }
  }

  void Color(std::string_view rest) {
    auto [key, value] = SplitWord(rest);
    // '.' is already the transparent pixel, and a row starting with '#' would be skipped as a
    // comment.
    if (key.size() != 1 || key[0] == kTransparent || key[0] == '#')
      return Error("color expects one character other than '.' and '#', then #RRGGBB or #RRGGBBAA");
    if (palette_.count(key[0])) return Error("color '" + std::string(key) + "' is defined twice");
    std::array<uint8_t, 4> rgba{255, 0, 255, 255};
    // A bad colour still defines its character, so the grids that use it raise no more errors.
    if (!ParseHexColor(value, rgba)) Error("color '" + std::string(key) + "' expects #RRGGBB or #RRGGBBAA");
    palette_[key[0]] = rgba;
  }

  void StartFrame(std::string_view name) {
    // Must come before the push_back below, since EndFrame checks frames_.back().
    EndFrame();
    inFrame_ = true;
    // Unnamed frames may repeat. A duplicate name is reported, but the frame is still added so
    // that its rows have a place to go.
    for (const ParsedFrame& f : frames_)
      if (!name.empty() && f.name == name) Error("frame name \"" + std::string(name) + "\" is used twice");
    frames_.push_back({std::string(name), lineNumber_, {}});
  }

  // A row with an unknown character is still counted, so the frame's size checks stay quiet.
  void GridRow(std::string_view row) {
    for (char c : row)
      if (!palette_.count(c)) {
        Error(std::string("character '") + c + "' is not in the palette");
        break;
      }
    frames_.back().rows.emplace_back(row);
  }

  // Checks the finished frame and settles the sheet's frame size: a declared size wins, otherwise
  // the first frame with rows sets it. If the first frame has 16 rows of 12 characters, the sheet
  // is 12x16 and a later 12x15 frame is an error. Does nothing when no frame is open.
  void EndFrame() {
    if (!inFrame_) return;
    inFrame_ = false;
    ParsedFrame& f = frames_.back();
    int saved = lineNumber_;
    // Error reports lineNumber_, so it points at the frame's opening line during these checks and
    // is put back afterwards.
    lineNumber_ = f.line;
    if (f.rows.empty()) {
      Error("frame has no rows");
    } else {
      int w = static_cast<int>(f.rows[0].size());
      int h = static_cast<int>(f.rows.size());
      for (const std::string& r : f.rows)
        if (static_cast<int>(r.size()) != w) {
          Error("rows of a frame differ in length");
          break;
        }
      // A width_ of zero means the size is not settled yet.
      if (width_ == 0 && declaredWidth_ > 0) width_ = declaredWidth_, height_ = declaredHeight_;
      if (width_ == 0) width_ = w, height_ = h;
      if (w != width_ || h != height_)
        Error("frame is " + std::to_string(w) + "x" + std::to_string(h) + ", the sheet's frames are " +
              std::to_string(width_) + "x" + std::to_string(height_));
    }
    lineNumber_ = saved;
  }

  // Held by reference: the caller's string must outlive the parser.
  const std::string& source_;
  LoadContext& ctx_;
  int lineNumber_ = 0;
  bool failed_ = false;
  bool inFrame_ = false;
  // Having '.' here from the start lets GridRow accept it like a defined color.
  std::map<char, std::array<uint8_t, 4>> palette_{{kTransparent, {0, 0, 0, 0}}};
  std::vector<ParsedFrame> frames_;
  std::vector<std::string> names_;
  int declaredWidth_ = 0, declaredHeight_ = 0;
  int width_ = 0, height_ = 0;
  float pixelsPerUnit_ = 16;
  Vec2 pivot_{0.5f, 0.5f};
};

bool ReadWholeFile(const std::filesystem::path& file, std::string& out) {
  // Binary mode keeps the bytes as stored; Trim later drops a '\r' left before a newline.
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

}  // namespace

// Each frame sits in a cell one pixel larger on every side, filled with copies of the frame's
// edge pixels: a scaled draw that samples just past a frame's edge then reads the frame's own
// colour instead of its neighbour's, so tiles and sprites never show seams.
void SpriteSheet::AllocateAtlas(int frameCount) {
  assert(width_ > 0 && height_ > 0 && frameCount > 0);
  // One border pixel on each side adds two to both dimensions.
  const int cellW = width_ + 2, cellH = height_ + 2;
  // With 200 frames of 16x16 a cell is 18 wide, so 2048 / 18 = 113 columns fit and two rows are
  // needed: the atlas is 2034x36. A frame too wide for the limit still gets one column, and the
  // atlas is then wider than the limit.
  int columns = std::max(1, std::min(frameCount, kMaxAtlasWidth / cellW));
  int rows = (frameCount + columns - 1) / columns;
  atlasWidth_ = columns * cellW;
  atlasHeight_ = rows * cellH;
  // Cells left over in the last row stay fully transparent. The cast comes first so that the
  // product is not computed in int.
  atlas_.assign(static_cast<size_t>(atlasWidth_) * atlasHeight_ * 4, 0);
  frames_.resize(frameCount);
  // The + 1 steps over the border, so a rect covers only the frame itself. In the 113-column
  // example, frame 114 is in column 1, row 1 and starts at (19, 19).
  for (int i = 0; i < frameCount; ++i)
    frames_[i].rect = {(i % columns) * cellW + 1, (i / columns) * cellH + 1, width_, height_};
}

// Needs the frames' own pixels in place, so it runs after they are copied.
void SpriteSheet::ExtrudeEdges() {
  for (int f = 0; f < FrameCount(); ++f) {
    for (int y = -1; y <= height_; ++y)
      for (int x = -1; x <= width_; ++x) {
        if (x >= 0 && x < width_ && y >= 0 && y < height_) continue;
        // Clamping finds the nearest pixel inside the frame: the corner (-1, -1) copies (0, 0),
        // and (width_, 3) copies (width_ - 1, 3).
        const uint8_t* edge = FramePixel(f, std::clamp(x, 0, width_ - 1), std::clamp(y, 0, height_ - 1));
        std::copy(edge, edge + 4, FramePixel(f, x, y));
      }
  }
}

// x may run from -1 to width_ and y from -1 to height_, which reaches the border. The rect starts
// at 1 or more, so -1 stays within the atlas.
uint8_t* SpriteSheet::FramePixel(int frame, int x, int y) {
  const PixelRect& r = frames_[frame].rect;
  return &atlas_[(static_cast<size_t>(r.y + y) * atlasWidth_ + r.x + x) * 4];
}

namespace {
// Only grows: FromPixels raises it for each new sheet, and nothing here lowers it when a sheet
// goes away.
float g_largestWorldSide = 0;
}

float SpriteSheet::LargestWorldSide() { return g_largestWorldSide; }

std::unique_ptr<SpriteSheet> SpriteSheet::FromPixels(int width, int height, int frameCount,
                                                     const std::vector<uint8_t>& frames, float pixelsPerUnit,
                                                     Vec2 pivot) {
  // `frames` holds the frames one after another, each row by row with no padding, four bytes a
  // pixel.
  assert(frames.size() == static_cast<size_t>(width) * height * frameCount * 4);
  auto sheet = std::make_unique<SpriteSheet>();
  sheet->width_ = width;
  sheet->height_ = height;
  sheet->pixelsPerUnit_ = pixelsPerUnit;
  sheet->pivot_ = pivot;
  sheet->AllocateAtlas(frameCount);
  const uint8_t* src = frames.data();
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  // Source rows are contiguous but atlas rows are atlasWidth_ pixels apart, so the copy goes row
  // by row while src walks straight through.
  for (int f = 0; f < frameCount; ++f)
    for (int y = 0; y < height; ++y, src += rowBytes) std::copy(src, src + rowBytes, sheet->FramePixel(f, 0, y));
  sheet->ExtrudeEdges();
  Vec2 size = sheet->WorldSize();
  g_largestWorldSide = std::max({g_largestWorldSide, std::abs(size.x), std::abs(size.y)});
  return sheet;
}

std::unique_ptr<SpriteSheet> SpriteSheet::Parse(std::string_view text, const std::string& source, LoadContext& ctx) {
  TextSheetParser parser(source, ctx);
  auto sheet = parser.Run(text);
  if (sheet)
    for (int i = 0; i < sheet->FrameCount(); ++i) sheet->frames_[i].name = parser.Names()[i];
  return sheet;
}

namespace {

// A PNG is one frame, or a grid of frames when a file with the same name and ".json" added
// ("hero.png.json") gives frameWidth and frameHeight.
struct PngLayout {
  // Zero means the full image in that direction.
  int frameWidth = 0, frameHeight = 0;
  float pixelsPerUnit = 16;
  Vec2 pivot{0.5f, 0.5f};
  std::vector<std::string> names;
};

}  // namespace

std::unique_ptr<SpriteSheet> SpriteSheet::LoadAsset(const std::string& path, const std::filesystem::path& file,
                                                    LoadContext& ctx) {
  std::string ext = file.extension().string();
  // The unsigned char parameter matters: tolower is undefined for negative values other than EOF.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  if (ext == ".txt") {
    std::string text;
    if (!ReadWholeFile(file, text)) {
      ctx.Error("cannot read the sprite file");
      return nullptr;
    }
    return Parse(text, path, ctx);
  }
  if (ext != ".png") {
    ctx.Error("a sprite sheet is a .txt pixel-art file or a .png image");
    return nullptr;
  }

  PngLayout layout;
  std::filesystem::path metaFile = file;
  // += appends to the file name instead of replacing the extension: "hero.png" becomes
  // "hero.png.json".
  metaFile += ".json";
  std::error_code ec;
  if (std::filesystem::is_regular_file(metaFile, ec)) {
    // A separate list lets messages name the layout file, and shows whether the layout itself had
    // problems.
    std::vector<std::string> errors;
    LoadContext meta(path + ".json", &errors);
    auto json = ReadJsonFile(metaFile, meta);
    if (json) {
      CheckKeys(*json, {"frameWidth", "frameHeight", "pixelsPerUnit", "pivot", "names"}, meta, "sprite layout");
      // Reads one optional key with the codec of the target's type; an absent key keeps the
      // default in PngLayout.
      auto read = [&](const char* key, auto& out) {
        if (!json->contains(key)) return;
        LoadContext::Scope scope(meta, key);
        FieldCodec<std::remove_reference_t<decltype(out)>>::Read((*json)[key], out, meta);
      };
      read("frameWidth", layout.frameWidth);
      read("frameHeight", layout.frameHeight);
      read("pixelsPerUnit", layout.pixelsPerUnit);
      read("pivot", layout.pivot);
      read("names", layout.names);
      if (layout.pixelsPerUnit <= 0) meta.ErrorAt("pixelsPerUnit", "expected a positive number");
      if (layout.frameWidth < 0 || layout.frameHeight < 0) meta.Error("frame sizes cannot be negative");
    }
    for (std::string& e : errors) ctx.AddLine(std::move(e));
    // The strings were moved out above, but the vector keeps its size, so this still tells whether
    // there were errors.
    if (!errors.empty()) return nullptr;
  }

  int w = 0, h = 0;
  if (!ImageSize(file, w, h)) {
    ctx.Error(std::string("cannot decode the PNG image: ") + stbi_failure_reason());
    return nullptr;
  }
  // A 64x32 image with only frameWidth 16 gives four frames of 16x32.
  int fw = layout.frameWidth > 0 ? layout.frameWidth : w;
  int fh = layout.frameHeight > 0 ? layout.frameHeight : h;
  // Stricter than LoadImageGrid, which leaves out pixels that do not fill a whole frame.
  if (w % fw != 0 || h % fh != 0) {
    ctx.Error("the image (" + std::to_string(w) + "x" + std::to_string(h) + ") is not a whole number of " +
              std::to_string(fw) + "x" + std::to_string(fh) + " frames");
    return nullptr;
  }
  auto sheet = LoadImageGrid(file, fw, fh, 0, 0, layout.pixelsPerUnit, layout.pivot, ctx);
  if (!sheet) return nullptr;
  const int count = sheet->FrameCount();
  // Fewer names than frames is fine: the names go to the first frames in order.
  if (layout.names.size() > static_cast<size_t>(count)) {
    ctx.Error("the layout names " + std::to_string(layout.names.size()) + " frames, the image has " +
              std::to_string(count));
    return nullptr;
  }
  for (size_t i = 0; i < layout.names.size(); ++i) sheet->frames_[i].name = layout.names[i];
  return sheet;
}

bool SpriteSheet::ImageSize(const std::filesystem::path& file, int& width, int& height) {
  int channels = 0;
  return stbi_info(file.string().c_str(), &width, &height, &channels) != 0;
}

std::unique_ptr<SpriteSheet> SpriteSheet::LoadImageGrid(const std::filesystem::path& file, int frameWidth,
                                                        int frameHeight, int margin, int spacing, float pixelsPerUnit,
                                                        Vec2 pivot, LoadContext& ctx) {
  int w = 0, h = 0, channels = 0;
  // The last argument makes stb_image deliver four channels whatever the file holds, so the copy
  // below can count on four bytes a pixel.
  stbi_uc* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
  if (!data) {
    ctx.Error(std::string("cannot decode the PNG image: ") + stbi_failure_reason());
    return nullptr;
  }
  // There is no gap after the last column, so one spacing is added before dividing. Four 16-pixel
  // columns with margin 1 and spacing 1 take 69 pixels: (69 - 2 + 1) / 17 = 4.
  const int columns = frameWidth > 0 ? (w - 2 * margin + spacing) / (frameWidth + spacing) : 0;
  const int rows = frameHeight > 0 ? (h - 2 * margin + spacing) / (frameHeight + spacing) : 0;
  if (columns <= 0 || rows <= 0) {
    // The decoded image is owned here and must be released on this exit as well as after the copy.
    stbi_image_free(data);
    ctx.Error("the image (" + std::to_string(w) + "x" + std::to_string(h) + ") holds no " + std::to_string(frameWidth) +
              "x" + std::to_string(frameHeight) + " frame");
    return nullptr;
  }
  const int count = columns * rows;
  std::vector<uint8_t> frames(static_cast<size_t>(frameWidth) * frameHeight * 4 * count);
  uint8_t* dst = frames.data();
  for (int f = 0; f < count; ++f) {
    // Frames are numbered left to right, then down. With four columns, frame size 16, margin 1 and
    // spacing 1, frame 5 is in column 1, row 1 and starts at (18, 18).
    int fx = margin + (f % columns) * (frameWidth + spacing), fy = margin + (f / columns) * (frameHeight + spacing);
    const size_t rowBytes = static_cast<size_t>(frameWidth) * 4;
    for (int y = 0; y < frameHeight; ++y, dst += rowBytes) {
      const stbi_uc* src = data + (static_cast<size_t>(fy + y) * w + fx) * 4;
      std::copy(src, src + rowBytes, dst);
    }
  }
  stbi_image_free(data);
  return FromPixels(frameWidth, frameHeight, count, frames, pixelsPerUnit, pivot);
}

// Gives the lowest index when a name occurs more than once, and -1 when there is no match.
int SpriteSheet::FrameIndex(std::string_view name) const {
  for (int i = 0; i < FrameCount(); ++i)
    if (frames_[i].name == name) return i;
  return -1;
}

uint32_t SpriteSheet::Pixel(int frame, int x, int y) const {
  const PixelRect& r = frames_[frame].rect;
  const uint8_t* p = &atlas_[(static_cast<size_t>(r.y + y) * atlasWidth_ + r.x + x) * 4];
  // Packed as 0xRRGGBBAA, so opaque red is 0xFF0000FF.
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

namespace {
// Registered during static initialization. The check loads the file as a sheet, so loading errors
// show up as content errors.
const bool kSpriteContent [[maybe_unused]] =
    RegisterContentKind("sprites", {".txt", ".png"},
                        [](const std::string& path, LoadContext& ctx) { Assets::Get<SpriteSheet>(path, &ctx); });
}  // namespace

void FieldCodec<SpriteFrame>::Read(const Json& j, SpriteFrame& out, LoadContext& ctx) {
  if (j.is_null()) {
    // A JSON null clears the sprite, while the error paths below leave `out` unchanged.
    out = {};
    return;
  }
  if (!j.is_string()) return ctx.Error(Expected("a sprite \"sprites/x.txt\" or \"sprites/x.txt#frame\"", j));
  const std::string text = j.get<std::string>();
  const size_t hash = text.find('#');
  // Without a '#', hash is npos and substr returns the whole text; the index then stays 0, the
  // first frame.
  const std::string path = text.substr(0, hash);
  const SpriteSheet* sheet = Assets::Get<SpriteSheet>(path, &ctx);
  if (!sheet) return;
  int index = 0;
  if (hash != std::string::npos) {
    const std::string frame = text.substr(hash + 1);
    // Text made only of digits is an index, so "#3" means frame 3 even if some frame is named "3";
    // other text is looked up by name.
    const bool numeric = !frame.empty() && frame.find_first_not_of("0123456789") == std::string::npos;
    index = numeric ? std::atoi(frame.c_str()) : sheet->FrameIndex(frame);
    // Covers both an index beyond the sheet and the -1 of an unknown name.
    if (!sheet->HasFrame(index))
      return ctx.Error(path + " has no frame \"" + frame + "\" (it has " + std::to_string(sheet->FrameCount()) + ")");
  }
  out = {sheet, index};
}

Json FieldCodec<SpriteFrame>::Write(const SpriteFrame& v) {
  if (!v.sheet) return nullptr;
  // Writes the index, not the name, so unnamed frames can be read back too.
  return v.sheet->Path() + "#" + std::to_string(v.index);
}

}  // namespace engine
