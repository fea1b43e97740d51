#pragma once

class QMenuBar;

namespace forms {

// Brings a window's menu bar within the keyboard's reach on every platform, as on Windows.
// Alt pressed and released alone marks the bar's first menu (the arrow keys move along the bar,
// Return or Down opens the marked menu, Escape leaves the bar): Qt's menu bar does that already in
// the styles the programs use (Windows and Fusion alike). Added here: F10 opens the bar's first
// menu (the arrow keys move through the menus, Return runs the marked command, Escape closes it).
void enableMenuBarKeys(QMenuBar* bar);

} // namespace forms
