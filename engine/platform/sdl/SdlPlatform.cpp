/*
 * Runs the window, renderer, sound output and device input on SDL2. Open builds them and Close
 * takes them down. In a frame, PollInput turns SDL events into pointer calls and device state,
 * FilterInput offers navigation commands to the ad and service screens, and Present composes a
 * draw list and paints it. Pointers are offered to the ad overlay, then the service screens, then
 * the scene's UI. The letterbox set by Present serves both drawing and the mapping of pointers
 * back to the logical screen.
 */
#include "engine/platform/sdl/SdlPlatform.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <stb/stb_image_write.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevices.h"
#include "engine/input/NavigationInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/screens/AdOverlay.h"
#include "engine/platform/screens/ServiceScreens.h"
#include "engine/platform/services/Services.h"
#include "engine/platform/sdl/ColliderOverlay.h"
#include "engine/core/FrameProfile.h"
#include "engine/render/DebugOverlay.h"
#include "engine/render/ProfileOverlay.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/FrameComposer.h"
#include "engine/ui/InputRecorder.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

constexpr int kMousePointer = 0;
// Fingers count from 1 so that none shares an id with the mouse; -1 stands for no pointer.
constexpr int kFirstTouchPointer = 1;
constexpr int kTextCacheFrames = 120;  // a text not drawn for this many frames gives up its texture
// On reaching this count Font closes all its fonts at once. Texts already rendered keep their
// textures, which do not need the font.
constexpr size_t kMaxFontSizes = 24;
// A stick pushed this far (of 32767) is a player on the controller, not its drift.
constexpr int kStickInUse = 16000;
// Where presses the game held are let go when an ad takes the screen: over nothing, so no
// button under the ad counts it as a click.
constexpr Vec2 kNowhere{-1e6f, -1e6f};

