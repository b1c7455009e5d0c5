/*
 * Walks the object tree of each canvas to place, draw and hit-test its elements, and turns pointer
 * input into events on the objects hit. Layout comes first: navigation, drawing and hit testing
 * each run it, since it refreshes the sorted canvas list and the boxes they read. Drawing goes
 * through that list forwards and hit testing backwards, so what is drawn last is hit first. A
 * press takes one of a fixed set of slots, which ties the later moves and the release of that
 * pointer id to the object that took the press.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/UIDrag.h"
#include "engine/ui/UIFocusScope.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISlider.h"

namespace engine {
namespace {

UIPointerObserver* g_observer = nullptr;

// Having one of these hooks makes an object a receiver of presses; drag handlers qualify
// separately in Receiver.
constexpr uint32_t kPointerHooks = Hook::PointerDown | Hook::PointerUp | Hook::PointerClick;

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The pressed look of a button (the nearest at or above an element), or none.
Color TintOf(const UIButton* button) {
  // White is the neutral tint: Multiply by it leaves a colour as it was.
  return button && button->IsActiveAndEnabled() ? button->Tint() : Color::White();
}

void DrawImage(const UIImage& image, const UIBox& box, const Canvas& canvas, Color tint, DrawList& out) {
  UIBox drawn = box;
  SpriteFrame frame = image.Sprite();
  bool sprite = frame.Valid();
  if (sprite && image.preserveAspect && box.w > 0 && box.h > 0) {
    float aspect = static_cast<float>(frame.sheet->Width()) / static_cast<float>(frame.sheet->Height());
    // Shrinks the side that is too long and centres the result: a square sheet in a 200 by 100 box
    // is drawn 100 wide, 50 in from the left.
    if (box.w / box.h > aspect) drawn.w = box.h * aspect;
    else drawn.h = box.w / aspect;
    drawn.x = box.x + (box.w - drawn.w) * 0.5f;
    drawn.y = box.y + (box.h - drawn.h) * 0.5f;
  }
  PixelRect src = sprite ? frame.sheet->FrameRect(frame.index) : PixelRect{};
  if (image.fillMethod == FillMethod::Horizontal) {
    // Filling crops the picture instead of squeezing it, so the drawn width and the source width
    // shrink together. At fillAmount 0.25 a 64-pixel frame keeps 16 pixels; filled from the right,
    // its source starts 48 pixels further in. The offsets need the full widths, so they are worked
    // out before the widths are overwritten.
    float kept = drawn.w * image.fillAmount;
    int keptPixels = static_cast<int>(std::lround(src.w * image.fillAmount));
    if (image.fillOrigin == FillOrigin::Right) {
      drawn.x += drawn.w - kept;
      src.x += src.w - keptPixels;
    }
    drawn.w = kept;
    src.w = keptPixels;
    // Returns before Push, so an empty bar adds no command.
    if (kept <= 0) return;
  }
  // Canvas y grows upward and screen y downward, so the top edge is y + h.
  Vec2 topLeft = canvas.CanvasToScreen({drawn.x, drawn.y + drawn.h});
  float scale = canvas.ScaleFactor();
  DrawCommand& c = out.Push(sprite ? DrawCommand::Kind::Sprite : DrawCommand::Kind::Rect, &image);
  c.x = topLeft.x;
  c.y = topLeft.y;
  c.w = drawn.w * scale;
  c.h = drawn.h * scale;
  c.color = Multiply(image.color, tint);
  if (sprite) {
    c.frame = frame;
    c.src = src;
  }
}

void DrawText(const UIText& text, const UIBox& box, const Canvas& canvas, Color tint, DrawList& out) {
  if (text.text.empty()) return;
  Vec2 topLeft = canvas.CanvasToScreen({box.x, box.y + box.h});
  float scale = canvas.ScaleFactor();
  DrawCommand& c = out.Push(DrawCommand::Kind::Text, &text);
  c.x = topLeft.x;
  c.y = topLeft.y;
  c.w = box.w * scale;
  c.h = box.h * scale;
  c.text = text.text;
  c.fontSize = text.fontSize * scale;
  c.align = text.alignment;
  c.middle = text.middle;
  c.color = Multiply(text.color, tint);
}

}  // namespace

// A panel, a menu or a dialogue first shown in play finds its room here: the list of
// canvases, the navigator's scopes and choices, the language's listeners, the draw list's
// commands and texts, and each label room for a long text (a sentence typed out, a label in
// another language).
void UISystem::TakeRoom() {
  roomTaken_ = true;
  size_t canvasCount = 0, scopeCount = 0, selectableCount = 0, listenerCount = 0;
  scene_.VisitAll([&](GameObject& o) {
    bool selectable = false;
    for (const auto& component : o.Components()) {
      if (AsA<Canvas>(*component)) ++canvasCount;
      else if (AsA<UIImage>(*component)) ++elements_;
      else if (auto* text = AsA<UIText>(*component)) {
        ++elements_;
        ++texts_;
        text->text.reserve(DrawList::kTextRoom);
      } else if (AsA<UIFocusScope>(*component)) ++scopeCount;
      else if (AsA<UIButton>(*component) || AsA<UISlider>(*component)) selectable = true;
      else if (auto* label = AsA<LocalizedText>(*component)) {
        ++listenerCount;
        label->ReserveRoom(DrawList::kTextRoom);
      }
    }
    // Counted per object, not per component, because the navigator's choices are objects.
    selectableCount += selectable ? 1 : 0;
    return true;
  });
  canvases.Reserve(canvasCount);
  sorted_.reserve(canvasCount);
  navigator.Reserve(scopeCount, selectableCount);
  Localization::ReserveListeners(listenerCount);
}

void UISystem::SortedCanvases() {
  sorted_.assign(canvases.Items().begin(), canvases.Items().end());
  // Canvases inside another canvas belong to it.
  sorted_.erase(std::remove_if(sorted_.begin(), sorted_.end(),
                               [](Canvas* c) { return c->Owner().Parent() && Canvas::Of(*c->Owner().Parent()); }),
                sorted_.end());
  // Equal sorting orders fall back to the handle index: std::sort does not keep the order of equal
  // items, and canvases could otherwise swap places between frames.
  std::sort(sorted_.begin(), sorted_.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->Owner().HandleIndex() < b->Owner().HandleIndex();
  });
}

void UISystem::Layout() {
  if (!roomTaken_) TakeRoom();
  SortedCanvases();
  for (Canvas* canvas : sorted_) {
    Vec2 size = canvas->Size();
    UIBox whole{0, 0, size.x, size.y};
    for (GameObject* child : canvas->Owner().Children())
      if (child->ActiveSelf()) LayoutTree(*child, whole);
  }
}

// Parents are laid out before children, whose anchors refer to the box just computed. An object
// without a UIRect hands its parent's box on unchanged, so plain grouping objects do not disturb
// the layout.
void UISystem::LayoutTree(GameObject& o, const UIBox& parent) {
  const UIBox* box = &parent;
  if (UIRect* rect = o.GetComponent<UIRect>()) {
    rect->Layout(parent);
    box = &rect->Box();
  }
  for (GameObject* child : o.Children())
    if (child->ActiveSelf()) LayoutTree(*child, *box);
}

void UISystem::AfterInput() {
  // With no scope open there is nothing to steer, and this layout is saved.
  if (!navigator.Top()) return;
  Layout();  // navigation compares where the elements are
  navigator.Update(Time::RealDelta());
}

void UISystem::Build(DrawList& out) {
  Layout();
  // Must follow Layout, whose first run counts the elements and texts used here.
  if (!drawRoomTaken_) {
    drawRoomTaken_ = true;
    out.Reserve(elements_ + UINavigator::kFocusFrameCommands, texts_);
  }
  for (Canvas* canvas : sorted_) {
    const UIButton* button = canvas->Owner().GetComponentInParent<UIButton>();
    for (GameObject* child : canvas->Owner().Children())
      if (child->ActiveSelf()) DrawTree(*child, *canvas, button, out);
  }
  // Added after the canvases so that the frame lies over them.
  navigator.AppendFocusFrame(out);
}

// `button` is the nearest button above the element: the walk down carries it, so no element
// looks up its ancestors.
void UISystem::DrawTree(GameObject& o, const Canvas& canvas, const UIButton* button, DrawList& out) {
  // The object's own button replaces the inherited one even when disabled; TintOf then gives
  // white, not the outer button's tint.
  if (const UIButton* own = o.GetComponent<UIButton>()) button = own;
  if (const UIRect* rect = o.GetComponent<UIRect>()) {
    for (const auto& component : o.Components()) {
      if (!component->IsActiveAndEnabled()) continue;
      // Only drawing checks Hidden; HitTree does not, which is how a hidden graphic still takes
      // pointers.
      if (auto* graphic = AsA<UIGraphic>(*component); graphic && graphic->Hidden()) continue;
      if (auto* image = AsA<UIImage>(*component)) DrawImage(*image, rect->Box(), canvas, TintOf(button), out);
      else if (auto* text = AsA<UIText>(*component)) DrawText(*text, rect->Box(), canvas, TintOf(button), out);
    }
  }
  for (GameObject* child : o.Children())
    if (child->ActiveSelf()) DrawTree(*child, canvas, button, out);
}

GameObject* UISystem::HitTest(Vec2 screen) {
  Layout();
  for (auto it = sorted_.rbegin(); it != sorted_.rend(); ++it) {
    // Converted for each canvas, as the same screen point can have different coordinates in each.
    Vec2 point = (*it)->ScreenToCanvas(screen);
    const auto& children = (*it)->Owner().Children();
    for (auto c = children.rbegin(); c != children.rend(); ++c)
      if ((*c)->ActiveSelf())
        if (GameObject* hit = HitTree(**c, point)) return hit;
  }
  return nullptr;
}

// Later siblings and children draw over earlier ones, so they are tested first.
GameObject* UISystem::HitTree(GameObject& o, Vec2 point) {
  const auto& children = o.Children();
  for (auto c = children.rbegin(); c != children.rend(); ++c)
    if ((*c)->ActiveSelf())
      if (GameObject* hit = HitTree(**c, point)) return hit;
  // Reached only when no child was hit. The children are tested without regard to this box, so a
  // child that sticks out of its parent can still be hit.
  const UIRect* rect = o.GetComponent<UIRect>();
  if (!rect || !rect->Box().Contains(point)) return nullptr;
  for (const auto& component : o.Components())
    if (auto* g = AsA<UIGraphic>(*component))
      if (g->raycastTarget && g->IsActiveAndEnabled()) return &o;
  return nullptr;
}

// Climbs from the element hit to the nearest object that handles pointers, so a press on a
// button's label reaches the button. Null in gives null out.
GameObject* UISystem::Receiver(GameObject* hit) const {
  for (GameObject* o = hit; o; o = o->Parent())
    for (const auto& component : o->Components())
      if (component->IsActiveAndEnabled() && (component->HasHook(kPointerHooks) || AsA<UIDragHandler>(*component)))
        return o;
  return nullptr;
}

// An id of -1 marks a free slot, so searching for -1 finds room for a new pointer.
UISystem::Press* UISystem::FindPress(int pointerId) {
  for (Press& p : presses_)
    if (p.pointerId == pointerId) return &p;
  return nullptr;
}

bool UISystem::IsPointerCaptured(int pointerId) const {
  return std::any_of(presses_.begin(), presses_.end(),
                     [&](const Press& p) { return p.pointerId == pointerId && p.target; });
}

GameObject* UISystem::PointerDown(int pointerId, Vec2 screen) {
  GameObject* target = Receiver(HitTest(screen));
  // Told even when nothing was hit, because any press marks the pointer as last used and so hides
  // the focus frame.
  navigator.PointerPressed(target);
  if (!target) return nullptr;
  Press* press = FindPress(pointerId);
  if (!press) press = FindPress(-1);
  if (!press) return nullptr;  // more fingers than any game uses
  press->pointerId = pointerId;
  press->target = target;
  press->dragger.Reset();
  press->drag = nullptr;
  // The first enabled drag handler on the target takes the drag. It is kept twice: the Ref tells
  // whether the component still exists, the raw pointer is what gets called.
  for (const auto& component : target->Components())
    if (auto* drag = AsA<UIDragHandler>(*component); drag && component->IsActiveAndEnabled()) {
      press->dragger = component.get();
      press->drag = drag;
      break;
    }
  if (g_observer) g_observer->Pressed(*target);
  PointerEvent event{screen, pointerId};
  // The slot is filled before delivery, so a handler that asks already finds this pointer
  // captured.
  scene_.DeliverPointer(*target, PointerPhase::Down, event);
  return target;
}

void UISystem::PointerMove(int pointerId, Vec2 screen) {
  Press* press = FindPress(pointerId);
  if (!press) return;
  Component* dragger = press->dragger.Get();
  // There is no hit test here: a drag goes on after the pointer leaves the element. The Ref is
  // checked before the raw drag pointer is used.
  if (dragger && dragger->IsActiveAndEnabled()) press->drag->OnPointerDrag(PointerEvent{screen, pointerId});
}

void UISystem::PointerUp(int pointerId, Vec2 screen) {
  Press* press = FindPress(pointerId);
  if (!press) return;
  // Taken out before the slot is cleared. Clearing comes before the events, so the slot is free
  // again even when the target is gone, and handlers see the pointer as released.
  GameObject* target = press->target.Get();
  *press = Press{};
  if (!target) return;
  PointerEvent event{screen, pointerId};
  scene_.DeliverPointer(*target, PointerPhase::Up, event);
  // Tested after Up is delivered and with a fresh layout, so if the Up handler moves or hides the
  // element, the release may no longer count as a click.
  const bool click = Receiver(HitTest(screen)) == target;
  // The observer hears of the release before the click handlers run and whatever they set off.
  if (g_observer) g_observer->Released(*target, click);
  if (click) scene_.DeliverPointer(*target, PointerPhase::Click, event);
}

void UISystem::SetPointerObserver(UIPointerObserver* observer) { g_observer = observer; }

}  // namespace engine
