#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The application as the device sees it: its version, closing it, and opening an address in
// the device's browser. The app wires the last two to the running backend (the window opens
// addresses with the system's URL opener; a headless run only logs them).
class Application {
 public:
  // The product's version, set once in CMake's project(VERSION ...).
  static const char* Version();
  // Phones and tablets close apps themselves; only desktop builds offer a way out.
  static constexpr bool IsDesktop() {
#if defined(__ANDROID__) || defined(__IPHONEOS__)
    return false;
#else
    return true;
#endif
  }

  // Asks the platform to close the application; it may do so later (at the end of the frame)
  // or not at all. Without a handler nothing happens.
  static void Quit();
  static void SetQuitHandler(std::function<void()> handler);

  // Opens an http or https address. Anything else (file:, javascript:, an address with spaces
  // or control characters) is refused with one error line and never reaches the opener.
  // False when refused or when the opener failed.
  static bool OpenUrl(std::string_view url);
  // The opener receives only addresses that passed the check; it returns false on failure.
  // nullptr restores the default, which writes the address to the log.
  static void SetUrlOpener(std::function<bool(const std::string&)> opener);
  static bool IsWebAddress(std::string_view url);
};

}  // namespace engine