AdsService& Ads() { return Services::Get().Ads(); }
ConsentService& Consent() { return Services::Get().Consent(); }
AppUpdateService& Updates() { return Services::Get().Updates(); }

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// SDL calls this on its own audio thread. A stereo frame is two floats, 8 bytes, so a buffer of
// 4096 bytes asks for 512 frames.
void AudioCallback(void*, Uint8* stream, int bytes) {
  AudioEngine::Render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

// The sound system's own libraries print their search for a device straight to stderr (a
// machine without a sound card gets a screenful of it); while a device is looked for, that
// goes nowhere. What matters is told in one log line after.
class QuietStderr {
 public:
  QuietStderr() {
    // What is already buffered belongs to the real stderr, so it goes out before the switch.
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    std::FILE* sink = std::fopen("/dev/null", "w");
    // Redirects only when the old descriptor was saved, or the destructor could not bring it back.
    // dup2 makes a copy of its own, so the sink can be closed right after.
    if (saved_ >= 0 && sink) dup2(fileno(sink), STDERR_FILENO);
    if (sink) std::fclose(sink);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    // Text buffered while quiet must leave before the real stderr returns, or it would show up
    // there.
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  // A copy would restore and close the same saved descriptor a second time.
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

// Where the screen sits in the window: scaled to fit and centred. The screen takes the
// window's shape (Screen::FitWindow), so what is left around it is under a pixel wide.
struct Letterbox {
  float scale = 1, x = 0, y = 0, w = 0, h = 0;
  // Logical rectangle to output pixels: at scale 1.5 with x at 0, a left edge of 100 lands on 150.
  SDL_FRect Map(float lx, float ly, float lw, float lh) const {
    return {x + lx * scale, y + ly * scale, lw * scale, lh * scale};
  }
  Vec2 ToLogical(float px, float py) const { return {(px - x) / scale, (py - y) / scale}; }
  // The same rectangle with its edges on whole output pixels. Neighbours that share an edge
  // (tiles, a bar and its fill) then share it to the pixel at any scale: rounding each
  // rectangle's position and size on its own would leave gaps or overlaps between them.
  // Edges exactly half way between pixels are common (a camera size of 4.2 on 720 lines is
  // 600/7 pixels a unit), and the two neighbours compute the same edge along different float
  // paths, a hair either side of the half: rounding a little below the half puts both on the
  // same pixel.
  static float SnapEdge(float v) { return std::floor(v + 0.5f - 1.0f / 256); }
  // The size comes from the snapped edges, not from rounding the width. From 10.2 to 15.6 gives
  // left 10 and width 6, and a neighbour starting at 15.6 begins on 16. A rectangle much thinner
  // than a pixel can end up with no width.
  SDL_FRect MapSnapped(float lx, float ly, float lw, float lh) const {
    SDL_FRect r = Map(lx, ly, lw, lh);
    const float left = SnapEdge(r.x), top = SnapEdge(r.y);
    return {left, top, SnapEdge(r.x + r.w) - left, SnapEdge(r.y + r.h) - top};
  }
  Vec2 ToOutput(Vec2 logical) const { return {x + logical.x * scale, y + logical.y * scale}; }
};

}  // namespace

// Holds the SDL objects the platform owns. A null or zero handle means not open, which lets
// Shutdown follow an Open that failed half way.
struct SdlPlatform::Impl {
  PlatformOptions options;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_AudioDeviceID audio = 0;
  // Not owned: the caller of SetRecorder keeps it alive while it is set.
  InputRecorder* recorder = nullptr;  // --record: each frame's device input
  bool sdlStarted = false, ttfStarted = false;
  bool quit = false;
  bool fullscreen = false;
  bool vsync = false;
  // Counter value after the last present; 0 until the first frame has been shown.
  Uint64 lastPresent = 0;
  Uint64 lastCounter = 0;
  Letterbox box;
  DrawList frame;
  AdOverlay adOverlay;
  ServiceScreens screens;
  NavigationInput navigation;  // keys and controllers on the screens of the device services

  // A sheet whose texture could not be made stays here as null, so the failure is logged once and
  // not on every draw.
  std::unordered_map<const SpriteSheet*, SDL_Texture*> sheetTextures;
  std::unordered_map<int, TTF_Font*> fonts;  // by pixel size
  // A rendered text in white, tinted when drawn, so one texture serves any colour. The text is
  // kept to tell apart two strings with the same hash.
  struct CachedText {
    std::string text;
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    uint64_t lastUsed = 0;
  };
  std::unordered_map<uint64_t, CachedText> texts;
  uint64_t frameNumber = 0;
  bool showProfile = false;  // F3: where the frame's time goes

  // Keyed by SDL's instance id, the one that button, axis and removal events carry.
  std::unordered_map<SDL_JoystickID, SDL_GameController*> pads;
  std::unordered_map<SDL_FingerID, int> fingers;  // finger → pointer id

  std::vector<uint8_t> lastPixels;
  int lastPixelsW = 0, lastPixelsH = 0;

  ~Impl() { Shutdown(); }

  // The order matters: textures go before the renderer that made them, the renderer before its
  // window, fonts before TTF_Quit, and SDL_Quit comes last. Each handle is cleared as it goes, so
  // a second call finds nothing to free.
  void Shutdown() {
    for (auto& [sheet, t] : sheetTextures) SDL_DestroyTexture(t);
    sheetTextures.clear();
    for (auto& [key, t] : texts) SDL_DestroyTexture(t.texture);
    texts.clear();
    for (auto& [size, f] : fonts) TTF_CloseFont(f);
    fonts.clear();
    for (auto& [id, pad] : pads) SDL_GameControllerClose(pad);
    pads.clear();
    if (audio) SDL_CloseAudioDevice(audio);
    audio = 0;
    if (renderer) SDL_DestroyRenderer(renderer);
    renderer = nullptr;
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
    if (ttfStarted) TTF_Quit();
    ttfStarted = false;
    if (sdlStarted) SDL_Quit();
    sdlStarted = false;
  }

  void UpdateLetterbox() {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    // Fits the logical screen to the window's shape first; the width and height read next depend
    // on it.
    Screen::FitWindow(ow, oh);
    float sw = static_cast<float>(Screen::Width()), sh = static_cast<float>(Screen::Height());
    // The lower limit keeps the scale above zero for a window with no area, since ToLogical
    // divides by it.
    box.scale = std::max(0.01f, std::min(ow / sw, oh / sh));
    box.w = sw * box.scale;
    box.h = sh * box.scale;
    // A whole-pixel origin keeps the letterbox offset from adding fractions to the edges.
    box.x = std::floor((ow - box.w) * 0.5f);
    box.y = std::floor((oh - box.h) * 0.5f);
  }

  // Window coordinates (points) → output pixels → logical screen.
  Vec2 WindowToLogical(float wx, float wy) const {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    // Window points and output pixels differ on high-density displays: in a window 800 points wide
    // with 1600 pixels, x 100 becomes 200 before the letterbox is taken off. The limits of 1 avoid
    // dividing by zero.
    return box.ToLogical(wx * ow / std::max(ww, 1), wy * oh / std::max(wh, 1));
  }

  // A machine without a sound device plays on silent, with one info line saying so.
  // The window's icon is frame 0 of our own pixel-art sheet; content without one keeps the
  // system's default.
  void SetIcon() {
    std::error_code ec;
    if (options.iconSprite.empty() || !std::filesystem::is_regular_file(Assets::Resolve(options.iconSprite), ec))
      return;
    const SpriteSheet* sheet = Assets::Get<SpriteSheet>(options.iconSprite);
    if (!sheet || !sheet->HasFrame(0)) return;
    const PixelRect r = sheet->FrameRect(0);
    // The frame's first pixel inside the atlas, at 4 bytes a pixel: a frame at (16, 32) in an
    // atlas 64 wide starts at byte (32 * 64 + 16) * 4 = 8256.
    const uint8_t* first = sheet->AtlasPixels().data() + (static_cast<size_t>(r.y) * sheet->AtlasWidth() + r.x) * 4;
    // The surface borrows the atlas memory instead of copying it. Its pitch is a whole atlas row,
    // so each step down lands on the frame's next row.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(first), r.w, r.h, 32,
                                                           sheet->AtlasWidth() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    // The window has made its own copy of the icon by now; freeing the surface leaves the borrowed
    // pixels alone.
    SDL_FreeSurface(icon);
  }

  // Failure is not fatal: audio stays 0, and StepAudio then moves the sound engine on by itself.
  bool OpenAudio() {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Info(std::string("audio: no sound system (") + SDL_GetError() + "); the game runs silent");
      return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = AudioClip::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = AudioCallback;
    // The final 0 allows no change of format, so SDL converts where the device differs and the
    // callback can count on stereo floats at kSampleRate.
    audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!audio) {
      Log::Info(std::string("audio: no audio device (") + SDL_GetError() + "); the game runs silent");
      return false;
    }
    // SDL opens a device paused; the callback starts being called from here.
    SDL_PauseAudioDevice(audio, 0);
    return true;
  }

  TTF_Font* Font(int pixels) {
    // The limits are applied before the lookup, so sizes beyond them share one font: 600 and 700
    // both use 512.
    pixels = std::clamp(pixels, 4, 512);
    auto it = fonts.find(pixels);
    if (it != fonts.end()) return it->second;
    // Resizing the window asks for new sizes; the old ones go rather than pile up.
    if (fonts.size() >= kMaxFontSizes) {
      for (auto& [size, f] : fonts) TTF_CloseFont(f);
      fonts.clear();
    }
    TTF_Font* font = TTF_OpenFont(options.fontFile.c_str(), pixels);
    if (!font) Log::Error("text: cannot open the font " + options.fontFile + ": " + TTF_GetError());
    // A font that failed to open is remembered as null, which keeps the error from being logged
    // again for each text of that size.
    fonts[pixels] = font;
    return font;
  }

  // Uploads the atlas the first time one of its frames is drawn and reuses that texture until
  // Shutdown. The texture is static, so later changes to the sheet's pixels would not show.
  SDL_Texture* SheetTexture(const SpriteSheet& sheet) {
    auto it = sheetTextures.find(&sheet);
    if (it != sheetTextures.end()) return it->second;
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, sheet.AtlasWidth(),
                                       sheet.AtlasHeight());
    if (t) {
      SDL_UpdateTexture(t, nullptr, sheet.AtlasPixels().data(), sheet.AtlasWidth() * 4);
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    } else {
      Log::Error("render: cannot make a texture for " + sheet.Path() + ": " + SDL_GetError());
    }
    sheetTextures[&sheet] = t;
    return t;
  }

  // Returns the cached texture or renders the text anew; null when there is no font or the
  // rendering fails. The entry stays in place for the rest of the frame: adding to the map does
  // not move entries, and ForgetOldTexts runs after drawing.
  const CachedText* Text(const DrawCommand& c, int pixels, int wrapWidth) {
    // Size, wrap width and alignment change the rendered picture, so they are part of the key.
    // Colour is not, as it is applied when drawing.
    uint64_t key = std::hash<std::string_view>{}(c.text) ^ (static_cast<uint64_t>(pixels) << 48) ^
                   (static_cast<uint64_t>(wrapWidth) << 32) ^ (static_cast<uint64_t>(c.align) << 30);
    auto it = texts.find(key);
    if (it != texts.end() && it->second.text == c.text) {
      it->second.lastUsed = frameNumber;
      return &it->second;
    }
    TTF_Font* font = Font(pixels);
    if (!font) return nullptr;
    TTF_SetFontWrappedAlign(font, c.align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                  : c.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Color white{255, 255, 255, 255};
    // A wrap width of 0 breaks lines only at newlines in the text.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, c.text.c_str(), white, std::max(wrapWidth, 0));
    if (!surface) return nullptr;
    CachedText& entry = texts[key];
    // The slot may hold another text with the same key; its texture is freed before being
    // replaced.
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry.text = c.text;
    entry.texture = SDL_CreateTextureFromSurface(renderer, surface);
    entry.w = surface->w;
    entry.h = surface->h;
    entry.lastUsed = frameNumber;
    SDL_FreeSurface(surface);
    return &entry;
  }

  void ForgetOldTexts() {
    // Looks through the cache on every 60th frame only. A text last drawn in frame 100 survives
    // the check at 240 - 60 = 180 and goes at 240, when it is 140 frames old.
    if (frameNumber % 60 != 0) return;
    for (auto it = texts.begin(); it != texts.end();) {
      if (frameNumber - it->second.lastUsed > kTextCacheFrames) {
        SDL_DestroyTexture(it->second.texture);
        // erase hands back the next entry, so the loop must not step forward as well.
        it = texts.erase(it);
      } else {
        ++it;
      }
    }
  }

  // Paints one command, turning its logical coordinates into output pixels. The draw colour set
  // here serves rectangles and lines; textures and quads carry their colour separately.
  void Draw(const DrawCommand& c) {
    SDL_SetRenderDrawColor(renderer, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), Byte(c.color.a));
    switch (c.kind) {
      case DrawCommand::Kind::Sprite: {
        SDL_Texture* t = c.frame.sheet ? SheetTexture(*c.frame.sheet) : nullptr;
        if (!t) return;
        // The tint stays on the texture after a draw, and commands share textures, so it is set
        // anew each time.
        SDL_SetTextureColorMod(t, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b));
        SDL_SetTextureAlphaMod(t, Byte(c.color.a));
        SDL_Rect src{c.src.x, c.src.y, c.src.w, c.src.h};
        // Only an upright sprite has edges that can line up with the pixel grid; a turned one
        // keeps its exact position.
        SDL_FRect dst = c.rotation == 0 ? box.MapSnapped(c.x, c.y, c.w, c.h) : box.Map(c.x, c.y, c.w, c.h);
        // SDL takes the pivot relative to the target's top left corner, in output pixels, so it is
        // scaled but not shifted.
        SDL_FPoint pivot{c.pivotX * box.scale, c.pivotY * box.scale};
        int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(renderer, t, &src, &dst, c.rotation, &pivot, static_cast<SDL_RendererFlip>(flip));
        return;
      }
      case DrawCommand::Kind::Rect: {
        SDL_FRect r = box.MapSnapped(c.x, c.y, c.w, c.h);
        if (c.filled) SDL_RenderFillRectF(renderer, &r);
        else SDL_RenderDrawRectF(renderer, &r);
        return;
      }
      case DrawCommand::Kind::Line: {
        SDL_FRect r = box.Map(c.x, c.y, c.w, c.h);
        // For a line, w and h are the offset to its end point and may be negative.
        SDL_RenderDrawLineF(renderer, r.x, r.y, r.x + r.w, r.y + r.h);
        return;
      }
      case DrawCommand::Kind::Quad: {
        SDL_Vertex v[4];
        SDL_Color color{Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), Byte(c.color.a)};
        for (int i = 0; i < 4; ++i)
          v[i] = {{box.x + c.corners[i].x * box.scale, box.y + c.corners[i].y * box.scale}, color, {0, 0}};
        // Two triangles sharing the diagonal from corner 0 to 2; the corners must follow one
        // another around the outline.
        static constexpr int kIndices[] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer, nullptr, v, 4, kIndices, 6);
        return;
      }
      case DrawCommand::Kind::Text: {
        // Text is rendered at its output size rather than stretched: size 24 at scale 1.5 uses a
        // 36 pixel font.
        int pixels = static_cast<int>(std::lround(c.fontSize * box.scale));
        int wrap = c.w > 0 ? static_cast<int>(c.w * box.scale) : 0;
        const CachedText* t = Text(c, pixels, wrap);
        if (!t || !t->texture) return;
        SDL_FRect area = box.Map(c.x, c.y, c.w, c.h);
        // Places the texture by its real width: 120 pixels centred in an area at 100 that is 300
        // wide start at 190.
        float x = c.align == TextAlign::Left     ? area.x
                  : c.align == TextAlign::Center ? area.x + (area.w - t->w) * 0.5f
                                                 : area.x + area.w - t->w;
        float y = c.middle ? area.y + (area.h - t->h) * 0.5f : area.y;
        SDL_SetTextureColorMod(t->texture, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b));
        SDL_SetTextureAlphaMod(t->texture, Byte(c.color.a));
        // Whole-pixel positions and the texture's own size keep the letters from being resampled.
        SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(t->w), static_cast<float>(t->h)};
        SDL_RenderCopyF(renderer, t->texture, nullptr, &dst);
        return;
      }
    }
  }

  // Null when there is no runtime or no current scene, so callers must check.
  static UISystem* CurrentUI() {
    Runtime* runtime = Runtime::Current();
    Scene* scene = runtime ? runtime->CurrentScene() : nullptr;
    return scene ? &UISystem::Of(*scene) : nullptr;
  }

  // When a full-screen ad, the consent form or the update flow opens, the game lets go of
  // everything the player held, as it does when the window loses focus: nothing keeps running
  // or clicks behind it.
  void FollowAds() {
    // Both are asked before either result is tested. Joining the calls with || would skip the
    // second, and that screen would miss its own opening.
    const bool adTook = adOverlay.TookScreen(Ads());
    const bool screenTook = screens.TookScreen(Consent(), Updates());
    if (!adTook && !screenTook) return;
    InputDevices::ReleaseAll();
    // Drops held navigation too, so a Submit still down from the game does not carry over to the
    // new screen.
    navigation.Reset();
    UISystem* ui = CurrentUI();
    if (!ui) return;
    ui->PointerUp(kMousePointer, kNowhere);
    // The fingers stay in the map, so their later release still finds its pointer id.
    for (const auto& [finger, id] : fingers) ui->PointerUp(id, kNowhere);
  }

  // phase is 0 for down, 1 for move and 2 for up, here and in the two methods below. FollowAds
  // runs first because an earlier event in the same batch may have opened a screen.
  bool AdTakesPointer(int id, Vec2 logical, int phase) {
    FollowAds();
    if (phase == 0) return adOverlay.PointerDown(Ads(), id, logical);
    if (phase == 1) return adOverlay.PointerMove(Ads(), id);
    return adOverlay.PointerUp(Ads(), id, logical);
  }

  bool ScreenTakesPointer(int id, Vec2 logical, int phase) {
    if (phase == 0) return screens.PointerDown(Consent(), Updates(), id, logical);
    // These screens do nothing with a move, but it is taken while one shows so that the game does
    // not see it.
    if (phase == 1) return Consent().IsFormShowing() || Updates().IsUpdateFlowShowing();
    return screens.PointerUp(Consent(), Updates(), id, logical);
  }

  void Pointer(int id, Vec2 logical, int phase) {
    // The || stops at the first taker, so a pointer event the ad took never reaches the service
    // screens or the UI.
    if (AdTakesPointer(id, logical, phase) || ScreenTakesPointer(id, logical, phase)) return;
    UISystem* found = CurrentUI();
    if (!found) return;
    UISystem& ui = *found;
    if (phase == 0) ui.PointerDown(id, logical);
    else if (phase == 1) ui.PointerMove(id, logical);
    else ui.PointerUp(id, logical);
  }

  // Only a finger going down may get a new id. A move or release of an unknown finger gives -1,
  // and Event ignores it.
  int FingerPointer(SDL_FingerID finger, bool create) {
    auto it = fingers.find(finger);
    if (it != fingers.end()) return it->second;
    if (!create) return -1;
    // The lowest pointer id no other finger holds.
    int id = kFirstTouchPointer;
    while (std::any_of(fingers.begin(), fingers.end(), [id](const auto& held) { return held.second == id; })) ++id;
    // Ids are reused: with 1 and 2 held, lifting 1 gives the next finger 1 again.
    fingers[finger] = id;
    return id;
  }

  void Event(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT: quit = true; break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Repeats from a key held down are dropped; only real changes count.
        if (!e.key.repeat) Key(e.key.keysym.scancode, e.type == SDL_KEYDOWN);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // SDL also reports touches as mouse events. Those are skipped, since the finger events
        // below already deliver them.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        if (e.type == SDL_MOUSEBUTTONDOWN) Input::SetTouchInUse(true);
        Pointer(kMousePointer, WindowToLogical(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                e.type == SDL_MOUSEBUTTONDOWN ? 0 : 2);
        break;
      case SDL_MOUSEMOTION:
        // Motion counts only as a drag with the left button down; plain hovering is not passed on.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) break;
        Pointer(kMousePointer, WindowToLogical(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), 1);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        if (e.type == SDL_FINGERDOWN) Input::SetTouchInUse(true);
        int id = FingerPointer(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (id < 0) break;
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        // SDL gives finger positions as fractions of the window, so they are scaled to window
        // points first: 0.5 in a window 800 wide is 400.
        Pointer(id, WindowToLogical(e.tfinger.x * ww, e.tfinger.y * wh),
                e.type == SDL_FINGERDOWN     ? 0
                : e.type == SDL_FINGERMOTION ? 1
                                             : 2);
        // Forgotten only after the release was delivered, as the delivery needs its id.
        if (e.type == SDL_FINGERUP) fingers.erase(e.tfinger.fingerId);
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
          // In the added event, which is a device index; the later events use the instance id, so
          // that is looked up and used as the key.
          SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
          pads[id] = pad;
          InputDevices::PadAdded(id);
          Log::Info(std::string("input: controller connected: ") + SDL_GameControllerName(pad));
        }
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = pads.find(e.cdevice.which); it != pads.end()) {
          SDL_GameControllerClose(it->second);
          pads.erase(it);
          InputDevices::PadRemoved(e.cdevice.which);
          Log::Info("input: controller disconnected");
        }
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        // Only a press marks the controller as the device in use, not a release.
        if (e.type == SDL_CONTROLLERBUTTONDOWN) Input::SetTouchInUse(false);
        InputDevices::PadButtonChanged(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
      case SDL_CONTROLLERAXISMOTION:
        if (std::abs(e.caxis.value) > kStickInUse) Input::SetTouchInUse(false);
        // Brings the axis to about -1 to 1; SDL's lowest value, -32768, comes out a hair below -1.
        InputDevices::PadAxisChanged(e.caxis.which, e.caxis.axis, e.caxis.value / 32767.0f);
        break;
      case SDL_WINDOWEVENT:
        // Releases that happen while another window has the focus do not arrive here, so held
        // input is let go now.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) InputDevices::ReleaseAll();
        break;
      default: break;
    }
  }

  // Keys and controller buttons always reach Input; while a device service covers the game,
  // FilterInput gives them to its screen and holds them from the game.
  void Key(SDL_Scancode code, bool down) {
    if (down && code == SDL_SCANCODE_F1) DebugOverlay::Toggle();
    if (down && code == SDL_SCANCODE_F3) showProfile = !showProfile;
    if (down && code == SDL_SCANCODE_F11) SetFullscreen(!fullscreen);
    if (down && code != SDL_SCANCODE_F1 && code != SDL_SCANCODE_F11) Input::SetTouchInUse(false);
    InputDevices::KeyChanged(code, down);
  }

  void FilterInput() {
    FollowAds();
    const NavigationCommands commands = navigation.Read(Time::RealDelta());
    // The ad overlay is asked first; if it takes the commands, the service screens do not get them
    // this frame.
    const bool taken = adOverlay.Navigate(Ads(), commands) || screens.Navigate(Consent(), Updates(), commands);
    if (taken) Input::HoldForFrame();
  }

  // Without vertical sync (the software renderer) frames are held to 60 a second rather than
  // spinning the processor. In a browser the page's animation frames pace them.
  void PaceWithoutVsync() {
#ifndef __EMSCRIPTEN__
    const Uint64 frequency = SDL_GetPerformanceFrequency(), period = frequency / 60;
    Uint64 now = SDL_GetPerformanceCounter();
    // The first frame has nothing to measure from and is not delayed.
    if (!vsync && lastPresent != 0 && now - lastPresent < period)
      SDL_Delay(static_cast<Uint32>((period - (now - lastPresent)) * 1000 / frequency));
    // Read again after the wait, so the next frame is timed from the end of this one. The wait is
    // cut to whole milliseconds: 10 ms into a frame of 16.67 it sleeps 6.
    lastPresent = SDL_GetPerformanceCounter();
#endif
  }

  void SetFullscreen(bool on) {
    // The flag changes only when SDL has switched, so F11 keeps toggling from the window's real
    // state.
    if (!window || SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
    fullscreen = on;
  }

  void KeepPixels() {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    lastPixels.resize(static_cast<size_t>(ow) * oh * 4);
    // Reads the finished frame back from the renderer. This has to happen before presenting, after
    // which the contents are not guaranteed.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, lastPixels.data(), ow * 4) != 0) {
      // Empty pixels tell SaveScreenshot that there is no frame to write.
      lastPixels.clear();
      return;
    }
    lastPixelsW = ow;
    lastPixelsH = oh;
  }

  void SaveScreenshot() {
    if (options.screenshot.empty()) return;
    if (lastPixels.empty()) {
      Log::Error("screenshot: no frame was shown, nothing saved to " + options.screenshot);
      return;
    }
    if (!stbi_write_png(options.screenshot.c_str(), lastPixelsW, lastPixelsH, 4, lastPixels.data(), lastPixelsW * 4))
      Log::Error("screenshot: cannot write " + options.screenshot);
    else Log::Info("screenshot: saved " + options.screenshot);
    // With the path cleared, a later Close does not write the file again.
    options.screenshot.clear();
  }
};

