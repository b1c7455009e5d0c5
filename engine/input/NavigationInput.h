#pragma once

namespace engine {

// One frame of what menus read from the keyboard and controllers.
struct NavigationCommands {
  int moveX = 0;  // −1 left, +1 right: once when pressed, then repeating while held
  int moveY = 0;  // −1 down, +1 up
  bool submitDown = false, submitHeld = false, submitUp = false;
  bool cancel = false;    // "Cancel" or "Pause" went down
  bool interact = false;  // "Interact" went down

  bool Any() const { return moveX != 0 || moveY != 0 || submitDown || submitUp || cancel || interact; }
};

// Turns the named inputs menus use ("Horizontal", "Vertical", "Submit", "Cancel", "Pause",
// "Interact"; see content/input.json) into navigation commands. It reads through an input hold,
// since the menus that hold the game's input are the ones navigating. A direction held down
// moves once, then repeats after a short delay, in real time.
class NavigationInput {
 public:
  static constexpr float kRepeatDelay = 0.4f;
  static constexpr float kRepeatInterval = 0.12f;

  NavigationCommands Read(float realDelta);
  // A menu that opens while a direction is held (the player was walking) does not take it as
  // a press: held directions count again once let go.
  void Reset();

 private:
  struct Repeat {
    int direction = 0;
    float heldFor = 0;
    float nextAt = 0;
    int Step(int now, float realDelta);
  };
  Repeat x_, y_;
};

}  // namespace engine
