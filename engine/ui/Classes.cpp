#include "engine/ui/Classes.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/SceneSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/TouchOnly.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFocusScope.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISystem.h"

namespace engine {

// One line per class of the module: a new class adds its own.
void RegisterUIClasses() {
  RegisterClass<Canvas>();
  RegisterClass<Joystick>();
  RegisterClass<LocalizedText>();
  RegisterClass<TouchOnly>();
  RegisterClass<UIButton>();
  RegisterClass<UIFocusScope>();
  RegisterClass<UIGraphic>();
  RegisterClass<UIImage>();
  RegisterClass<UIText>();
  RegisterClass<UIRect>();
  RegisterClass<UISlider>();
  // The module's scene system.
  SceneSystems::Register<UISystem>("UISystem");
}

}  // namespace engine
