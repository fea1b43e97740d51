#pragma once

class QWidget;

namespace forms {

// Places a top-level window at the centre of the screen it is on (the primary one if none).
void centerOnScreen(QWidget* window);

} // namespace forms
