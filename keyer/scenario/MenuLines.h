#pragma once
// Script lines of the menus, the tray icon, the window's state, the About
// box and the desktop's programs (the items themselves are chosen with
// "menu ITEM").
//
//   tray right|dblclick|CODE   a mouse event over the tray icon: a right-
//                              button release (517), a left double click
//                              (515), or another event code
//   window minimised|maximised|normal
//                              the window system puts the main window in
//                              that state; "window" alone traces the state
//   about close|send           the next About box is closed, or its
//                              "Send e-mail" button clicked
//   program NAME               the desktop finds the program NAME (a mixer)

namespace vesk {

class ScenarioRunner;

void AddMenuLines(ScenarioRunner& runner);

}  // namespace vesk
