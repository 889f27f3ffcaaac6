/*
 * Tells whether Caps, Num and Scroll Lock are on, from the reader SetReader installed or, without
 * one, from the X server when XKB support is built in. Read asks afresh on each call and caches
 * nothing.
 */
#include "app/LockKeys.h"

#include <QGuiApplication>

#ifdef SKEMLIN_HAVE_XKB
#include <X11/XKBlib.h>
#endif

namespace {

// Built on first use, so SetReader also works during the start-up of other statics.
std::function<CLockKeys::State()>& Reader() {
  static std::function<CLockKeys::State()> reader;
  return reader;
}

CLockKeys::State ReadPlatform() {
  CLockKeys::State s;
#ifdef SKEMLIN_HAVE_XKB
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 ? x11->display() : nullptr;
  if (display == nullptr) return s;
  // The indicators by name, so the answer does not depend on the server's numbering.
  static const char* const kNames[3] = {"Caps Lock", "Num Lock", "Scroll Lock"};
  bool* out[3] = {&s.caps, &s.num, &s.scroll};
  for (int i = 0; i < 3; ++i) {
    // True looks the atom up without creating it, so an unknown name gives 0.
    const Atom name = XInternAtom(display, kNames[i], True);
    if (name == 0) continue;  // the server has no such indicator
    Bool on = False;
    if (XkbGetNamedIndicator(display, name, nullptr, &on, nullptr, nullptr)) *out[i] = on != False;
  }
#endif
  return s;
}

}  // namespace

CLockKeys::State CLockKeys::Read() { return Reader() ? Reader()() : ReadPlatform(); }

void CLockKeys::SetReader(std::function<State()> reader) { Reader() = std::move(reader); }
