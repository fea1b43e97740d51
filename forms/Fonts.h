#pragma once

#include <QFont>

namespace forms {

// A font as the window designs name it: face, size in points, weight.
inline QFont designFont(const QString& family, double points, bool bold = false,
                        bool underline = false) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

inline QFont sansSerif(double points, bool bold = false, bool underline = false) {
    return designFont(QStringLiteral("Microsoft Sans Serif"), points, bold, underline);
}

} // namespace forms
