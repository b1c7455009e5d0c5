#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

// Link buttons: each binding carries its own address, which opens in the device's browser.
// Only http and https addresses open (see engine::Application::OpenUrl).
class OpenLink : public engine::Component {
  ENGINE_CLASS(OpenLink, engine::Component)

 public:
  void LinkBoutton(const std::string& Link);
};

}  // namespace game
