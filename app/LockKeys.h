#pragma once
// The state of the Caps, Num and Scroll Lock keys for the status bar's panes. On X11
// it is read from the server's keyboard indicators (XKB); where the platform does not
// tell (offscreen, Wayland without X), every lock reads as off and the panes stay blank.
#include <functional>

class CLockKeys {
 public:
  struct State {
    bool caps = false;
    bool num = false;
    bool scroll = false;
  };
  static State Read();
  // Tests put a reader of their own in place; an empty function puts the platform's back.
  static void SetReader(std::function<State()> reader);
};
