#pragma once

class QWidget;

namespace forms {

// What a secondary window does when it is first shown.
enum class FirstShow {
    // Centred on its screen.
    Centre,
    // Made to fit into its screen's available area where that is smaller than the window (it
    // stays fixed at the fitted size), then centred. On a larger screen it keeps its size.
    FitAndCentre,
};

// Makes a window one of the programs' secondary windows: a tool window (a thin caption bar with a
// close box only, fixed size, no taskbar entry), destroyed when it closes, closed by Escape, one
// of the windows that keep the program running while open, and centred on its screen when it is
// first shown (a window that is shown again keeps the place the user gave it).
void setUpSecondaryWindow(QWidget* window, FirstShow firstShow = FirstShow::Centre);

} // namespace forms
