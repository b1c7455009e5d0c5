/*
 * Forwards quit requests and web addresses to handlers the app installs, both held in one
 * process-wide Handlers object. OpenUrl puts each address through IsWebAddress first, so the
 * opener, or the log line used without one, sees only addresses that passed. Handlers may be set
 * or replaced at any time; calls made before that use the defaults.
 */
#include "engine/platform/Application.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Handlers {
  std::function<void()> quit;
  std::function<bool(const std::string&)> openUrl;
};

Handlers& Current() {
  static Handlers handlers;
  return handlers;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char wanted, char c) { return std::tolower(static_cast<unsigned char>(c)) == wanted; });
}

// The address as it may appear in a log line: no control character can start a line of its own.
std::string Printable(std::string_view url) {
  std::string out(url);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return out;
}

}  // namespace

const char* Application::Version() { return PLATFORMER_VERSION; }

void Application::Quit() {
  if (Current().quit) Current().quit();
}

void Application::SetQuitHandler(std::function<void()> handler) { Current().quit = std::move(handler); }

bool Application::IsWebAddress(std::string_view url) {
  std::string_view rest;
  if (StartsWithNoCase(url, "https://")) rest = url.substr(8);
  else if (StartsWithNoCase(url, "http://")) rest = url.substr(7);
  else return false;
  if (rest.empty() || rest.front() == '/') return false;  // no host
  // Without the unsigned cast, UTF-8 bytes above 0x7f could be negative and count as control
  // characters.
  return std::none_of(url.begin(), url.end(),
                      [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; });
}

bool Application::OpenUrl(std::string_view url) {
  if (!IsWebAddress(url)) {
    Log::Error("OpenURL: refused \"" + Printable(url) + "\": only http and https addresses are opened");
    return false;
  }
  const std::string address(url);
  if (Current().openUrl) return Current().openUrl(address);
  Log::Info("OpenURL: " + address + " (no browser in this run)");
  return true;
}

void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) {
  Current().openUrl = std::move(opener);
}

}  // namespace engine
