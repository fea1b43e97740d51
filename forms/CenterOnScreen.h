#pragma once

class QWidget;

namespace forms {

// Places a top-level window at the centre of the screen it is on (the primary one if none).
void centerOnScreen(QWidget* window);

// Makes a top-level window no larger than the available area of the screen it is on, frame
// included: a dimension that does not fit is fixed at the largest that does. A window that fits
// is left as it is. Call it once the window has been created on the screen (at its first show),
// when the frame's size is known.
void fitIntoScreen(QWidget* window);

} // namespace forms