SdlPlatform::SdlPlatform() : impl_(std::make_unique<Impl>()) {}
// Close runs while Impl is still whole, so the screenshot is written before the members go.
SdlPlatform::~SdlPlatform() { Close(); }

// Returns false when SDL, the window or the renderer cannot be had; what was started until then is
// freed by Close. Missing fonts, sound or key bindings do not stop it.
bool SdlPlatform::Open(const PlatformOptions& options) {
  Impl& m = *impl_;
  m.options = options;
  Screen::SetSize(options.width, options.height);
  // SDL reads these hints when the renderer and textures are made, so they are set before both.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // nearest: pixel art stays crisp
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Error(std::string("window: cannot start SDL: ") + SDL_GetError());
    return false;
  }
  m.sdlStarted = true;
  Uint32 flags =
      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // Without a window size of its own, the window opens at the logical screen's size.
  const int windowWidth = options.windowWidth > 0 ? options.windowWidth : options.width;
  const int windowHeight = options.windowHeight > 0 ? options.windowHeight : options.height;
  m.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowWidth,
                              windowHeight, flags);
  if (!m.window) {
    Log::Error(std::string("window: cannot open a window: ") + SDL_GetError());
    return false;
  }
  m.fullscreen = options.fullscreen;
  m.SetIcon();
  SDL_SetWindowMinimumSize(m.window, 320, 180);
  m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // The software renderer is the fallback when no accelerated one can be made.
  if (!m.renderer) m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE);
  if (!m.renderer) {
    Log::Error(std::string("window: cannot make a renderer: ") + SDL_GetError());
    return false;
  }
  SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  // Vertical sync was only asked for; the renderer's own flags say whether it was granted, and
  // PaceWithoutVsync goes by that.
  if (SDL_GetRendererInfo(m.renderer, &info) == 0) m.vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  if (TTF_Init() != 0) Log::Error(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
  else m.ttfStarted = true;

  if (options.audio) m.OpenAudio();
  else Log::Info("audio: muted; the game runs silent");

  std::vector<std::string> errors;
  std::filesystem::path bindings = Assets::ContentRoot() / "input.json";
  std::error_code ec;
  if (std::filesystem::is_regular_file(bindings, ec)) {
    if (!InputDevices::LoadBindings(bindings, errors)) {
      // A bindings file that does not load is reported line by line, and the defaults take its
      // place.
      for (const std::string& e : errors) Log::Error(e);
      InputDevices::UseDefaultBindings();
    }
  } else {
    InputDevices::UseDefaultBindings();
  }
  m.UpdateLetterbox();  // the first frame's layout already knows the window's shape
  AddColliderOverlay();
  // SDL hands the address to the system's opener directly, never through a shell.
  Application::SetUrlOpener([](const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Error("OpenURL: cannot open " + url + ": " + SDL_GetError());
    return false;
  });
  // Starts the clock last, so the first FrameSeconds does not count the time spent opening.
  m.lastCounter = SDL_GetPerformanceCounter();
  return true;
}

