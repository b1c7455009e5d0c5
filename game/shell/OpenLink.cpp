/*
 * Passes the address carried by the button's binding on to the engine, keeping no state of its
 * own.
 */
#include "game/shell/OpenLink.h"

#include "engine/core/ClassBuilder.h"
#include "engine/platform/Application.h"

namespace game {

void OpenLink::Describe(engine::ClassBuilder<OpenLink>& c) { c.Method<&OpenLink::LinkBoutton>("LinkBoutton"); }

void OpenLink::LinkBoutton(const std::string& Link) { engine::Application::OpenUrl(Link); }

}  // namespace game
