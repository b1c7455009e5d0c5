#include "engine/ui/UINavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFocusScope.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISlider.h"

namespace engine {
namespace {

constexpr float kFrameWidth = 3;  // screen pixels
constexpr float kFrameGap = 3;
constexpr int kSliderSteps = 20;  // a focused slider crosses its range in this many presses
constexpr float kOffLine = 1e6f;  // ranks every element off the row or column after those on it

UIButton* LiveButton(const GameObject& o) {
  UIButton* b = o.GetComponent<UIButton>();
  return b && b->IsActiveAndEnabled() && b->interactable ? b : nullptr;
}

UISlider* LiveSlider(const GameObject& o) {
  UISlider* s = o.GetComponent<UISlider>();
  return s && s->IsActiveAndEnabled() && s->interactable ? s : nullptr;
}

// Where the element is on screen (logical pixels, y down); false when it is not laid out.
bool ScreenBox(const GameObject& o, float& x, float& y, float& w, float& h) {
  const UIRect* rect = o.GetComponent<UIRect>();
  const Canvas* canvas = Canvas::Of(o);
  if (!rect || !canvas) return false;
  const UIBox& box = rect->Box();
  const Vec2 topLeft = canvas->CanvasToScreen({box.x, box.y + box.h});
  const float scale = canvas->ScaleFactor();
  x = topLeft.x;
  y = topLeft.y;
  w = box.w * scale;
  h = box.h * scale;
  return true;
}

void PushRect(DrawList& out, float x, float y, float w, float h, Color color) {
  DrawCommand& c = out.Push(DrawCommand::Kind::Rect, nullptr);
  c.x = x;
  c.y = y;
  c.w = w;
  c.h = h;
  c.color = color;
}

// A step of about a twentieth of the range, rounded to 1, 2 or 5 times a power of ten; the
// value lands on whole steps, so a volume goes 0.5, 0.55, 0.6 rather than drifting off them.
void StepSlider(UISlider& slider, int direction) {
  if (slider.wholeNumbers) {
    slider.SetValue(slider.Value() + static_cast<float>(direction));
    return;
  }
  const float rough = std::abs(slider.maxValue - slider.minValue) / kSliderSteps;
  if (rough <= 0) return;
  const float power = std::pow(10.0f, std::floor(std::log10(rough)));
  const float mantissa = rough / power;
  const float step = power * (mantissa < 1.5f ? 1 : mantissa < 3.5f ? 2 : mantissa < 7.5f ? 5 : 10);
  const float steps = slider.Value() / step;  // a value between steps goes to the next one that way
  const float next = direction > 0 ? std::floor(steps + 1e-3f) + 1 : std::ceil(steps - 1e-3f) - 1;
  slider.SetValue(next * step);
}

}  // namespace

bool UINavigator::IsSelectableIn(const GameObject& object, const UIFocusScope& scope) {
  if (!object.ActiveInHierarchy() || !object.GetComponent<UIRect>()) return false;
  if (!LiveButton(object) && !LiveSlider(object)) return false;
  for (const GameObject* o = &object; o; o = o->Parent())
    if (const UIFocusScope* nearest = o->GetComponent<UIFocusScope>(); nearest && nearest->IsActiveAndEnabled())
      return nearest == &scope;
  return false;
}

void UINavigator::Reserve(size_t scopes, size_t selectables) {
  scopes_.reserve(scopes);
  candidates_.reserve(selectables);
}

void UINavigator::Open(UIFocusScope& scope) {
  std::erase_if(scopes_, [&](const Ref<UIFocusScope>& s) { return s.Get() == &scope || !s; });
  scopes_.emplace_back(&scope);
  TopChanged();
}

void UINavigator::Close(UIFocusScope& scope) {
  const UIFocusScope* before = Top();
  std::erase_if(scopes_, [&](const Ref<UIFocusScope>& s) { return s.Get() == &scope || !s; });
  if (Top() != before) TopChanged();
}

// What is held down when another menu takes charge belongs to the one before: the key that
// opened a menu neither moves nor presses anything in it.
void UINavigator::TopChanged() {
  ReleasePress(false);
  input_.Reset();
}

UIFocusScope* UINavigator::Top() const {
  for (auto it = scopes_.rbegin(); it != scopes_.rend(); ++it)
    if (UIFocusScope* s = it->Get()) return s;
  return nullptr;
}

void UINavigator::CollectSelectables(UIFocusScope& scope) {
  candidates_.clear();
  auto visit = [&](auto& self, GameObject& o) -> void {
    if (IsSelectableIn(o, scope)) candidates_.push_back(&o);
    for (GameObject* child : o.Children())
      if (child->ActiveSelf()) self(self, *child);
  };
  visit(visit, scope.Owner());
}

GameObject* UINavigator::EnsureFocus(UIFocusScope& scope) {
  if (GameObject* f = scope.focused_.Get(); f && IsSelectableIn(*f, scope)) return f;
  GameObject* chosen = nullptr;
  if (GameObject* first = scope.firstSelected.Get(); first && IsSelectableIn(*first, scope)) {
    chosen = first;
  } else {
    CollectSelectables(scope);
    if (!candidates_.empty()) chosen = candidates_.front();
  }
  scope.focused_ = chosen;
  return chosen;
}

// The nearest element that way in the same row or column (its box overlaps the focused one
// across the direction of the move); failing that, the nearest whose centre lies that way,
// sideways distance counting double.
void UINavigator::Move(UIFocusScope& scope, GameObject& from, int dx, int dy) {
  float fx, fy, fw, fh;
  if (!ScreenBox(from, fx, fy, fw, fh)) return;
  const Vec2 origin{fx + fw * 0.5f, fy + fh * 0.5f};
  const Vec2 direction{static_cast<float>(dx), static_cast<float>(-dy)};  // screen y grows downward
  CollectSelectables(scope);
  GameObject* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (GameObject* candidate : candidates_) {
    float x, y, w, h;
    if (candidate == &from || !ScreenBox(*candidate, x, y, w, h)) continue;
    const float vx = x + w * 0.5f - origin.x, vy = y + h * 0.5f - origin.y;
    const float along = vx * direction.x + vy * direction.y;
    if (along < 1) continue;
    const bool sameLine = dx != 0 ? (y < fy + fh && fy < y + h) : (x < fx + fw && fx < x + w);
    const float sideways = std::abs(vx * direction.y - vy * direction.x);
    const float score = sameLine ? along : kOffLine + along + 2 * sideways;
    if (score < bestScore) {
      bestScore = score;
      best = candidate;
    }
  }
  if (best) {
    ReleasePress(false);
    scope.focused_ = best;
  }
}

void UINavigator::ReleasePress(bool click) {
  UIButton* button = nullptr;
  if (GameObject* held = pressed_.Get()) button = held->GetComponent<UIButton>();
  pressed_.Reset();
  if (!button) return;
  button->SetNavigationPressed(false);
  if (click && button->IsActiveAndEnabled() && button->interactable) button->Click();
}

// A button pressed with Submit shows pressed while the key is down and clicks on release, like
// a pointer; moving the focus away first lets go without a click.
void UINavigator::Submit(UIFocusScope& scope, const NavigationCommands& c) {
  GameObject* focused = EnsureFocus(scope);
  if (c.submitDown && focused) {
    if (UIButton* button = LiveButton(*focused)) {
      ReleasePress(false);
      pressed_ = focused;
      button->SetNavigationPressed(true);
    }
  }
  if (pressed_ && (c.submitUp || !c.submitHeld)) ReleasePress(pressed_.Get() == focused);
}

void UINavigator::Update(float realDelta) {
  UIFocusScope* top = Top();
  if (!top || Input::IsHeld()) return;  // no menu, or a device service over the game has the input
  const NavigationCommands c = input_.Read(realDelta);
  if (!top->holdsGameInput) {
    if (!c.interact) return;
    Input::SetPointerLastUsed(false);
    if (GameObject* focused = EnsureFocus(*top))
      if (UIButton* button = LiveButton(*focused)) button->Click();
    return;
  }
  // The scope in charge takes this frame's input whatever it does with it: the Escape that
  // closes a pause menu must not open it again.
  Input::HoldForFrame();
  if (c.Any()) Input::SetPointerLastUsed(false);
  if (c.moveX != 0 || c.moveY != 0) {
    if (GameObject* focused = EnsureFocus(*top)) {
      UISlider* slider = c.moveX != 0 ? LiveSlider(*focused) : nullptr;
      if (slider) {
        StepSlider(*slider, c.moveX);
      } else {
        Move(*top, *focused, c.moveX, c.moveY);
      }
    }
  }
  if (c.submitDown || c.submitUp || pressed_) Submit(*top, c);
  // The cancel may close this very scope: it comes last.
  if (c.cancel && Top() == top) {
    ReleasePress(false);
    top->onCancel.Invoke();
  }
}

void UINavigator::PointerPressed(GameObject* target) {
  Input::SetPointerLastUsed(true);
  UIFocusScope* top = Top();
  if (!top || !target) return;
  for (GameObject* o = target; o; o = o->Parent())
    if (IsSelectableIn(*o, *top)) {
      top->focused_ = o;
      return;
    }
}

void UINavigator::AppendFocusFrame(DrawList& out) {
  if (Input::PointerLastUsed()) return;
  UIFocusScope* top = Top();
  GameObject* focused = top ? EnsureFocus(*top) : nullptr;
  float x, y, w, h;
  if (!focused || !ScreenBox(*focused, x, y, w, h)) return;
  const float outer = kFrameGap + kFrameWidth;
  const Color color = top->focusColor;
  PushRect(out, x - outer, y - outer, w + 2 * outer, kFrameWidth, color);
  PushRect(out, x - outer, y + h + kFrameGap, w + 2 * outer, kFrameWidth, color);
  PushRect(out, x - outer, y - kFrameGap, kFrameWidth, h + 2 * kFrameGap, color);
  PushRect(out, x + w + kFrameGap, y - kFrameGap, kFrameWidth, h + 2 * kFrameGap, color);
}

}  // namespace engine
