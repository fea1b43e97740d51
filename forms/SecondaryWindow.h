#pragma once

class QWidget;

namespace forms {

// Makes a window one of the programs' secondary windows: a tool window (a thin caption bar with a
// close box only, fixed size, no taskbar entry), destroyed when it closes, one of the windows that
// keep the program running while open, and centred on its screen when it is first shown (a window
// that is shown again keeps the place the user gave it).
void setUpSecondaryWindow(QWidget* window);

} // namespace forms
