#include "app/BrowserHost.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Store.h"
#include "engine/platform/screens/ServiceScreens.h"
#include "engine/platform/services/Services.h"
#include "engine/render/Screen.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"

namespace {

// Copies the in-memory file system's save folder to the browser's storage; reports back
// through platformer_storage_copied with a null reason on success.
EM_JS(void, platformer_copy_storage, (), {
  FS.syncfs(
      false, function(error) {
        var reason = 0;
        if (error) {
          var text = String((error && error.message) || error || "unknown error");
          var size = lengthBytesUTF8(text) + 1;
          reason = _malloc(size);
          stringToUTF8(text, reason, size);
        }
        _platformer_storage_copied(reason);
      });
});

struct Host {
  app::BrowserHost::Frame frame;
  app::BrowserHost::ToPage toPage;
  uint64_t copiedChanges = 0;   // the store's file changes the browser's storage holds
  uint64_t copyingChanges = 0;  // those the copy in flight will hold
  bool copying = false;
  bool failing = false;
  std::string answer;  // the last probe answer, kept alive for the page to read
};

Host* gHost = nullptr;

void CopyStorageWhenChanged() {
  const engine::Store& store = engine::Store::Get();
  if (gHost->copying || !store.IsPersistent() || store.FileChanges() == gHost->copiedChanges) return;
  gHost->copying = true;
  gHost->copyingChanges = store.FileChanges();
  platformer_copy_storage();
}

void BrowserFrame(void*) {
  if (!gHost->frame()) {
    emscripten_cancel_main_loop();
    EM_ASM({
      if (Module.onGameEnded) Module.onGameEnded();
    });
  }
  CopyStorageWhenChanged();
}

nlohmann::json Point(engine::Vec2 p) { return nlohmann::json::array({p.x, p.y}); }

nlohmann::json State() {
  engine::Runtime* runtime = engine::Runtime::Current();
  engine::Scene* scene = runtime ? runtime->CurrentScene() : nullptr;
  nlohmann::json state;
  state["scene"] = scene ? scene->Name() : "";
  state["frame"] = engine::Time::FrameCount();
  state["screen"] = {engine::Screen::Width(), engine::Screen::Height()};
  engine::Services& services = engine::Services::Get();
  state["deviceScreen"] = services.Updates().IsUpdateFlowShowing() ? "UpdateFlow"
                          : services.Consent().IsFormShowing()     ? "ConsentForm"
                                                                   : "";
  engine::GameObject* player = scene ? scene->FindWithTag("Player") : nullptr;
  state["player"] = player ? Point(player->Position().XY()) : nlohmann::json();
  const engine::Store& store = engine::Store::Get();
  state["store"] = store.Dump();
  state["storage"] = {{"persistent", store.IsPersistent()},
                      {"changes", store.FileChanges()},
                      {"copied", gHost->copiedChanges},
                      {"failing", gHost->failing}};
  return state;
}

nlohmann::json PageRect(engine::Vec2 topLeft, engine::Vec2 bottomRight) {
  topLeft = gHost->toPage(topLeft);
  bottomRight = gHost->toPage(bottomRight);
  return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

// The buttons of the device's own screens (the consent form, the update flow) while they show.
void DeviceScreenButtons(nlohmann::json& list) {
  engine::Services& services = engine::Services::Get();
  auto add = [&](const char* name, const char* screen, engine::overlay::ScreenRect r) {
    list.push_back({{"name", name}, {"components", {screen}}, {"rect", PageRect({r.x, r.y}, {r.x + r.w, r.y + r.h})}});
  };
  if (services.Consent().IsFormShowing()) {
    add("Accept", "ConsentForm", engine::ServiceScreens::AcceptButton());
    add("Refuse", "ConsentForm", engine::ServiceScreens::RefuseButton());
  }
  if (services.Updates().IsUpdateFlowShowing())
    add("Cancel", "UpdateFlow", engine::ServiceScreens::CancelUpdateButton());
}

// Every UI element shown, with its component classes and its rectangle on the page, then the
// buttons of the device's screens over them.
nlohmann::json Elements() {
  nlohmann::json list = nlohmann::json::array();
  DeviceScreenButtons(list);
  engine::Runtime* runtime = engine::Runtime::Current();
  engine::Scene* scene = runtime ? runtime->CurrentScene() : nullptr;
  if (!scene) return list;
  scene->VisitActive([&](engine::GameObject& o) {
    const engine::UIRect* rect = o.GetComponent<engine::UIRect>();
    const engine::Canvas* canvas = rect ? engine::Canvas::Of(o) : nullptr;
    if (!canvas || !canvas->IsActiveAndEnabled()) return true;
    const engine::UIBox& box = rect->Box();
    nlohmann::json components = nlohmann::json::array();
    for (const auto& component : o.Components()) components.push_back(component->Class()->name);
    list.push_back({{"name", o.Name()},
                    {"components", std::move(components)},
                    {"rect", PageRect(canvas->CanvasToScreen({box.x, box.y + box.h}),
                                      canvas->CanvasToScreen({box.x + box.w, box.y}))}});
    return true;
  });
  return list;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void platformer_storage_copied(char* reason) {
  gHost->copying = false;
  if (!reason) {
    gHost->copiedChanges = gHost->copyingChanges;
    if (gHost->failing) engine::Log::Info("store: the browser's storage takes the progress again");
    gHost->failing = false;
    return;
  }
  // Tried again with the next change; one line until a copy succeeds.
  if (!gHost->failing)
    engine::Log::Error(std::string("store: cannot keep the progress in the browser's storage (") + reason +
                       "); what changed since the last copy is lost when the page closes");
  gHost->failing = true;
  gHost->copiedChanges = gHost->copyingChanges;
  std::free(reason);
}

// The page's questions, answered as JSON: "state" (scene, frame, screen size, the device
// screen showing, player position, the store and how far the browser's storage has copied
// it) or "ui" (the buttons of a device screen and the elements shown, where they are on the
// page).
EMSCRIPTEN_KEEPALIVE const char* platformer_probe(const char* what) {
  if (!gHost) return "null";
  const std::string question = what ? what : "";
  nlohmann::json answer = question == "state" ? State() : question == "ui" ? Elements() : nlohmann::json();
  gHost->answer = answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return gHost->answer.c_str();
}

}  // extern "C"

namespace app {

void BrowserHost::Run(Frame frame, ToPage toPage) {
  gHost = new Host{std::move(frame), std::move(toPage)};
  // Frames come with the browser's animation frames: they are paced by the display.
  emscripten_set_main_loop_arg(BrowserFrame, nullptr, 0, false);
}

}  // namespace app
