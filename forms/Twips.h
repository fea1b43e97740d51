#pragma once

#include <QRect>
#include <QWidget>
#include <cmath>

namespace forms {

// Layout is written in twips, as the window designs give it: 15 twips make one pixel at 96 dpi.
// Qt scales device-independent pixels for high-dpi screens on its own.
inline constexpr int kTwipsPerPixel = 15;

constexpr int twips(int value) {
    // Rounds half away from zero, so -120 twips is -8 px and 255 twips is 17 px.
    return value >= 0 ? (value + kTwipsPerPixel / 2) / kTwipsPerPixel
                      : -((-value + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

constexpr QRect twipsRect(int left, int top, int width, int height) {
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

inline void placeTwips(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(twipsRect(left, top, width, height));
}

} // namespace forms