void SdlPlatform::Close() {
  if (!impl_) return;
  Application::SetUrlOpener(nullptr);
  // The screenshot needs only the pixels kept in memory, but is saved before Shutdown so that
  // closing ends with the SDL objects.
  impl_->SaveScreenshot();
  impl_->Shutdown();
}

void SdlPlatform::PollInput() {
  Impl& m = *impl_;
  // A screen opened since the last poll takes over before any waiting event is handed out.
  m.FollowAds();
  SDL_Event e;
  while (SDL_PollEvent(&e)) m.Event(e);
  // Applied once after the whole queue; the recorder runs after it, so it captures the state with
  // this poll's events included.
  InputDevices::Apply();
  if (m.recorder) m.recorder->Capture(Time::RealNow());
}

void SdlPlatform::SetRecorder(InputRecorder* recorder) { impl_->recorder = recorder; }

void SdlPlatform::StepAudio(float seconds) {
  // With a device open, its callback pulls the sound; without one, the engine has to be moved on
  // by hand.
  if (!HasAudioDevice()) AudioEngine::Advance(seconds);
}

void SdlPlatform::Present(Scene& scene) {
  Impl& m = *impl_;
  if (!m.renderer) return;
  // Waiting for the display is not drawing.
  std::optional<StageTimer> timer(std::in_place, FrameStage::Drawing);
  // Counted before drawing, because Text stamps its entries with this number and ForgetOldTexts
  // compares against it.
  ++m.frameNumber;
  m.UpdateLetterbox();
  ComposeFrame(scene, m.frame);
  // Commands paint in list order, so the profile, the ad and the service screens each cover what
  // was added before them.
  if (m.showProfile) AppendProfileOverlay(FrameProfile::Get(), m.frame);
  m.adOverlay.Compose(Ads(), m.frame);
  m.screens.Compose(Consent(), Updates(), m.frame);
  // The whole output is cleared to black, then the scene's background fills just the letterbox.
  SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
  SDL_RenderClear(m.renderer);
  // The size is rounded up so that a partly covered last pixel still belongs to the clip.
  SDL_Rect clip{static_cast<int>(m.box.x), static_cast<int>(m.box.y), static_cast<int>(std::ceil(m.box.w)),
                static_cast<int>(std::ceil(m.box.h))};
  SDL_RenderSetClipRect(m.renderer, &clip);
  Color bg = m.frame.Background();
  SDL_SetRenderDrawColor(m.renderer, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
  SDL_RenderFillRect(m.renderer, &clip);
  for (const DrawCommand& c : m.frame) m.Draw(c);
  SDL_RenderSetClipRect(m.renderer, nullptr);
  if (!m.options.screenshot.empty()) m.KeepPixels();
  timer.reset();
  SDL_RenderPresent(m.renderer);
  m.PaceWithoutVsync();
  // Safe for the text entries only here, after the draw loop has finished with their pointers.
  m.ForgetOldTexts();
}

// Handles quitting, window events and fresh key presses; other events are taken off the queue and
// dropped, and the device state is not applied here.
void SdlPlatform::PumpWindowEvents() {
  impl_->FollowAds();
  SDL_Event e;
  while (SDL_PollEvent(&e))
    if (e.type == SDL_QUIT || e.type == SDL_WINDOWEVENT || (e.type == SDL_KEYDOWN && !e.key.repeat)) impl_->Event(e);
}

void SdlPlatform::FilterInput() { impl_->FilterInput(); }

bool SdlPlatform::QuitRequested() const { return impl_->quit; }

bool SdlPlatform::HasAudioDevice() const { return impl_->audio != 0; }

// Each call starts the next interval, so a second call in a frame would measure almost nothing.
// The counters are subtracted as integers first, since a float could not hold their full values.
float SdlPlatform::FrameSeconds() {
  Uint64 now = SDL_GetPerformanceCounter();
  float seconds = static_cast<float>(now - impl_->lastCounter) / static_cast<float>(SDL_GetPerformanceFrequency());
  impl_->lastCounter = now;
  return seconds;
}

void SdlPlatform::SetFullscreen(bool fullscreen) { impl_->SetFullscreen(fullscreen); }

// The way back from WindowToLogical: logical screen to output pixels to window points. Without a
// window or renderer the point is returned unchanged.
Vec2 SdlPlatform::LogicalToWindow(Vec2 logical) const {
  const Impl& m = *impl_;
  if (!m.window || !m.renderer) return logical;
  int ww = 1, wh = 1, ow = 1, oh = 1;
  SDL_GetWindowSize(m.window, &ww, &wh);
  SDL_GetRendererOutputSize(m.renderer, &ow, &oh);
  Vec2 output = m.box.ToOutput(logical);
  return {output.x * ww / std::max(ow, 1), output.y * wh / std::max(oh, 1)};
}

}  // namespace engine
